// LineElementAdapter: the polyline rebuild, painting and the hit tests answered by points.
#include "elements/LineElementAdapter.h"

#include "elements/PointElementAdapter.h"
#include "graph/GraphAdapter.h"
#include "host/IGraphModel.h"
#include "host/PaintTypes.h"
#include "host/Painter.h"
#include "host/Pen.h"
#include "support/PooledShared.h"
#include "support/Prefault.h"
#include "support/SideBySide.h"
#include "style/PropertyStyle.h"
#include "style/StyleKind.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <utility>

namespace {

/// The drawing side of a vertex; null entries (and foreign element types) give null.
/// Nearly every vertex is a plain point: its exact type is checked first, which is a
/// comparison of addresses, where the cast would walk the class tree.
PointElementAdapter* vertex(boost::shared_ptr<PointElement> const& p) {
    PointElement* const element = p.get();
    if (!element)
        return nullptr;
    if (typeid(*element) == typeid(PointElementAdapter))
        return static_cast<PointElementAdapter*>(element);
    return dynamic_cast<PointElementAdapter*>(element);
}

/// Vertices come by the million and go all at once: from a pool of their own.
boost::shared_ptr<PointElementAdapter> makeVertex(GraphAdapter* graph, Point const& data) {
    return chartplug::makePooled<PointElementAdapter>(graph, data);
}

} // namespace

LineElementAdapter::LineElementAdapter(GraphAdapter* owner) : IElementAdapter(owner) {
    m_color = Color(0, 255, 0, 255);
    // Not the virtual update(): a derived class is not constructed yet.
    LineElementAdapter::buildPolyline();
}

LineElementAdapter::~LineElementAdapter() = default;

// --- element side ---

void LineElementAdapter::update() {
    buildPolyline();
}

void LineElementAdapter::buildPolyline(std::atomic<std::size_t>* piecesDone) {
    m_pieces.clear();
    // One piece per two vertices after the first three, each with a pooled block: all
    // the room they take is mapped and faulted in first, in one go.
    chartplug::reserveFaultedIn(m_pieces, m_points.size() / 2);
    PainterPath::reserveSmallBlocks(m_points.size() / 2);
    // The vertices of the piece being built: a move to the first, lines to the others.
    // The first piece ends at the fourth vertex, every later one two vertices on; each
    // starts where the one before ended.
    Point piece[4];
    int count = 0;
    int needed = 4;
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (!v)
            continue;
        piece[count++] = v->dataPoint();
        if (count < needed)
            continue;
        // Within the reserved room: a reader of the finished pieces sees them stay put.
        m_pieces.emplace_back();
        m_pieces.back().assignPolyline(piece, count);
        if (piecesDone)
            piecesDone->store(m_pieces.size(), std::memory_order_release);
        piece[0] = piece[count - 1];
        count = 1;
        needed = 3;
    }
    m_path.assignPolyline(piece, count);
    m_dirty = false;
}

void LineElementAdapter::setDataIndex(int series, int point) {
    IElementAdapter::setIndex(series, point);
    m_points.clear();
    m_dirty = true;
}

// --- drawing side ---

bool LineElementAdapter::isHidden() {
    // No model, or no series to ask about (crosshair lines, axes): nothing hides the line.
    boost::shared_ptr<IGraphModel> model = m_graph ? m_graph->model() : nullptr;
    int series = -1, point = -1;
    index(series, point);
    if (!model || series < 0)
        return false;
    return !model->isSeriesVisible(series);
}

void LineElementAdapter::paintPoints(Painter& painter, int pass) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && (m_showPoints || v->isSelected()))
            v->paint(painter, pass);
    }
}

namespace {

// Vertices from which a line rebuilds its pieces beside drawing its markers.
std::size_t const kBuildAside = 65536;

} // namespace

// A rebuild on a thread of its own. The pieces it has finished are counted as they come,
// the end (with the rest path) is marked last; what it failed with is rethrown to the
// painting thread by wait(). Waited for when it goes, however the paint ends.
class LineElementAdapter::AsideRebuild {
public:
    explicit AsideRebuild(LineElementAdapter& line) {
        auto build = [this, &line] {
            try {
                line.buildPolyline(&m_piecesDone);
            } catch (...) {
                m_failure = std::current_exception();
            }
            m_ended.store(true, std::memory_order_release);
        };
        try {
            m_thread = std::thread(build);
        } catch (std::system_error const&) {
            build(); // no thread to be had: built here
        }
    }
    ~AsideRebuild() {
        if (m_thread.joinable())
            m_thread.join();
    }
    AsideRebuild(AsideRebuild const&) = delete;
    AsideRebuild& operator=(AsideRebuild const&) = delete;

