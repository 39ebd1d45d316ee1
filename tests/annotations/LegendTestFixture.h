// Fixture of the legend tests: a graph, its legend, and the legend's measured metrics.
#pragma once

#include "AnnotationTestSupport.h"

#include "annotations/LegendElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "interfaces/ILegendItem.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace annotations_test {

// Every expected figure is derived from the legend font's measured height and the measured
// widths of the entry texts, so the tests hold for whatever font the machine resolves.
class LegendTest : public GuiTest {
protected:
    boost::shared_ptr<ILegendItem> add(std::wstring const& text, bool visible = true) {
        boost::shared_ptr<ILegendItem> item = legend.addItem().lock();
        item->setText(text);
        item->setVisible(visible);
        return item;
    }
    void addThree() {
        add(L"Wind");
        add(L"Rain");
        add(L"Temperature");
    }
    double lineHeight() const { return FontMetrics(legend.font()).height(); }
    double descent() const { return FontMetrics(legend.font()).descent(); }
    // Swatch, gaps and the widest text.
    double entryWidth() const { return legend.maxTextWidth() + 34; }
    Rect const& entryRect(int i) const { return legend.items().at(i)->entry().rect; }

    GraphAdapter graph;
    LegendElementAdapter legend{&graph, 1};
};

} // namespace annotations_test
