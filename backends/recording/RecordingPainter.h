// RecordingPainter: a Painter that keeps every call with its arguments and the state.
#pragma once

#include "host/Painter.h"

#include <cstddef>
#include <vector>

namespace chartplug {

// The recording backend for tests: each call becomes a typed record holding its
// arguments and the painter state in effect when the call was made (for a state change:
// the state before it applies). replay() sends the calls to another painter.
class RecordingPainter : public Painter {
public:
    enum Kind {
        Save,
        Restore,
        SetMatrix,
        ResetMatrix,
        Translate,
        Rotate,
        SetPen,
        SetPenColor,
        SetPenType,
        SetBrushColor,
        SetBrushType,
        SetFont,
        SetRenderHint,
        SetClipRect,
        SetClipRegion,
        DrawLine,
        DrawPath,
        DrawRect,
        DrawEllipse,
        DrawPoint,
        DrawText,
        DrawPolyline,
        DrawLines,
        DrawPoints,
        DrawPolygon
    };

    struct State {
        Matrix matrix;
        Pen pen;
        Color brushColor;
        enBrushType brushType = BrushTypeNone;
        Font font;
        // Device coordinates; meaningful only while clipping is true.
        bool clipping = false;
        Region clip;
        unsigned renderHints = 0; // bit n set = hint n on
        bool hint(int n) const { return n >= 0 && n < 32 && (renderHints >> n) & 1u; }
    };

    // Arguments: only the fields of the record's kind are set.
    struct Record {
        Kind kind;
        State state;
        std::vector<Point> points; // lines: 2 points; batches: all points; drawPoint: 1
        Rect rect;                 // drawRect, drawEllipse, setClipRect
        PainterPath path;
        String text;
        Matrix matrix;     // setMatrix
        bool flag = false; // setMatrix: combine; setRenderHint: on
        Pen pen;
        Color color;
        enPenType penType = PenTypeNone;
        enBrushType brushType = BrushTypeNone;
        Font font;
        int hint = 0;
        enClipOperation clipOp = ClipReplace;
        Region region;
        double dx = 0.0; // translate
        double dy = 0.0;
        double angle = 0.0; // rotate

        // The record's points mapped by the matrix in effect (device coordinates).
        std::vector<Point> devicePoints() const;
    };

    RecordingPainter() = default;

    std::vector<Record> const& records() const { return m_records; }
    std::vector<Record> recordsOf(Kind kind) const;
    std::size_t count(Kind kind) const;
    // Number of draw calls of any kind.
    std::size_t drawCount() const;
    Record const& last() const { return m_records.back(); }
    void clear();
    State const& state() const { return m_state; }
    void replay(Painter& target) const;

    void save() override;
    void restore() override;

    Matrix matrix() const override { return m_state.matrix; }
    void setMatrix(Matrix const& m, bool combine = false) override;
    void resetMatrix() override;
    void translate(double dx, double dy) override;
    void rotate(double degrees) override;

    void setPen(Pen const& pen) override;
    void setPen(Color const& color) override;
    void setPen(enPenType type) override;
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
    Record& add(Kind kind);
    void clipTo(Region const& logical, enClipOperation op);

    std::vector<Record> m_records;
    State m_state;
    std::vector<State> m_saved;
};

} // namespace chartplug
