// PainterPath: subpaths of lines and cubic curves, plus texts placed at baseline points.
#pragma once

#include "host/Font.h"
#include "host/Point.h"
#include "host/Polygon.h"
#include "host/Rect.h"
#include "host/String.h"

#include <cstdint>
#include <vector>

// One pointer wide: an empty path owns no memory, and a path's elements live in one block
// (coordinates, then one type byte per element), so the millions of small paths of a big
// series cost little. The block keeps its capacity through clear() and copy-assignment,
// so a path reused as scratch space stops allocating.
class PainterPath {
public:
    enum ElementType { MoveTo = 0, LineTo = 1, CurveTo = 2, CurveToData = 3 };

    // A curve is CurveTo (first control point) followed by two CurveToData elements
    // (second control point, end point), as in QPainterPath.
    struct Element {
        ElementType type;
        double x;
        double y;
        Point point() const { return Point(x, y); }
        bool operator==(Element const& o) const { return type == o.type && x == o.x && y == o.y; }
    };

    struct Text {
        Point position; // left end of the baseline
        Font font;
        String text;
        bool operator==(Text const& o) const {
            return position == o.position && font == o.font && text == o.text;
        }
    };

    PainterPath() = default;
    PainterPath(PainterPath const& other);
    PainterPath(PainterPath&& other) noexcept : m_d(other.m_d) { other.m_d = nullptr; }
    PainterPath& operator=(PainterPath const& other);
    PainterPath& operator=(PainterPath&& other) noexcept;
    ~PainterPath();

    void moveTo(double x, double y);
    void moveTo(Point const& p) { moveTo(p.x(), p.y()); }
    // Without a current subpath, the line starts at (0, 0) as in QPainterPath.
    void lineTo(double x, double y);
    void lineTo(Point const& p) { lineTo(p.x(), p.y()); }
    // The path becomes one open polyline through `count` points: what a move to the first
    // and lines to the others give, in one step (none: the empty path).
    void assignPolyline(Point const* points, int count);
    void cubicTo(Point const& c1, Point const& c2, Point const& end);
    // Draws a line back to the start of the current subpath.
    void closeSubpath();
    // A closed subpath clockwise from the top-left corner.
    void addRect(Rect const& r);
    void addRect(double x, double y, double w, double h) { addRect(Rect(x, y, w, h)); }
    // A closed subpath of four cubic curves inscribed in the rectangle.
    void addEllipse(double x, double y, double w, double h);
    void addEllipse(Rect const& r) { addEllipse(r.left(), r.top(), r.width(), r.height()); }
    void addPolygon(Polygon const& polygon);
    void addText(double x, double y, Font const& font, String const& text);
    void addText(Point const& p, Font const& font, String const& text) {
        addText(p.x(), p.y(), font, text);
    }
    // Makes room for `count` elements in all, so that building allocates once.
    void reserve(int count);

    int elementCount() const { return m_d ? int(m_d->count) : 0; }
    Element elementAt(int i) const {
        double const* xy = coords() + 2 * i;
        return Element{ElementType(types()[i]), xy[0], xy[1]};
    }
    ElementType elementTypeAt(int i) const { return ElementType(types()[i]); }
    // The elements' points as x, y pairs in element order (none: null), valid until the
    // path changes: what a backend may hand on without copying.
    double const* coordinates() const { return m_d ? coords() : nullptr; }
    // All elements, as a copy (the path keeps them packed, not as Element values).
    std::vector<Element> elements() const;
    std::vector<Text> const& texts() const;
    bool hasTexts() const { return carriesTexts() && textsSlot() && !textsSlot()->empty(); }
    // For Matrix::map: the same structure with moved points.
    void setElementPosition(int i, double x, double y) {
        double* xy = coords() + 2 * i;
        xy[0] = x;
        xy[1] = y;
    }
    void setTextPosition(int i, Point const& p);
    // Becomes a copy of `other` with every point, texts' positions included, passed
    // through `map(x, y, &mappedX, &mappedY)`. Reuses this path's block when it is big
    // enough, so a scratch path mapped into again and again stops allocating.
    template <typename Map> void assignMapped(PainterPath const& other, Map const& map);

