// Tests that the host-facing interfaces keep their virtual operations in the agreed order:
// a host compiled against another build calls them by position, not by name.
#include "graph/GraphAdapter.h"
#include "interfaces/IGraphAdapter.h"
#include "interfaces/ILegend.h"
#include "interfaces/ILegendItem.h"
#include "interfaces/IStyle.h"
#include "style/PropertyStyle.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

/// The vtable slot of a virtual member function under the Itanium C++ ABI (x86-64): its
/// member pointer holds 1 + the byte offset of the slot. -1 for a non-virtual function.
template <class F> long slotOf(F function) {
    // The first of the two words holds the function part, the second an adjustment of the this
    // pointer. The size check guards the copy below, which reads the first word alone.
    static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw = 0;
    // A member pointer cannot be cast to an integer, so its bytes are copied instead.
    std::memcpy(&raw, &function, sizeof raw);
    // Slot offsets are multiples of the pointer size, so adding 1 makes the word odd for a virtual
    // function; an even word is a plain function address.
    if ((raw & 1) == 0)
        return -1;
    // For example, 17 gives (17 - 1) / 8 = 2, the slot of the first operation after the two
    // destructors.
    return long((raw - 1) / std::ptrdiff_t(sizeof(void*)));
}

/// The destructor takes the first two order (complete and deleting), so the first
/// operation sits in slot 2 and operation n in slot n + 1.
void expectConsecutiveFrom(std::vector<long> const& order, long first) {
    // The checks are not fatal, so two swapped operations show up as two failures. The number in
    // the message counts from 1 within the given list, not from the start of the vtable.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], first + long(i)) << "operation " << i + 1;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The decoding in slotOf rests on this ABI and processor; where the macro is missing, the fixture
// skips its tests.
#define CHARTPLUG_ITANIUM_SLOTS 1
#endif

class SlotOrder : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test here needs a check of
    // its own.
    void SetUp() override {
#ifndef CHARTPLUG_ITANIUM_SLOTS
        GTEST_SKIP() << "slot positions are read from Itanium (x86-64) member pointers";
#endif
    }
};

TEST_F(SlotOrder, GraphAdapterHasItsFiftySevenOperationsThenTheTwoOwnOnes) {
    using G = IGraphAdapter;
    // The list spells out the agreed order, so the entry at index i must sit in slot i + 2:
    // setModel in 2, paint in 13, setTitleVisible in 58. An operation inserted in the middle of
    // the interface pushes all later ones up by one, and the checks fail from that point on.
    std::vector<long> const order = {
        slotOf(&G::setModel),
        slotOf(&G::model),
        slotOf(&G::setSettings),
        slotOf(&G::settings),
        slotOf(&G::setRegion),
        slotOf(&G::region),
        slotOf(&G::loadSeries),
        slotOf(&G::removeSeries),
        slotOf(&G::removePoints),
        slotOf(&G::refreshElement),
        slotOf(&G::addAxis),
        slotOf(&G::paint),
        slotOf(&G::elements),
        slotOf(&G::clearElements),
        slotOf(&G::axis),
        slotOf(&G::setCrosshair),
        slotOf(&G::toolTipAt),
        slotOf(&G::selectAt),
        slotOf(&G::selectIn),
        slotOf(&G::decorationRegion),
        slotOf(&G::plotRegion),
        slotOf(&G::setTitle),
        slotOf(&G::title),
        slotOf(&G::setSubtitle),
        slotOf(&G::subtitle),
        slotOf(&G::createStyleId),
        slotOf(&G::createStyle),
        slotOf(&G::styleById),
        slotOf(&G::graphStyle),
        slotOf(&G::elementStyle),
        slotOf(&G::applyStyleId),
        slotOf(&G::applyStyle),
        slotOf(&G::setGraphStyle),
        slotOf(&G::setGraphStyleId),
        slotOf(&G::resetStyles),
        slotOf(&G::pan),
        slotOf(&G::zoom),
        slotOf(&G::zoomAt),
        slotOf(&G::zoomX),
        slotOf(&G::zoomY),
        slotOf(&G::minZoomPercent),
        slotOf(&G::maxZoomPercent),
        slotOf(&G::setZoomPercentLimits),
        slotOf(&G::zoomFactor),
        slotOf(&G::resetView),
        slotOf(&G::legend),
        slotOf(&G::setLegendVisible),
        slotOf(&G::isLegendVisible),
        slotOf(&G::dataToDevice),
        slotOf(&G::baseTransform),
        slotOf(&G::markedPoints),
        slotOf(&G::addLabel),
        slotOf(&G::clearLabels),
        slotOf(&G::isZoomLimited),
        slotOf(&G::setZoomLimited),
        slotOf(&G::isTitleVisible),
        slotOf(&G::setTitleVisible),
    };
    // Without the count, an entry dropped from the end of the list would go unnoticed, as the rest
    // would still be consecutive.
    ASSERT_EQ(order.size(), 57u);
    expectConsecutiveFrom(order, 2);
    // Virtual functions that a derived class adds come after the inherited ones, here in slots 59
    // and 60. An operation appended to the interface would move them to 60 and 61 and fail this
    // check, even though the list above still passed.
    expectConsecutiveFrom(
        {slotOf(&GraphAdapter::viewTransform), slotOf(&GraphAdapter::graphStyleHandle)}, 2 + 57);
    // the graph's overrides stay in the interface's order
    EXPECT_EQ(slotOf(&GraphAdapter::paint), slotOf(&G::paint));
    // An override keeps the slot of the function it overrides; this samples the last operation,
    // slot 58, beside paint.
    EXPECT_EQ(slotOf(&GraphAdapter::setTitleVisible), slotOf(&G::setTitleVisible));
}

