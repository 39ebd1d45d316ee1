// GraphAdapter: building series elements from the host model, removal and renumbering.
#include "graph/GraphAdapter.h"

#include "elements/BarElementAdapter.h"
#include "elements/CompactBars.h"
#include "elements/CompactPoints.h"
#include "elements/CompactStorage.h"
#include "elements/ContactPointElementAdapter.h"
#include "elements/ContourElementAdapter.h"
#include "elements/ErrorBarElementAdapter.h"
#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "elements/LineElementAdapter.h"
#include "elements/PointElementAdapter.h"
#include "host/Cell.h"
#include "host/IGraphModel.h"
#include "support/PooledShared.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace {

enum SeriesKind {
    PointSeries = 0,
    LineSeries = 1,
    ContourSeries = 2,
    BarSeries = 3,
    HiddenSeries = 4,
    ContactPointSeries = 5,
    ErrorValueSeries = 7,
    DefaultSeries = 8,
};

// Loops never run past what the model holds, whatever count the host passes.
int boundedCount(unsigned requested, int modelCount) {
    if (modelCount <= 0)
        return 0;
    return static_cast<int>(std::min<unsigned>(requested, static_cast<unsigned>(modelCount)));
}

// The cell at (series, point): null when the model has no data there. A foreign content
// type throws boost::bad_any_cast, which the caller lets through.
boost::shared_ptr<Cell> cellAt(IGraphModel& model, int series, int point, bool& present) {
    boost::any content;
    model.cell(content, series, point);
    present = !content.empty();
    if (!present)
        return boost::shared_ptr<Cell>();
    return boost::any_cast<boost::shared_ptr<Cell>>(content);
}

// The loading loops' form: sets `p` from the cell when it holds one, and answers whether
// there was content at all. The cell is read where it lies in the any, not copied out;
// one reader keeps one `content` for all the cells of a loop, which a model may fill in
// place.
class CellReader {
public:
    /// What a cell held: nothing, an empty cell pointer, or a cell whose values were read.
    enum Content { Nothing, EmptyCell, Values };

    Content readValues(IGraphModel& model, int series, int point, Point& p) {
        model.cell(m_content, series, point);
        if (m_content.empty())
            return Nothing;
        // Type information made in the host and in this module compares by name; the loop
        // compares it once per distinct object instead of once per cell.
        std::type_info const& type = m_content.type();
        if (&type != m_checked) {
            if (type != typeid(boost::shared_ptr<Cell>))
                throw boost::bad_any_cast();
            m_checked = &type;
        }
        auto const* cell = boost::unsafe_any_cast<boost::shared_ptr<Cell>>(&m_content);
        if (!*cell)
            return EmptyCell;
        p = Point((*cell)->x(), (*cell)->y());
        return Values;
    }
    bool read(IGraphModel& model, int series, int point, Point& p) {
        return readValues(model, series, point, p) != Nothing;
    }

private:
    boost::any m_content;
    std::type_info const* m_checked = nullptr;
};

// Cells read straight into the place where their points are kept, and handed on a run of
// consecutive points at a time to `Sink`, sink(firstPoint, points, count): the receiver
// checks how it keeps them once per run, not per point. A point assembled aside from its
// two values, each written on its own, and then copied whole waits for both writes (a
// stall that took most of a loading loop's time); here the copy comes a run later.
template <typename Sink> class PointFeed {
public:
    explicit PointFeed(Sink sink) : m_sink(sink) {}

    /// Where the values of `point` go; the place holds them until the next call.
    Point& placeFor(int point) {
        if (m_count == kCapacity || (m_count > 0 && point != m_first + int(m_count)))
            flush();
        if (m_count == 0)
            m_first = point;
        return m_data[m_count];
    }
    /// Gives the place the values read last (the origin before any): a cell that holds
    /// no values repeats them.
    void repeatPrevious() {
        m_data[m_count] = m_previousKept && m_count > 0 ? m_data[m_count - 1] : m_previous;
    }
    /// The values at the place are the point's: they go to the sink.
    void keep() {
        ++m_count;
        m_previousKept = true;
    }
    /// The values at the place are the last read, but the point is not for the sink.
    Point const& remember() {
        m_previous = m_data[m_count];
        m_previousKept = false;
        return m_previous;
    }
    void flush() {
        if (m_count == 0)
            return;
        if (m_previousKept)
            m_previous = m_data[m_count - 1];
        m_previousKept = false;
        std::size_t const count = m_count;
        m_count = 0;
        m_sink(m_first, static_cast<Point const*>(m_data), count);
    }

private:
    static constexpr std::size_t kCapacity = 1024; // 16 KiB: stays in the first-level cache
    Sink m_sink;
    int m_first = 0;
    std::size_t m_count = 0;
    Point m_previous;            // the values read last, unless they are the last kept
    bool m_previousKept = false; // the values read last are m_data[m_count - 1]
    Point m_data[kCapacity];
};

