// ElementStateExpectations: field-by-field comparison of two elements, for tests that make
// the same element two ways.
#pragma once

#include "elements/BarElementAdapter.h"
#include "elements/IElementAdapter.h"
#include "elements/PointElementAdapter.h"

#include <gtest/gtest.h>

namespace chartplug::testsupport {

/// Expects `a` and `b` in the same state: key, size, colour, style, dirty flag and path
/// (not their graph, which a test may have made twice).
inline void expectSameElementState(IElementAdapter& a, IElementAdapter& b) {
    EXPECT_EQ(a.seriesIndex(), b.seriesIndex());
    EXPECT_EQ(a.pointIndex(), b.pointIndex());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.color(), b.color());
    EXPECT_EQ(a.ownStyle().id(), b.ownStyle().id());
    EXPECT_EQ(a.isStyleShared(), b.isStyleShared());
    EXPECT_EQ(a.isDirty(), b.isDirty());
    EXPECT_TRUE(a.path() == b.path());
}

/// The same for two points, their positions, label and visitor included, and the whole of
/// the state a paint leaves on them (VertexState, which compact vertices keep apart).
inline void expectSamePointState(PointElementAdapter& a, PointElementAdapter& b) {
    expectSameElementState(a, b);
    EXPECT_TRUE(a.vertexState() == b.vertexState());
    EXPECT_EQ(a.dataPoint(), b.dataPoint());
    EXPECT_EQ(a.devicePoint(), b.devicePoint());
    EXPECT_EQ(a.label() == nullptr, b.label() == nullptr);
    EXPECT_EQ(a.visitor(), b.visitor());
}

/// The same for two bars, their place and group included.
inline void expectSameBarState(BarElementAdapter& a, BarElementAdapter& b) {
    expectSameElementState(a, b);
    EXPECT_EQ(a.dataPoint(), b.dataPoint());
    EXPECT_EQ(a.barsPerGroup(), b.barsPerGroup());
    EXPECT_EQ(a.groupWidth(), b.groupWidth());
    EXPECT_EQ(a.groupPosition(), b.groupPosition());
}

} // namespace chartplug::testsupport
