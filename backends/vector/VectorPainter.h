// VectorPainter: the Painter backend for vector files (SVG, PDF) that every viewer draws alike.
#pragma once

#include "host/Painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace chartplug {

class SvgDocument;

/// Draws through a QPainter over a vector device (an SvgDocument, QPdfWriter) with the
/// geometry already in device units: the backend maps every coordinate through the
/// painter's matrix itself and keeps QPainter's world transform the identity, so a file
/// holds no data-space transform and its strokes need no `non-scaling-stroke` (which
/// rsvg-convert and ImageMagick ignore): pens are plain widths in device units. Only text
/// is written under the matrix, as glyphs take no stroke.
///
/// Polylines and polygons are cut to the page with a margin, and long polylines thinned to
/// what a device pixel shows (DevicePolyline): huge series give small files. Consecutive
/// strokes that continue each other under one pen are joined into one run first.
///
/// The clip is kept here, in device units, and handed over before the next drawing: to
/// the QPainter of a device that clips itself (PDF), or to the SvgDocument as a part of
/// its own (QSvgGenerator writes no clips).
class VectorPainter : public Painter {
public:
    /// Begins painting on a device that clips (QPdfWriter); ends when destroyed.
    explicit VectorPainter(QPaintDevice* device);
    /// Paints into the document, which must outlive the painter.
    explicit VectorPainter(SvgDocument& document);
    ~VectorPainter() override;
    VectorPainter(VectorPainter const&) = delete;
    VectorPainter& operator=(VectorPainter const&) = delete;

    bool isActive() const;
    /// Where geometry is cut: the page with a margin of one page on every side.
    QRectF bounds() const { return m_bounds; }

    void save() override;
    void restore() override;

    Matrix matrix() const override { return m_state.matrix; }
    void setMatrix(Matrix const& m, bool combine = false) override;
    void resetMatrix() override;
    void translate(double dx, double dy) override;
    void rotate(double degrees) override;

    void setPen(Pen const& pen) override;
    using Painter::setPen;
    Pen pen() const override { return m_state.pen; }
    void setBrush(Color const& color) override;
    void setBrush(enBrushType type) override;
    void setFont(Font const& font) override;
    Font font() const override { return m_state.font; }
    void setRenderHint(int hint, bool on) override;

    void setClipRect(Rect const& r, enClipOperation op = ClipReplace) override;
    void setClipRegion(Region const& region, enClipOperation op = ClipReplace) override;

    using Painter::drawLine;
    using Painter::drawPolygon;
    using Painter::drawPolyline;
    void drawLine(Point const& from, Point const& to) override;
    void drawPath(PainterPath const& path) override;
    void drawRect(Rect const& r) override;
    void drawEllipse(Rect const& r) override;
    void drawPoint(Point const& p) override;
    void drawText(Point const& p, String const& text) override;

    void drawPolyline(Point const* points, std::size_t count) override;
    void drawLines(Point const* points, std::size_t count) override;
    void drawPoints(Point const* points, std::size_t count) override;
    void drawPolygon(Point const* points, std::size_t count) override;

private:
    struct State {
        Pen pen;
        Font font;
        Color brushColor;
        enBrushType brushType = BrushTypeNone;
        Matrix matrix;
        QFont qtFont;
        QPainter::RenderHints hints;
        std::optional<QPainterPath> clip; // device units
    };

    void begin(QSizeF page);
    // The painter to draw with, its clip brought up to date first.
    QPainter& out();
    void setDeviceClip(QPainterPath const& path, enClipOperation op);
    bool isAxisAligned() const;
    QPointF map(Point const& p) const;
    std::vector<QPointF> const& mapAll(Point const* points, std::size_t count);
    // Strokes device-unit points: a polyline that starts where the pending one ends joins
    // it (the plug-in strokes a series as many short paths), anything else flushes first.
    void strokeDevicePolyline(std::vector<QPointF> const& points);
    // Writes the pending run, cut and thinned; before every other call that draws or
    // changes what a stroke looks like.
    void flush();
    void fillDevicePolygon(std::vector<QPointF> const& points);
    void applyPen();
    void applyBrush();
    void applyState();

    std::unique_ptr<QPainter> m_ownPainter; // over a device
    SvgDocument* m_document = nullptr;
    QPainter* m_painter = nullptr;
    std::optional<QPainterPath> m_appliedClip;
    State m_state;
    std::vector<State> m_saved;
    QRectF m_bounds;
    std::vector<QPointF> m_device; // reused by the batch operations
    std::vector<QPointF> m_run;    // the pending polyline, in device units
};

} // namespace chartplug
