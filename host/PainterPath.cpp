// PainterPath: the element block, building subpaths and measuring them.
#include "host/PainterPath.h"

#include "host/FontMetrics.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Control-point distance of a cubic quarter ellipse, as QPainterPath uses.
double const kKappa = 0.5522847498;

// The first block holds three elements: the two-segment pieces of a polyline fit exactly.
std::uint32_t const kFirstCapacity = 3;

// Running bounds; unlike Rect::united it also stretches over zero-size boxes.
struct Extent {
    // Tells "nothing added yet" from a box at the origin. Without it the zero defaults would pull
    // the origin into the bounds: a lone box from (5, 5) to (8, 8) must give Rect(5, 5, 3, 3).
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    void add(double left, double top, double right, double bottom) {
        if (!any) {
            l = left, t = top, r = right, b = bottom;
            any = true;
            return;
        }
        l = std::min(l, left), t = std::min(t, top);
        r = std::max(r, right), b = std::max(b, bottom);
    }
    Rect rect() const { return any ? Rect(l, t, r - l, b - t) : Rect(); }
};

// Blocks of the first capacity, without texts, that this thread freed: handed out again
// before the allocator is asked. A series' two-segment pieces are mapped into fresh paths
// and dropped by the hundred thousand per frame, one block each. Plain data with static
// TLS, so that reaching it costs no call; the blocks go back to the allocator when the
// thread ends.
struct SmallBlockCache {
    static constexpr int kKept = 16;
    void* blocks[kKept];
    int count;
    bool releaseRegistered;
    bool gone; // the thread is ending: keep nothing more
};

// Zero-initialised for each thread, so it starts empty with both flags false. Static TLS space is
// limited for libraries loaded at run time, so the struct should stay small.
__attribute__((tls_model("initial-exec"))) thread_local SmallBlockCache smallBlocks;

// The cache itself has no destructor, so this object's destructor empties it at thread exit. It
// sets gone first: paths destroyed later on the same thread then free their blocks directly
// instead of refilling a cache that nobody empties again.
struct SmallBlockRelease {
    ~SmallBlockRelease() {
        smallBlocks.gone = true;
        while (smallBlocks.count > 0)
            ::operator delete(smallBlocks.blocks[--smallBlocks.count]);
    }
};

void* takeSmallBlock() {
    SmallBlockCache& cache = smallBlocks;
    return cache.count > 0 ? cache.blocks[--cache.count] : nullptr;
}

// False when the cache is full or gone: the caller frees the block.
bool keepSmallBlock(void* block) {
    SmallBlockCache& cache = smallBlocks;
    if (cache.gone || cache.count == SmallBlockCache::kKept)
        return false;
    // The first block kept constructs the thread-local release object, which schedules its
    // destructor for the end of the thread. Threads that never keep a block skip this.
    if (!cache.releaseRegistered) {
        cache.releaseRegistered = true;
        thread_local SmallBlockRelease release;
        (void)release;
    }
    cache.blocks[cache.count++] = block;
    return true;
}

std::vector<PainterPath::Text> const& noTexts() {
    static std::vector<PainterPath::Text> const none;
    return none;
}

} // namespace

// --- the block ---

std::size_t PainterPath::blockBytes(std::uint32_t capacity, bool hasTexts) {
    // An element takes two doubles and one type byte, so with 8-byte doubles a capacity of 3 needs
    // 51 bytes beyond coordsOffset.
    return coordsOffset(hasTexts) + std::size_t(capacity) * (2 * sizeof(double) + 1);
}

