// TableModel: a ready IGraphModel, series by points of optional cells.
#pragma once

#include "host/IGraphModel.h"
#include "host/Point.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace chartplug {

class TableCell;

// Cells are optional (x, y, text); a cell may instead hold any other value, handed out
// as it is (hosts that store foreign types make the reader's any_cast fail). Every index
// outside the table is answered safely: an empty cell, false, kind 0.
//
// Stored compactly for series of millions of points: x and y densely (x as a start and a
// step while the x values are evenly spaced, bit for bit), one flag byte per
// cell, up to the last cell written in each series (the empty cells after it take no
// room), texts and foreign values only where there are some. Each series counts its
// selected, unselectable and filled cells, so that the questions a paint asks of every
// point are answered for the usual series (nothing selected, every cell filled and
// selectable) without reading the cell; and cells written in order are appended. cell() builds the
// Cell it hands out on demand, so every call gives an object with the stored values that nobody
// else holds (a reader that passes back the holder of the last cell, and kept no other
// reference to it, gets that cell object rewritten instead of a new one).
class TableModel : public IGraphModel {
public:
    TableModel() = default;
    TableModel(int series, int points);

    // Keeps the cells that remain inside; negative counts become 0.
    void resize(int series, int points);
    // Makes room for the first `points` cells of `series`, so that filling them in order
    // allocates once.
    void reserveCells(int series, int points);
    void setCell(int series, int point, double x, double y,
                 std::wstring const& text = std::wstring());
    void setForeignCell(int series, int point, boost::any const& value);
    void clearCell(int series, int point);
    bool hasCell(int series, int point) const;
    void setSelectable(int series, int point, bool selectable);
    void setSeriesKind(int series, int kind);
    void setSeriesVisible(int series, bool visible);
    // Appends a series of cells (texts by position, missing ones empty), growing the
    // point count when needed; returns the new series' index.
    int addSeries(int kind, std::vector<Point> const& points,
                  std::vector<std::wstring> const& texts = std::vector<std::wstring>());
    int selectedCount() const;

    int seriesCount() override { return int(m_series.size()); }
    int pointCount() override { return m_points; }
    void cell(boost::any& out, int series, int point) override;
    void setSelected(int series, int point, bool selected) override;
    void clearSelection(int mode) override;
    bool isSelected(int series, int point) override;
    bool isSelectable(int series, int point) override;
    int seriesKind(int series) override;
    bool isSeriesVisible(int series) override;

private:
    enum Flag : std::uint8_t {
        Present = 1,      // the cell holds x and y (or a foreign value)
        Foreign = 2,      // the value is in `foreign`
        HasText = 4,      // the text is in `texts`
        Unselectable = 8, // kept apart so a new cell is selectable by default
        Selected = 16,
    };
    static double stepX(double x0, double dx, std::size_t i) { return x0 + double(i) * dx; }
    struct Series {
        int kind = 0;
        bool visible = true;
        std::vector<double> xs; // empty while the x values are evenly spaced
        // While every x written is x0 + i * dx for its cell i, bit for bit (a series
        // sampled at even steps, as most are), the x values are these two numbers.
        bool evenlySpaced = true;
        int stepsFixed = 0; // 0: neither yet, 1: x0 (from cell 0), 2: both (cell 1 gave dx)
        double x0 = 0.0;
        double dx = 0.0;
        std::vector<double> ys;
        std::vector<std::uint8_t> flags;
        std::unordered_map<int, std::wstring> texts;
        std::unordered_map<int, boost::any> foreign;
        // Of the stored cells: how many hold a value, may not be selected, are selected.
        std::size_t present = 0;
        std::size_t unselectable = 0;
        std::size_t selected = 0;

        // Every stored cell holds a value and may be selected.
        bool allSelectable() const { return unselectable == 0 && present == flags.size(); }
        double evenX(std::size_t i) const { return stepX(x0, dx, i); }
        double x(std::size_t i) const { return evenlySpaced ? evenX(i) : xs[i]; }
    };

    // The series that holds (series, point), or null outside the table.
    Series* seriesAt(int series, int point);
    Series const* seriesAt(int series, int point) const;
    // The flags of a cell; 0 (empty, selectable) past the series' stored cells.
    static std::uint8_t flagsOf(Series const& s, int point);
    // Stores the series up to `point`: its cells from here on are empty.
    static void store(Series& s, int point);
    // Keeps x as stored cell i's x.
    static void storeX(Series& s, std::size_t i, double x);
    // Whether x is what the even steps give for cell i (fixing the steps with cells 0, 1).
    static bool fitsSteps(Series& s, std::size_t i, double x);
    // The x values from the even steps into xs, for a series that leaves them.
    static void spreadX(Series& s);
    // Writes a stored cell's flags, keeping the series' counts.
    static void setFlags(Series& s, std::size_t point, std::uint8_t flags);
    static void recount(Series& s);
    void resizeSeries(Series& s);
    static void dropValue(Series& s, int point);

    std::vector<Series> m_series;
    int m_points = 0;
    // The cell handed out last, rewritten for the next read while only the reader's
    // holder and this member refer to it.
    boost::shared_ptr<TableCell> m_lastCell;
};

} // namespace chartplug