    bool ended() const { return m_ended.load(std::memory_order_acquire); }
    std::size_t piecesDone() const { return m_piecesDone.load(std::memory_order_acquire); }
    void wait() {
        if (m_thread.joinable())
            m_thread.join();
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

private:
    std::atomic<std::size_t> m_piecesDone{0};
    std::atomic<bool> m_ended{false};
    std::exception_ptr m_failure;
    std::thread m_thread;
};

void LineElementAdapter::strokePolyline(Painter& painter, AsideRebuild* rebuild) {
    // Mapped to device units before stroking, so the pen width ignores the zoom. One
    // scratch path takes every mapped piece in turn: the painter receives the same paths,
    // and the pieces cost no allocation at each paint.
    Matrix const m = painter.matrix();
    painter.resetMatrix();
    struct Restore {
        Painter& painter;
        Matrix const& matrix;
        ~Restore() { painter.setMatrix(matrix, false); }
    } const restore{painter, m};
    PainterPath mapped;
    auto stroke = [&](PainterPath const& path) {
        m.map(path, mapped);
        painter.drawPath(mapped);
    };
    std::size_t next = 0;
    if (rebuild) {
        // The pieces in order as the rebuild finishes them; the rest once it has ended.
        for (;;) {
            bool const ended = rebuild->ended();
            for (std::size_t const done = rebuild->piecesDone(); next < done; ++next)
                stroke(m_pieces[next]);
            if (ended)
                break;
            std::this_thread::yield();
        }
        rebuild->wait();
    }
    for (; next < m_pieces.size(); ++next)
        stroke(m_pieces[next]);
    stroke(m_path);
}

void LineElementAdapter::paint(Painter& painter, int pass) {
    // A big plain line rebuilds its pieces while its markers are asked for and drawn, and
    // strokes each piece once it is built: the rebuild reads only the vertices' data
    // positions and writes only the pieces, and the painter receives the markers, then
    // the pieces in order, as it would otherwise.
    std::optional<AsideRebuild> rebuild;
    if (m_dirty) {
        if (typeid(*this) == typeid(LineElementAdapter) && m_points.size() >= kBuildAside)
            rebuild.emplace(*this);
        else
            update();
    }
    if (isHidden())
        return;
    m_color = color();
    paintPoints(painter, pass);
    Pen pen(m_color);
    pen.setWidthF(size());
    painter.setPen(pen);
    painter.setBrush(BrushTypeNone);
    strokePolyline(painter, rebuild ? &*rebuild : nullptr);
}

int LineElementAdapter::toolTipAt(Point const& devicePos, boost::any& result) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (!v)
            continue;
        int const r = v->toolTipAt(devicePos, result);
        if (r != HitNothing)
            return r;
    }
    return HitNothing;
}

int LineElementAdapter::selectAt(Point const& devicePos, boost::any& result, int mode) {
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && v->selectAt(devicePos, result, mode) != HitNothing)
            return HitLine;
    }
    return HitNothing;
}

int LineElementAdapter::selectIn(Region const& region, int mode) {
    bool hit = false;
    for (auto const& p : m_points) {
        PointElementAdapter* v = vertex(p);
        if (v && v->selectIn(region, mode) != HitNothing)
            hit = true;
    }
    return hit ? HitLine : HitNothing;
}

void LineElementAdapter::transform(Matrix const& dataToDevice) {
    for (std::size_t const i : PointElementAdapter::transformPlain(m_points, dataToDevice)) {
        if (PointElementAdapter* const v = vertex(m_points[i]))
            v->transform(dataToDevice);
    }
}

void LineElementAdapter::setStyle(StyleHandle const& style, bool shared) {
    IElementAdapter::setStyle(style, shared);
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    m_color = Color(view->color(LineKind));
    m_size = view->size(LineKind);
    for (auto const& p : m_points) {
        if (PointElementAdapter* v = vertex(p))
            v->setStyle(style, true);
    }
    m_dirty = true;
}

Color LineElementAdapter::color() {
    boost::shared_ptr<PropertyStyle> view = resolvedStyle();
    m_color = Color(view->color(LineKind));
    m_showPoints = view->showPoints();
    return m_color;
}

double LineElementAdapter::size() {
    return resolvedStyle()->size(LineKind);
}

// --- points ---

boost::shared_ptr<PointElement> LineElementAdapter::addPoint(int series, int point,
                                                             Point const& data) {
    auto p = makeVertex(m_graph, data);
    p->setDataIndex(series, point);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}

namespace {

// Below this many vertices threads cost more than they save.
std::size_t const kMakeAside = 4096;

} // namespace

void LineElementAdapter::addPoints(int series, int const* indices, Point const* positions,
                                   std::size_t count, std::function<void()> const& alongside) {
    unsigned const threads = count >= kMakeAside ? chartplug::threadsFor(4) : 1;
    if (threads < 2) {
        for (std::size_t i = 0; i < count; ++i)
            addPoint(series, indices[i], positions[i]);
        alongside();
        return;
    }
    // The blocks come from the pool here; the vertices are made in them on the other
    // threads, each into its own slots of the list.
    std::size_t const first = m_points.size();
    m_points.resize(first + count);
    m_dirty = true;
    // A local, not kept per thread: thread-local storage in the module makes the leak
    // checker's scan of the threads at exit crash.
    std::vector<void*> blocks;
    try {
        chartplug::allocatePooled<PointElementAdapter>(count, blocks);
    } catch (...) {
        m_points.resize(first);
        throw;
    }
    std::exception_ptr failure;
    unsigned const makers = threads - 1;
    chartplug::runSideBySide(threads, [&](unsigned part) {
        if (part == 0) {
            try {
                alongside();
            } catch (...) {
                failure = std::current_exception();
            }
            return;
        }
        std::size_t const from = count * (part - 1) / makers, to = count * part / makers;
        for (std::size_t i = from; i < to; ++i) {
            auto vertex =
                chartplug::makeInPooled<PointElementAdapter>(blocks[i], m_graph, positions[i]);
            vertex->PointElementAdapter::setDataIndex(series, indices[i]);
            m_points[first + i] = std::move(vertex);
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

boost::shared_ptr<PointElement> LineElementAdapter::addPoint(Point const& data,
                                                             StyleHandle const& style) {
    auto p = makeVertex(m_graph, data);
    p->setStyle(style, false);
    m_points.push_back(p);
    m_dirty = true;
    return p;
}