// Coordinates and types are left uninitialised; count starts at 0 and marks how many elements may
// be read. A subpathStart of -1 means that no subpath has begun.
PainterPath::Header* PainterPath::allocate(std::uint32_t capacity, bool hasTexts) {
    void* block = capacity == kFirstCapacity && !hasTexts ? takeSmallBlock() : nullptr;
    if (!block)
        block = ::operator new(blockBytes(capacity, hasTexts));
    auto* d = static_cast<Header*>(block);
    *d = Header{0, capacity, -1, hasTexts ? 1u : 0u};
    // The raw block may hold anything, and release() deletes whatever this slot points to, so it
    // must be null until a text vector exists.
    if (hasTexts)
        *reinterpret_cast<std::vector<Text>**>(reinterpret_cast<char*>(d) + sizeof(Header)) =
            nullptr;
    return d;
}

// Frees the texts along with the block. Where the vector has moved to another block, freeBlock()
// must be used instead, or the texts would be deleted while still in use.
void PainterPath::release(Header* d) {
    if (!d)
        return;
    if (d->hasTexts)
        delete *reinterpret_cast<std::vector<Text>**>(reinterpret_cast<char*>(d) + sizeof(Header));
    freeBlock(d);
}

void PainterPath::freeBlock(Header* d) noexcept {
    if (d->capacity == kFirstCapacity && !d->hasTexts && keepSmallBlock(d))
        return;
    ::operator delete(d);
}

// Moves the content into a new block; capacity must be at least the current count. Allocation
// comes first, so a throw leaves the path as it was. The old pointers are taken before m_d
// changes, because coords(), types() and textsSlot() work on the current block. The text vector is
// handed over, not copied, and is deleted if the new block has no slot for it.
void PainterPath::regrow(std::uint32_t capacity, bool hasTexts) {
    Header* const fresh = allocate(capacity, hasTexts);
    if (m_d) {
        Header* const old = m_d;
        std::uint32_t const n = old->count;
        double const* oldCoords = coords();
        std::uint8_t const* oldTypes = types();
        std::vector<Text>* oldTexts = old->hasTexts ? textsSlot() : nullptr;
        m_d = fresh;
        std::memcpy(coords(), oldCoords, n * 2 * sizeof(double));
        std::memcpy(types(), oldTypes, n);
        m_d->count = n;
        m_d->subpathStart = old->subpathStart;
        if (hasTexts)
            textsSlot() = oldTexts;
        else
            delete oldTexts;
        freeBlock(old);
    } else {
        m_d = fresh;
    }
}

void PainterPath::reserve(int count) {
    if (count <= 0)
        return;
    if (!m_d || m_d->capacity < std::uint32_t(count))
        regrow(std::uint32_t(count), m_d && m_d->hasTexts);
}

// Capacity doubles when full, so ten elements appended one by one go through blocks of 3, 6 and
// 12. This relies on no block having capacity 0, since doubling would never enlarge it.
void PainterPath::append(ElementType type, double x, double y) {
    if (!m_d)
        regrow(kFirstCapacity, false);
    else if (m_d->count == m_d->capacity)
        regrow(m_d->capacity * 2, m_d->hasTexts);
    std::uint32_t const i = m_d->count++;
    double* xy = coords() + 2 * i;
    xy[0] = x;
    xy[1] = y;
    types()[i] = std::uint8_t(type);
}

// Keeps the present block if it has room for the elements and, where needed, a text slot;
// otherwise the old block is released before the new one is allocated, so a failed allocation
// leaves this path empty. The source must be a different object, which operator= checks.
void PainterPath::copyFrom(PainterPath const& other) {
    std::uint32_t const n = other.m_d ? other.m_d->count : 0;
    std::vector<Text> const& texts = other.texts();
    bool const needTexts = !texts.empty();
    if (!m_d || m_d->capacity < n || (needTexts && !m_d->hasTexts)) {
        release(m_d);
        m_d = nullptr;
        if (n == 0 && !needTexts)
            return;
        // A path with texts but no elements has n == 0; at least 1 is requested so that doubling
        // in append() can work.
        m_d = allocate(std::max<std::uint32_t>(n, 1), needTexts);
    }
    m_d->count = n;
    m_d->subpathStart = other.m_d ? other.m_d->subpathStart : -1;
    if (n) {
        std::memcpy(coords(), other.coords(), n * 2 * sizeof(double));
        std::memcpy(types(), other.types(), n);
    }
    // A reused block may still hold texts from its former content, so they are overwritten, or
    // cleared when the source has none.
    if (m_d->hasTexts) {
        std::vector<Text>*& slot = textsSlot();
        if (needTexts && slot)
            *slot = texts;
        else if (needTexts)
            slot = new std::vector<Text>(texts);
        else if (slot)
            slot->clear();
    }
}

