// LineRuns: where a line series breaks at its missing rows.
#include "apps/chart/LineRuns.h"

namespace chartplug {

std::vector<RowRun> LineRuns::of(std::vector<DataRow> const& rows) {
    std::vector<RowRun> runs;
    int const count = int(rows.size());
    for (int j = 0; j < count;) {
        while (j < count && rows[std::size_t(j)].empty)
            ++j;
        if (j == count)
            break;
        RowRun run;
        run.begin = j;
        while (j < count && !rows[std::size_t(j)].empty)
            ++j;
        run.end = j;
        runs.push_back(run);
    }
    return runs;
}

} // namespace chartplug
