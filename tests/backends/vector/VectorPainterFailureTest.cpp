// A failure while the vector backend writes its last run, in its destructor, never ends
// the process: what was drawn before stays in the file.
#include "backends/vector/SvgDocument.h"
#include "backends/vector/VectorPainter.h"
#include "hostkit/GuiApplication.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// While set, every allocation fails.
bool g_failing = false;

class FailingAllocations {
public:
    FailingAllocations() { g_failing = true; }
    ~FailingAllocations() { g_failing = false; }
};

TEST(VectorPainterFailure, DestructorKeepsAFailedLastRunToItself) {
    chartplug::ensureGuiApplication();
    chartplug::SvgDocument svg(QSize(100, 100), QStringLiteral("failure"));
    auto painter = std::make_unique<chartplug::VectorPainter>(svg);
    painter->drawLine(Point(1, 1), Point(50, 50));
    painter->drawRect(Rect(10, 10, 5, 5)); // writes the line
    painter->drawLine(Point(1, 90), Point(90, 90));
    {
        FailingAllocations failing; // cutting the last run to the page fails
        painter.reset();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(svg.write(buffer));
    EXPECT_TRUE(buffer.data().contains("points=\"1,1 50,50 \"")) << buffer.data().toStdString();
}

} // namespace

// The replacements pair malloc with free; GCC takes free in a replaced delete for a
// mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_failing)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