    bool isEmpty() const { return elementCount() == 0 && texts().empty(); }
    // Only moves and lines, no curves and no texts: what a backend may draw as polylines.
    bool isPolylines() const {
        if (hasTexts())
            return false;
        for (int i = 0, n = elementCount(); i < n; ++i)
            if (elementTypeAt(i) != MoveTo && elementTypeAt(i) != LineTo)
                return false;
        return true;
    }
    // A move and then lines only, no texts: one polyline through all the points (a series'
    // piece), which a backend may take in one step.
    bool isOnePolyline() const {
        int const n = elementCount();
        if (n == 0 || hasTexts() || elementTypeAt(0) != MoveTo)
            return false;
        for (int i = 1; i < n; ++i)
            if (elementTypeAt(i) != LineTo)
                return false;
        return true;
    }
    // Box of all points (control points included) and of the texts' logical boxes.
    Rect boundingRect() const;
    // Empties the path; its storage stays for reuse.
    void clear();

    bool operator==(PainterPath const& o) const;
    bool operator!=(PainterPath const& o) const { return !(*this == o); }

private:
    // The block: this header, a texts pointer when hasTexts, `capacity` coordinate pairs,
    // then `capacity` type bytes.
    struct Header {
        std::uint32_t count;
        std::uint32_t capacity;
        std::int32_t subpathStart;
        std::uint32_t hasTexts;
    };

    static std::size_t coordsOffset(bool hasTexts) { return sizeof(Header) + (hasTexts ? 8 : 0); }
    double* coords() const {
        return reinterpret_cast<double*>(reinterpret_cast<char*>(m_d) +
                                         coordsOffset(m_d->hasTexts));
    }
    std::uint8_t* types() const {
        return reinterpret_cast<std::uint8_t*>(coords() + 2 * std::size_t(m_d->capacity));
    }
    std::vector<Text>*& textsSlot() const {
        return *reinterpret_cast<std::vector<Text>**>(reinterpret_cast<char*>(m_d) +
                                                      sizeof(Header));
    }

    static std::size_t blockBytes(std::uint32_t capacity, bool hasTexts);
    static Header* allocate(std::uint32_t capacity, bool hasTexts);
    // Frees the block alone; release() also frees the texts.
    static void freeBlock(Header* d) noexcept;
    static void release(Header* d);
    // Moves the elements (and texts) into a block of `capacity`, with a texts slot if asked.
    void regrow(std::uint32_t capacity, bool hasTexts);
    void append(ElementType type, double x, double y);
    void copyFrom(PainterPath const& other);
    bool carriesTexts() const { return m_d && m_d->hasTexts; }

    Header* m_d = nullptr;
};

template <typename Map> void PainterPath::assignMapped(PainterPath const& other, Map const& map) {
    if (this == &other || other.carriesTexts() || carriesTexts()) {
        copyFrom(other);
        for (int i = 0, n = elementCount(); i < n; ++i) {
            double* xy = coords() + 2 * i;
            map(xy[0], xy[1], &xy[0], &xy[1]);
        }
        for (int i = 0; i < int(texts().size()); ++i) {
            Point const p = texts()[std::size_t(i)].position;
            double x = 0, y = 0;
            map(p.x(), p.y(), &x, &y);
            setTextPosition(i, Point(x, y));
        }
        return;
    }
    std::uint32_t const n = other.m_d ? other.m_d->count : 0;
    if (!m_d || m_d->capacity < n) {
        release(m_d);
        m_d = nullptr; // allocate may throw: the path is empty then
        if (n == 0)
            return;
        m_d = allocate(n, false);
    }
    m_d->count = n;
    m_d->subpathStart = other.m_d ? other.m_d->subpathStart : -1;
    if (n == 0)
        return;
    // Neither block has a texts slot: the offsets are known without reading them back.
    auto const coordsOf = [](Header* d) {
        return reinterpret_cast<double*>(reinterpret_cast<char*>(d) + coordsOffset(false));
    };
    double const* from = coordsOf(other.m_d);
    double* to = coordsOf(m_d);
    for (std::uint32_t i = 0; i < 2 * n; i += 2)
        map(from[i], from[i + 1], &to[i], &to[i + 1]);
    std::uint8_t const* fromTypes =
        reinterpret_cast<std::uint8_t const*>(from + 2 * std::size_t(other.m_d->capacity));
    std::uint8_t* toTypes = reinterpret_cast<std::uint8_t*>(to + 2 * std::size_t(m_d->capacity));
    for (std::uint32_t i = 0; i < n; ++i)
        toTypes[i] = fromTypes[i];
}
