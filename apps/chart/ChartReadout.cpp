// ChartReadout: what the values under the pointer are, read back through the chart's scales.
#include "apps/chart/ChartReadout.h"

#include "apps/chart/Chart.h"
#include "host/Cell.h"
#include "interfaces/IGraphAdapter.h"

#include <boost/any.hpp>

#include <cmath>
#include <limits>

namespace chartplug {

namespace {

// The value step one device unit makes along x: dates gain milliseconds when it is small.
double resolutionOf(Chart& chart, Point const& device) {
    // Both positions go through the inverse and then through fromModel, so the difference is in
    // the values people read. On a logarithmic x axis the step therefore depends on where the
    // pointer stands.
    Matrix const inverse = chart.graph().dataToDevice().inverted();
    double const a = chart.scales().x.fromModel(inverse.map(device).x());
    double const b = chart.scales().x.fromModel(inverse.map(Point(device.x() + 1, device.y())).x());
    return std::fabs(b - a);
}

// Only cells of these kinds are read by pointText as a single x and y; series of other kinds are
// passed over.
bool readable(SeriesKindCode kind) {
    return kind == SeriesKindCode::Point || kind == SeriesKindCode::Line ||
           kind == SeriesKindCode::Bar || kind == SeriesKindCode::ContactPoint;
}

} // namespace

std::wstring ChartReadout::pointerText(Chart& chart, Point const& device) {
    ChartScales const& s = chart.scales();
    Point const data = chart.graph().dataToDevice().inverted().map(device);
    std::wstring text = L"x: " + s.x.text(s.x.fromModel(data.x()), resolutionOf(chart, device)) +
                        L"   y: " + s.y.text(s.y.fromModel(data.y()));
    // The right scale maps its values into y's coordinate, so the same data.y() read back through
    // it gives the right axis' own value.
    if (s.right)
        text += L"   right: " + s.right->text(s.right->fromModel(data.y()));
    return text;
}

std::wstring ChartReadout::pointText(Chart& chart, Point const& device, double radius) {
    ModelLayout const& m = chart.layout();
    if (!m.model)
        return std::wstring();
    Matrix const& toDevice = chart.graph().dataToDevice();
    // Holds a squared distance, both the limit and the best so far. With radius 6 it starts at 36;
    // a point 3 and 4 units away lowers it to 25, and farther ones no longer count.
    double best = radius * radius;
    int bestSeries = -1;
    Point bestValue;
    for (int s = 0; s < m.seriesCount; ++s) {
        // A negative descriptionOf must be skipped here, because the index is later cast to an
        // unsigned type to look up the name and the scale.
        if (!readable(m.kindOf[std::size_t(s)]) || m.descriptionOf[std::size_t(s)] < 0 ||
            !m.model->isSeriesVisible(s) || m.model->seriesKind(s) == int(SeriesKindCode::Hidden))
            continue;
        for (int j = 0; j < m.pointCount; ++j) {
            if (!m.model->hasCell(s, j))
                continue;
            boost::any any;
            m.model->cell(any, s, j);
            // The pointer form of any_cast gives null on another type instead of throwing; the
            // shared pointer inside may itself be null, hence the second test.
            auto const* cell = boost::any_cast<boost::shared_ptr<Cell>>(&any);
            if (!cell || !*cell)
                continue;
            Point const value((*cell)->x(), (*cell)->y());
            Point const at = toDevice.map(value);
            double const dx = at.x() - device.x();
            double const dy = at.y() - device.y();
            // With <= a point exactly at the radius still counts, and of two equally near points
            // the later one in series and row order wins.
            if (dx * dx + dy * dy <= best) {
                best = dx * dx + dy * dy;
                bestSeries = s;
                bestValue = value;
            }
        }
    }
    if (bestSeries < 0)
        return std::wstring();
    // Several model series can stem from one description series, as the runs of a broken line do,
    // so names and scales are looked up by description index, not by model index.
    std::size_t const described = std::size_t(m.descriptionOf[std::size_t(bestSeries)]);
    ChartScales const& scales = chart.scales();
    AxisScale const& y =
        described < scales.onRight.size() && scales.onRight[described] && scales.right
            ? *scales.right
            : scales.y;
    std::wstring const name =
        described < scales.names.size() ? scales.names[described] : std::wstring();
    std::wstring text = name.empty() ? std::wstring() : name + L": ";
    // A bar's cell holds where its group starts, not a value of the data.
    if (m.kindOf[std::size_t(bestSeries)] != SeriesKindCode::Bar)
        text += scales.x.text(scales.x.fromModel(bestValue.x())) + L", ";
    return text + y.text(y.fromModel(bestValue.y()));
}

} // namespace chartplug
