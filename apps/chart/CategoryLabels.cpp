// CategoryLabels: which of many category labels an axis shows, so that they never pile up.
#include "apps/chart/CategoryLabels.h"

#include "interfaces/Axis.h"

#include <algorithm>
#include <cmath>

namespace chartplug {

CategoryLabels::CategoryLabels(enAxisType edge, TextList labels, double unit, double end,
                               double extent)
    : m_edge(edge), m_labels(std::move(labels)), m_unit(unit), m_end(end), m_extent(extent) {}

std::size_t CategoryLabels::stride(std::size_t categories, double spacing, double extent) {
    if (categories < 4 || !(spacing > 0.0) || !(extent > 0.0))
        return 1;
    double k = std::ceil(extent / spacing);
    return std::clamp<std::size_t>(std::size_t(std::min(k, double(categories))), 1,
                                   (categories - 1) / 2);
}

std::vector<std::wstring> CategoryLabels::everyKth(TextList const& labels, std::size_t k) {
    if (k <= 1)
        return labels.toVector();
    std::vector<std::wstring> shown;
    shown.reserve(labels.size() / k + 1);
    for (std::size_t i = 0; i < labels.size(); i += k)
        shown.push_back(labels[i]);
    return shown;
}

bool CategoryLabels::apply(Axis& axis, double spacing) {
    std::size_t k = stride(m_labels.size(), spacing, m_extent);
    if (k == m_stride)
        return false;
    m_stride = k;
    axis.setTextLabelsEnabled(true);
    axis.setTextLabels(everyKth(m_labels, k));
    // Ticks run over [0, range] at the major step and take the labels in turn; a range
    // of at least two steps keeps the plug-in from replacing the step by its own choice,
    // and one that ends on a step adds no tick past the last label.
    double step = m_unit * double(k);
    axis.setRange(0.0, k == 1 ? m_end : std::floor(m_end / step) * step);
    axis.setMajorStep(step);
    return true;
}

} // namespace chartplug