template <typename Sink> PointFeed<Sink> feedTo(Sink sink) {
    return PointFeed<Sink>(sink);
}

// Error offsets are kept as float; a magnitude beyond its range saturates instead of
// overflowing the conversion.
float toOffset(double value) {
    if (std::isfinite(value))
        return static_cast<float>(std::max(-double(FLT_MAX), std::min(double(FLT_MAX), value)));
    return static_cast<float>(value);
}

// A compact run for `count` plain points, or bars when `bars` says so.
boost::shared_ptr<CompactRun> newCompactRun(GraphAdapter* graph, bool bars, unsigned barsPerGroup,
                                            std::size_t count) {
    if (bars) {
        auto run = boost::make_shared<CompactBars>(graph, static_cast<int>(barsPerGroup));
        run->reserve(count);
        return run;
    }
    auto run = boost::make_shared<CompactPoints>(graph);
    run->reserve(count);
    return run;
}

// Appends the `count` points from `firstPoint` on through the run's own type: points are
// copied in one go where they can be.
void appendCompact(CompactRun& run, bool bars, int series, int firstPoint, Point const* data,
                   std::size_t count) {
    if (!bars) {
        static_cast<CompactPoints&>(run).appendRun(series, firstPoint, data, count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        static_cast<CompactBars&>(run).append(series, firstPoint + int(k), data[k]);
}

} // namespace

// --- loading ---

void GraphAdapter::loadSeries(int defaultKind, unsigned seriesCount, unsigned pointCount) {
    clearElements();
    boost::shared_ptr<IGraphModel> const model = m_model;
    if (!model)
        return;
    int const series = boundedCount(seriesCount, model->seriesCount());
    int const points = boundedCount(pointCount, model->pointCount());
    // Bars are grouped by the count the host passed, not by the number of bar series.
    unsigned const barsPerGroup = std::min<unsigned>(seriesCount, INT_MAX);

    int errorSeries = -1;
    for (int s = 0; s < series && errorSeries < 0; ++s) {
        if (model->seriesKind(s) == ErrorValueSeries)
            errorSeries = s;
    }
    for (int s = 0; s < series; ++s) {
        int kind = model->seriesKind(s);
        if (kind == DefaultSeries)
            kind = defaultKind;
        switch (kind) {
        case LineSeries:
        case ContourSeries:
            loadWholeSeries(kind, s, points);
            break;
        case PointSeries:
        case BarSeries:
        case ContactPointSeries:
            loadPointSeries(kind, s, barsPerGroup, points, errorSeries);
            break;
        default: // hidden, error values and unknown kinds draw nothing
            break;
        }
    }
}

void GraphAdapter::appendElement(Key const& key, boost::shared_ptr<GraphElement> element) {
    padToRuns(); // the element comes after the runs loaded before it
    unsigned const position = static_cast<unsigned>(m_elements.size());
    // Loading visits keys in ascending order: each new key goes at the end of the index.
    if (m_elementIndex.empty() || std::prev(m_elementIndex.end())->first < key)
        m_elementIndex.emplace_hint(m_elementIndex.end(), key, position);
    else
        m_elementIndex[key] = position;
    m_elements.push_back(std::move(element));
}

void GraphAdapter::loadWholeSeries(int kind, int series, int pointCount) {
    boost::shared_ptr<LineElementAdapter> line;
    if (kind == LineSeries)
        line = boost::make_shared<LineElementAdapter>(this);
    else
        line = boost::make_shared<ContourElementAdapter>(this);
    line->setDataIndex(series, -1);
    appendElement(Key(series, -1), line);
    line->reserveVertices(static_cast<std::size_t>(pointCount));
    // A cell holding an empty pointer still adds a vertex, at the previous position. A
    // foreign cell throws, leaving the vertices of the cells before it.
    CellReader cells;
    auto vertices = feedTo([&](int first, Point const* data, std::size_t count) {
        line->appendVertices(series, first, data, count);
    });
    try {
        for (int j = 0; j < pointCount; ++j) {
            CellReader::Content const content =
                cells.readValues(*m_model, series, j, vertices.placeFor(j));
            if (content == CellReader::Nothing)
                continue;
            if (content == CellReader::EmptyCell)
                vertices.repeatPrevious();
            vertices.keep();
        }
    } catch (...) {
        vertices.flush();
        throw;
    }
    vertices.flush();
}

void GraphAdapter::loadPointSeries(int kind, int series, unsigned barsPerGroup, int pointCount,
                                   int errorSeries) {
    // Recorded before the first element: a load that throws leaves every key it made
    // reachable.
    PointRun& run = m_pointRuns[Key(series, 0)];
    run = PointRun{series, static_cast<unsigned>(listSize()), 0, false, false, nullptr};
    // Plain points and bars are kept compactly.
    bool const bars = kind == BarSeries;
    if ((bars || (kind == PointSeries && errorSeries < 0)) && CompactStorage::enabled()) {
        run.compact = newCompactRun(this, bars, barsPerGroup, static_cast<std::size_t>(pointCount));
    } else {
        // Room for one element per point position: the list does not regrow (and copy)
        // while a big series loads.
        padToRuns();
        m_elements.reserve(m_elements.size() + static_cast<std::size_t>(pointCount));
    }
    PointRun* tail = nullptr;          // the numbered run after the first gap, once it has a point
    bool runOpen = true;               // every point so far has its element, at first + point
    bool tailOpen = bool(run.compact); // every point after the first gap is in the tail
    bool runKnown = true;              // no key was there before
    // Keys arrive in ascending order, so only the last one can already be there; and none
    // of this series can when the index ends before it.
    bool const keysAreNew =
        m_elementIndex.empty() || std::prev(m_elementIndex.end())->first < Key(series, 0);
    auto const isIndexed = [&](Key const& key) {
        bool const beyondLast = std::prev(m_elementIndex.end())->first < key;
        return !beyondLast && m_elementIndex.count(key) != 0;
    };
    // The compact run the feed hands its points to; the list holds no placeholders for
    // them until something needs them.
    PointRun* feeding = &run;
    auto compactPoints = feedTo([&](int first, Point const* data, std::size_t count) {
        appendCompact(*feeding->compact, bars, series, first, data, count);
        feeding->count += static_cast<unsigned>(count);
    });
    CellReader cells;
    try {
        for (int j = 0; j < pointCount; ++j) {
            Point& values = compactPoints.placeFor(j);
            CellReader::Content const content = cells.readValues(*m_model, series, j, values);
            if (content == CellReader::Nothing) {
                runOpen = false;
                continue;
            }
            if (content == CellReader::EmptyCell)
                compactPoints.repeatPrevious();
            Key const key(series, j);
            if (!keysAreNew && isIndexed(key)) {
                compactPoints.remember();
                compactPoints.flush();
                runKnown = false;
                // What the runs hold so far is indexed like the rest.
                indexRun(run);
                if (tail)
                    indexRun(*tail);
                runOpen = tailOpen = false;
                continue;
            }
            if (runOpen && run.compact) {
                compactPoints.keep();
                continue;
            }
            if (!runOpen && tailOpen) {
                if (!tail) {
                    Point const first = compactPoints.remember();
                    compactPoints.flush();
                    tail = &m_pointRuns[Key(series, 1)];
                    *tail = PointRun{
                        series,
                        static_cast<unsigned>(listSize()),
                        0,
                        false,
                        true,
                        newCompactRun(this, bars, barsPerGroup, static_cast<std::size_t>(pointCount - j))};
                    feeding = tail;
                    compactPoints.placeFor(j) = first;
                }
                compactPoints.keep();
                continue;
            }
            // An element of its own: the list takes it after the points fed so far.
            Point const data = compactPoints.remember();
            compactPoints.flush();
            boost::shared_ptr<GraphElement> element =
                createPointElement(kind, data, barsPerGroup, errorSeries, j);
            element->setDataIndex(series, j);
            if (runOpen) {
                // Kept by the run: its key goes into the index only when needed there.
                padToRuns();
                m_elements.push_back(std::move(element));
                ++run.count;
            } else {
                appendElement(key, std::move(element));
            }
        }
    } catch (...) {
        compactPoints.flush();
        throw;
    }
    compactPoints.flush();
    if (!runKnown) {
        for (int part : {0, 1}) {
            auto const it = m_pointRuns.find(Key(series, part));
            if (it == m_pointRuns.end())
                continue;
            indexRun(it->second);
            materializeRun(it->second);
            m_pointRuns.erase(it);
        }
    }
}

boost::shared_ptr<GraphElement> GraphAdapter::createPointElement(int kind, Point const& data,
                                                                 unsigned barsPerGroup,
                                                                 int errorSeries, int point) {
    // Per-point elements come by the million and go all at once: from pools of their own.
    if (kind == ContactPointSeries)
        return chartplug::makePooled<ContactPointElementAdapter>(this, data);
    if (kind == BarSeries)
        return chartplug::makePooled<BarElementAdapter>(this, static_cast<int>(barsPerGroup), data);
    if (errorSeries < 0)
        return chartplug::makePooled<PointElementAdapter>(this, data);
    // The error-value series keeps the magnitude in x; an empty cell gives no offset.
    double magnitude = 0.0;
    bool present = false;
    boost::shared_ptr<Cell> const cell = cellAt(*m_model, errorSeries, point, present);
    if (cell)
        magnitude = cell->x();
    return chartplug::makePooled<ErrorBarElementAdapter>(this, data, toOffset(magnitude),
                                                         toOffset(-magnitude));
}

// --- removal and renumbering ---

void GraphAdapter::removeSeries(unsigned first, unsigned count) {
    if (!m_model || count == 0)
        return;
    int const points = std::max(0, m_model->pointCount());
    int const series = std::max(0, m_model->seriesCount());
    long long const end = static_cast<long long>(first) + count;

    std::vector<Key> keys;
    for (long long i = first; i < std::min<long long>(end, series); ++i) {
        for (int j = 0; j < points; ++j)
            keys.emplace_back(static_cast<int>(i), j);
    }
    removeKeys(keys);
    for (long long e = end, a = first; e < series; ++e, ++a) {
        for (int j = 0; j < points; ++j)
            renumber(Key(static_cast<int>(e), j), Key(static_cast<int>(a), j));
    }
}

void GraphAdapter::removePoints(unsigned first, unsigned count) {
    if (!m_model || count == 0)
        return;
    int const series = std::max(0, m_model->seriesCount());
    int const points = std::max(0, m_model->pointCount());
    long long const end = static_cast<long long>(first) + count;

    std::vector<Key> keys;
    for (long long i = first; i < std::min<long long>(end, points); ++i) {
        for (int j = 0; j < series; ++j)
            keys.emplace_back(j, static_cast<int>(i));
    }
    removeKeys(keys);
    for (long long e = end, a = first; e < points; ++e, ++a) {
        for (int j = 0; j < series; ++j)
            renumber(Key(j, static_cast<int>(e)), Key(j, static_cast<int>(a)));
    }
}

// One pass over the list instead of one erase per key; the resulting list and index are
// those of removing the keys one at a time.
void GraphAdapter::removeKeys(std::vector<Key> const& keys) {
    indexRuns();
    padToRuns();
    std::size_t const size = m_elements.size();
    std::vector<char> drop(size, 0);
    bool dropped = false;
    for (Key const& key : keys) {
        auto const it = m_elementIndex.find(key);
        if (it == m_elementIndex.end() || it->second >= size)
            continue;
        drop[it->second] = 1;
        m_elementIndex.erase(it);
        dropped = true;
    }
    if (!dropped)
        return;
    materializeRuns();
    m_pointRuns.clear();

    std::vector<unsigned> removedBelow(size, 0);
    unsigned removed = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        removedBelow[i] = removed;
        if (drop[i])
            ++removed;
        else
            m_elements[kept++] = std::move(m_elements[i]);
    }
    m_elements.resize(kept);
    for (auto& entry : m_elementIndex) {
        if (entry.second < size)
            entry.second -= removedBelow[entry.second];
    }
}

void GraphAdapter::renumber(Key const& from, Key const& to) {
    indexRuns();
    auto const it = m_elementIndex.find(from);
    if (it == m_elementIndex.end())
        return;
    unsigned const position = it->second;
    materializeRuns();
    m_pointRuns.clear();
    if (IElementAdapter* adapter = indexedElement(from))
        adapter->setIndex(to.first, to.second);
    m_elementIndex.erase(it);
    m_elementIndex[to] = position;
}

void GraphAdapter::refreshElement(int series, int point) {
    if (IElementAdapter* adapter = indexedElement(Key(series, point)))
        adapter->setIndex(series, point);
}

std::vector<boost::shared_ptr<GraphElement>>& GraphAdapter::elements() {
    materializeRuns();
    return m_elements;
}

void GraphAdapter::clearElements() {
    m_elements.clear();
    m_elementIndex.clear();
    m_pointRuns.clear();
}