TEST_F(SlotOrder, StyleHasItsFortyOperationsThenTheTwoFontOnes) {
    using S = IStyle;
    // These take slots 2 to 41. A new style operation in their midst would make a host built
    // earlier call the wrong function.
    std::vector<long> const order = {
        slotOf(&S::setSelectionColor),
        slotOf(&S::selectionColor),
        slotOf(&S::setBackgroundColor),
        slotOf(&S::backgroundColor),
        slotOf(&S::setForegroundColor),
        slotOf(&S::foregroundColor),
        slotOf(&S::setSize),
        slotOf(&S::size),
        slotOf(&S::setColor),
        slotOf(&S::color),
        slotOf(&S::setPattern),
        slotOf(&S::pattern),
        slotOf(&S::setAlternateColor),
        slotOf(&S::alternateColor),
        slotOf(&S::setShowPoints),
        slotOf(&S::showPoints),
        slotOf(&S::testFlag),
        slotOf(&S::setOutlineColor),
        slotOf(&S::outlineColor),
        slotOf(&S::setAxisWidth),
        slotOf(&S::setAxisValueA),
        slotOf(&S::setAxisValueB),
        slotOf(&S::setAxisColor),
        slotOf(&S::setTickColor),
        slotOf(&S::setGridColor),
        slotOf(&S::setAxisFont),
        slotOf(&S::axisWidth),
        slotOf(&S::axisValueA),
        slotOf(&S::axisValueB),
        slotOf(&S::axisColor),
        slotOf(&S::tickColor),
        slotOf(&S::gridColor),
        slotOf(&S::axisFont),
        slotOf(&S::setTitleFont),
        slotOf(&S::titleFont),
        slotOf(&S::setLegendFont),
        slotOf(&S::legendFont),
        slotOf(&S::primaryHandle),
        slotOf(&S::secondaryHandle),
        slotOf(&S::setDetachMode),
    };
    ASSERT_EQ(order.size(), 40u);
    expectConsecutiveFrom(order, 2);
    // The two operations added by PropertyStyle follow in slots 42 and 43.
    expectConsecutiveFrom({slotOf(&PropertyStyle::setFont), slotOf(&PropertyStyle::font)}, 2 + 40);
}

TEST_F(SlotOrder, LegendHasItsNineOperations) {
    using L = ILegend;
    // The nine run from setTitle in slot 2 to position in slot 10.
    std::vector<long> const order = {
        slotOf(&L::setTitle), slotOf(&L::title),       slotOf(&L::item),
        slotOf(&L::addItem),  slotOf(&L::clear),       slotOf(&L::removeItem),
        slotOf(&L::count),    slotOf(&L::setPosition), slotOf(&L::position),
    };
    expectConsecutiveFrom(order, 2);
}

TEST_F(SlotOrder, LegendItemHasItsSixOperations) {
    using I = ILegendItem;
    // The six run from setColor in slot 2 to setVisible in slot 7.
    std::vector<long> const order = {
        slotOf(&I::setColor), slotOf(&I::color),     slotOf(&I::setText),
        slotOf(&I::text),     slotOf(&I::isVisible), slotOf(&I::setVisible),
    };
    expectConsecutiveFrom(order, 2);
}

} // namespace
