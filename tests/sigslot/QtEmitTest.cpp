// A Qt host's own emit keyword survives the signal facade, which the host reaches through
// the axis interface: Qt's macro defined before the header stays defined after it.
#include <QObject>

#include "interfaces/Axis.h"

#include <gtest/gtest.h>

#ifndef emit
#error "the signal facade dropped Qt's emit macro"
#endif

TEST(HostSigslot, AQtHostKeepsItsEmitKeyword) {
    sigslot::signal1<enAxisType> changed;
    enAxisType got = AxisBottom;
    changed.connect([&got](enAxisType type) { got = type; });
    emit changed(AxisLeft); // Qt's emit is empty: the call operator
    EXPECT_EQ(got, AxisLeft);
}