PainterPath::PainterPath(PainterPath const& other) {
    copyFrom(other);
}

PainterPath& PainterPath::operator=(PainterPath const& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

PainterPath& PainterPath::operator=(PainterPath&& other) noexcept {
    if (this != &other) {
        release(m_d);
        m_d = other.m_d;
        other.m_d = nullptr;
    }
    return *this;
}

PainterPath::~PainterPath() {
    release(m_d);
}

// --- building ---

void PainterPath::moveTo(double x, double y) {
    // A move right after a move replaces it, so empty subpaths do not pile up.
    int const n = elementCount();
    if (n > 0 && elementTypeAt(n - 1) == MoveTo) {
        setElementPosition(n - 1, x, y);
        return;
    }
    append(MoveTo, x, y);
    // n is the index the new MoveTo received. When a move is replaced above, subpathStart already
    // points at it.
    m_d->subpathStart = n;
}

// A line with no subpath begun starts from the origin, so the element list never opens with a
// LineTo.
void PainterPath::lineTo(double x, double y) {
    if (!m_d || m_d->subpathStart < 0)
        moveTo(0.0, 0.0);
    append(LineTo, x, y);
}

void PainterPath::cubicTo(Point const& c1, Point const& c2, Point const& end) {
    if (!m_d || m_d->subpathStart < 0)
        moveTo(0.0, 0.0);
    append(CurveTo, c1.x(), c1.y());
    append(CurveToData, c2.x(), c2.y());
    append(CurveToData, end.x(), end.y());
}

// Closing is an ordinary LineTo back to the start, added if the last point differs exactly: (0,0),
// (4,0), (4,3) gains a line to (0,0), while an outline already ending at its start gains nothing.
void PainterPath::closeSubpath() {
    if (!m_d || m_d->subpathStart < 0)
        return;
    Element const start = elementAt(m_d->subpathStart);
    Element const last = elementAt(elementCount() - 1);
    if (last.x != start.x || last.y != start.y)
        append(LineTo, start.x, start.y);
}

void PainterPath::addRect(Rect const& r) {
    // One move and four lines; the last line returns to the start, so the outline is closed
    // without closeSubpath().
    reserve(elementCount() + 5);
    moveTo(r.left(), r.top());
    lineTo(r.right(), r.top());
    lineTo(r.right(), r.bottom());
    lineTo(r.left(), r.bottom());
    lineTo(r.left(), r.top());
}

void PainterPath::addEllipse(double x, double y, double w, double h) {
    // One move plus four curves of three elements each. The outline starts at the right end and
    // passes the y + h side first: for a 2 x 2 box at the origin it runs from (2, 1) to (1, 2)
    // with controls near (2, 1.552) and (1.552, 2).
    reserve(elementCount() + 13);
    double rx = w / 2, ry = h / 2;
    double cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(x + w, cy);
    cubicTo(Point(x + w, cy + ky), Point(cx + kx, y + h), Point(cx, y + h));
    cubicTo(Point(cx - kx, y + h), Point(x, cy + ky), Point(x, cy));
    cubicTo(Point(x, cy - ky), Point(cx - kx, y), Point(cx, y));
    cubicTo(Point(cx + kx, y), Point(x + w, cy - ky), Point(x + w, cy));
}

// The polygon stays open unless its last point repeats the first; callers wanting it closed call
// closeSubpath().
void PainterPath::addPolygon(Polygon const& polygon) {
    if (polygon.empty())
        return;
    reserve(elementCount() + int(polygon.size()));
    moveTo(polygon[0]);
    for (std::size_t i = 1; i < polygon.size(); ++i)
        lineTo(polygon[i]);
}

// Texts live in a vector beside the elements and do not count as elements. A block without a text
// slot is replaced by one of the same capacity that has it; the vector itself is created with the
// first text.
void PainterPath::addText(double x, double y, Font const& font, String const& text) {
    if (!m_d || !m_d->hasTexts)
        regrow(m_d ? m_d->capacity : 1, true);
    std::vector<Text>*& slot = textsSlot();
    if (!slot)
        slot = new std::vector<Text>();
    slot->push_back(Text{Point(x, y), font, text});
}

// --- reading ---

std::vector<PainterPath::Element> PainterPath::elements() const {
    std::vector<Element> all;
    all.reserve(std::size_t(elementCount()));
    for (int i = 0, n = elementCount(); i < n; ++i)
        all.push_back(elementAt(i));
    return all;
}

// The reference points into this path's own vector or to a shared empty one, so it must not be
// kept across changes to the path.
std::vector<PainterPath::Text> const& PainterPath::texts() const {
    if (m_d && m_d->hasTexts && textsSlot())
        return *textsSlot();
    return noTexts();
}

// Unchecked: the path must already hold texts and i must be a valid index into texts().
void PainterPath::setTextPosition(int i, Point const& p) {
    (*textsSlot())[std::size_t(i)].position = p;
}

// Curve control points count as points, so the box encloses a curve but may be larger than it.
// Text boxes are measured around a baseline at the origin and then moved to the text's position.
Rect PainterPath::boundingRect() const {
    Extent extent;
    double const* xy = m_d ? coords() : nullptr;
    for (int i = 0, n = elementCount(); i < n; ++i)
        extent.add(xy[2 * i], xy[2 * i + 1], xy[2 * i], xy[2 * i + 1]);
    for (Text const& text : texts()) {
        Rect tb = FontMetrics(text.font).boundingRect(text.text).translated(text.position.x(),
                                                                            text.position.y());
        extent.add(tb.left(), tb.top(), tb.right(), tb.bottom());
    }
    return extent.rect();
}

void PainterPath::assignPolyline(Point const* points, int count) {
    if (count <= 0) {
        release(m_d);
        m_d = nullptr;
        return;
    }
    std::uint32_t const n = std::uint32_t(count);
    // A block with a text slot is dropped even if it is big enough, which also removes the old
    // texts. A new block has at least the first capacity, so that two-point lines use the small
    // block cache too.
    if (!m_d || m_d->capacity < n || m_d->hasTexts) {
        release(m_d);
        m_d = nullptr; // allocate may throw: the path is empty then
        m_d = allocate(std::max(n, kFirstCapacity), false);
    }
    double* xy = coords();
    std::uint8_t* type = types();
    for (std::uint32_t i = 0; i < n; ++i) {
        xy[2 * i] = points[i].x();
        xy[2 * i + 1] = points[i].y();
        type[i] = std::uint8_t(i == 0 ? MoveTo : LineTo);
    }
    m_d->count = n;
    m_d->subpathStart = 0;
}

// Keeps the block and the text vector for refilling, whereas assignPolyline() with no points gives
// the block up.
void PainterPath::clear() {
    if (!m_d)
        return;
    m_d->count = 0;
    m_d->subpathStart = -1;
    if (m_d->hasTexts && textsSlot())
        textsSlot()->clear();
}

// Compares content, not storage: capacity, an unused text slot and subpathStart play no part.
bool PainterPath::operator==(PainterPath const& o) const {
    int const n = elementCount();
    if (n != o.elementCount())
        return false;
    for (int i = 0; i < n; ++i) {
        if (!(elementAt(i) == o.elementAt(i)))
            return false;
    }
    return texts() == o.texts();
}
