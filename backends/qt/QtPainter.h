// QtPainter: the plain Painter backend over QPainter (images, widgets, SVG, PDF).
#pragma once

#include "host/Painter.h"

#include <QPointF>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

namespace chartplug {

// Draws every call through a QPainter as it is made, either its own over a paint device
// or a borrowed one: the reference picture, and what vector targets get. Pens are
// cosmetic; fonts use pixel sizes so every device lays text out alike.
class QtPainter : public Painter {
public:
    // Begins painting on the device; ends when destroyed.
    explicit QtPainter(QPaintDevice* device);
    // Borrows an active painter (e.g. in a widget's paintEvent).
    explicit QtPainter(QPainter& painter);
    ~QtPainter() override;
    QtPainter(QtPainter const&) = delete;
    QtPainter& operator=(QtPainter const&) = delete;

    // The underlying painter with the current state applied. A caller may draw on it
    // directly; the backend takes matrix and hints back from it at its next call.
    QPainter& qpainter();
    bool isActive() const;

    void save() override;
    void restore() override;

    Matrix matrix() const override;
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
        // Until a setFont the painter keeps a font of its own, whatever `font` says.
        bool fontSet = false;
        Color brushColor;
        enBrushType brushType = BrushTypeNone;
        Matrix matrix;
    };

    // Takes the matrix from the QPainter (at start, and after qpainter()).
    void resumeIfLent();
    void applyPen();
    void applyBrush();
    void applyMatrix();
    QPointF const* toQPoints(Point const* points, std::size_t count);

    std::unique_ptr<QPainter> m_owned;
    QPainter* m_painter = nullptr;
    State m_state;
    std::vector<State> m_saved;
    std::vector<QPointF> m_buffer; // reused by the batch operations
    bool m_lent = false;           // qpainter() handed the painter out
    double m_pixelRatio = 1.0;     // device pixels per unit of the device painted on
};

} // namespace chartplug
