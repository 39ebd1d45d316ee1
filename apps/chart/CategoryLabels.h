// CategoryLabels: which of many category labels an axis shows, so that they never pile up.
#pragma once

#include "apps/data/TextList.h"
#include "interfaces/enAxisType.h"

#include <cstddef>
#include <string>
#include <vector>

class Axis;

namespace chartplug {

/// The text labels of one axis, of which it shows every k-th: k is the smallest stride that
/// leaves each shown label its room along the axis at the categories' spacing on screen,
/// so it follows the zoom. The plug-in ticks the labels it is given one after another at
/// the major step: k labels apart, the step is k categories.
class CategoryLabels {
public:
    /// `unit`: the data width between two labels on the axis; `end`: where the ticks end;
    /// `extent`: the pixels a label takes along the axis (extentFor).
    CategoryLabels(enAxisType edge, TextList labels, double unit, double end, double extent);

    /// Room a label takes along the axis for a font of `pixelSize`: its line height (text
    /// labels of a horizontal axis stand upright) and a gap.
    static double extentFor(double pixelSize) { return 1.5 * pixelSize; }
    /// The stride for categories `spacing` pixels apart, each label taking `extent` pixels;
    /// at most half of `categories`, so that the axis keeps two steps.
    static std::size_t stride(std::size_t categories, double spacing, double extent);
    /// labels[0], labels[k], labels[2k], ...
    static std::vector<std::wstring> everyKth(TextList const& labels, std::size_t k);

    enAxisType edge() const { return m_edge; }
    double unit() const { return m_unit; }
    /// Gives `axis` the labels and the step for categories `spacing` pixels apart; false
    /// (and nothing done) when the stride stays what it was.
    bool apply(Axis& axis, double spacing);

private:
    enAxisType m_edge;
    TextList m_labels;
    double m_unit;
    double m_end;
    double m_extent;
    std::size_t m_stride = 0;
};

} // namespace chartplug
