// ModelGenerator: a host table model of any shape and content, grown from a few input bytes.
#pragma once

#include "fuzz/ApiLimits.h"
#include "fuzz/ByteReader.h"
#include "host/Cell.h"
#include "hostkit/TableModel.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace chartplug {

/// A few bytes per series choose its kind, visibility and a fill recipe (how many empty,
/// extreme and foreign cells, which data shape); a pseudo-random stream seeded from the
/// input then fills up to ApiLimits::maxCells cells, so large models stay cheap to express
/// and to mutate.
class ModelGenerator {
public:
    static boost::shared_ptr<TableModel> generate(ByteReader& in, ApiLimits const& limits) {
        int series = in.intIn(0, limits.maxSeries);
        int points = in.intIn(0, limits.maxPoints);
        if (series > 0)
            points = std::min(points, limits.maxCells / series);
        boost::shared_ptr<TableModel> model(new TableModel(series, points));
        for (int s = 0; s < series; ++s)
            fillSeries(*model, s, in);
        return model;
    }

    /// Kinds of every meaning, unknown ones (6, 9, negative, huge) included.
    static int seriesKind(ByteReader& in) {
        static int const kinds[] = {0, 1, 2, 3, 4, 5,  7,    8,
                                    0, 1, 3, 6, 9, -1, 1000, -2147483647 - 1};
        return kinds[in.byte() % 16u];
    }

    /// Gives series `s` a kind, a visibility and fresh cells.
    static void fillSeries(TableModel& model, int s, ByteReader& in) {
        model.setSeriesKind(s, seriesKind(in));
        model.setSeriesVisible(s, (in.byte() & 7u) != 0);
        std::uint8_t recipe = in.byte();
        double scale = std::pow(10.0, double(int(in.byte() % 40u)) - 12.0);
        std::uint64_t state = (std::uint64_t(in.u32()) << 8) ^ std::uint64_t(s);
        for (int p = 0; p < model.pointCount(); ++p)
            fillCell(model, s, p, recipe, scale, next(state));
    }

    /// One value of the kind that breaks arithmetic.
    static double extreme(std::uint64_t r) {
        double const inf = std::numeric_limits<double>::infinity();
        double const values[] = {std::numeric_limits<double>::quiet_NaN(),
                                 inf,
                                 -inf,
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max(),
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::denorm_min(),
                                 0.0,
                                 -0.0,
                                 9.3e18,
                                 -2147483649.0};
        return values[r % (sizeof values / sizeof values[0])];
    }

private:
    /// splitmix64: a good stream from any seed, the same with every compiler.
    static std::uint64_t next(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    static double unit(std::uint64_t r) { return double(r >> 11) / 9007199254740992.0; }

    // recipe bits: 0-1 empty rate, 2-3 extreme rate, 4 foreign cells, 5-7 data shape.
    static void fillCell(TableModel& model, int s, int p, std::uint8_t recipe, double scale,
                         std::uint64_t r) {
        static unsigned const emptyOutOf64[] = {0, 8, 32, 56};
        static unsigned const extremeOutOf64[] = {0, 4, 16, 64};
        unsigned roll = unsigned(r & 63u);
        if (roll < emptyOutOf64[recipe & 3u])
            return;
        if ((recipe & 0x10u) && ((r >> 6) & 31u) == 0) {
            model.setForeignCell(s, p, foreignValue(r >> 11));
            return;
        }
        double x = 0.0;
        double y = 0.0;
        shape(recipe >> 5, p, scale, r, x, y);
        if (((r >> 12) & 63u) < extremeOutOf64[(recipe >> 2) & 3u]) {
            if ((r >> 18) & 1u)
                x = extreme(r >> 19);
            else
                y = extreme(r >> 19);
        }
        std::wstring text;
        if (((r >> 24) & 3u) == 0)
            text = L"cell " + std::to_wstring(s) + L"," + std::to_wstring(p);
        model.setCell(s, p, x, y, text);
        if (((r >> 26) & 15u) == 0)
            model.setSelectable(s, p, false);
        else if (((r >> 30) & 15u) == 0)
            model.setSelected(s, p, true);
    }

    static void shape(unsigned which, int p, double scale, std::uint64_t r, double& x, double& y) {
        double u = unit(r * 0x2545f4914f6cdd1dull) * 2.0 - 1.0;
        switch (which & 7u) {
        case 0:
            x = p;
            y = u * scale;
            break;
        case 1:
            x = p * scale;
            y = double(p) * p * scale;
            break;
        case 2:
            x = p;
            y = scale;
            break;
        case 3:
            x = u * scale;
            y = unit(r) * scale;
            break;
        case 4:
            x = -p * scale;
            y = u;
            break;
        case 5:
            x = scale;
            y = p;
            break;
        case 6:
            x = p * 1e300;
            y = u * 1e300;
            break;
        default:
            x = 1.0 + p * 1e-300;
            y = 1.0 + u * 1e-300;
            break;
        }
    }

    /// Something other than a cell: the host stored a type of its own, or an empty cell
    /// pointer.
    static boost::any foreignValue(std::uint64_t r) {
        switch (r % 4u) {
        case 0:
            return boost::any(int(r));
        case 1:
            return boost::any(std::wstring(L"text"));
        case 2:
            return boost::any(boost::shared_ptr<int>(new int(1)));
        default:
            return boost::any(boost::shared_ptr<Cell>());
        }
    }
};

} // namespace chartplug
