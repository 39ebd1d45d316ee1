// Tests that a host can dynamic_cast the module's objects with its own type information.
//
// This file only casts and reads plain members: it calls no virtual operation of a class
// whose inline bodies reach into the module, so the test never needs the module's code
// at link time, whatever the optimiser devirtualizes.
#include "LoadedGraph.h"

#include "elements/GraphElement.h"
#include "elements/IElementAdapter.h"
#include "interfaces/ContourElementBackDoor.h"
#include "interfaces/IStyle.h"
#include "interfaces/RegionElement.h"
#include "style/PropertyStyle.h"

namespace {

using apitest::LoadedGraphTest;

TEST_F(LoadedGraphTest, ElementsCastToTheirInterfaces) {
    std::vector<boost::shared_ptr<GraphElement>>& elements = graph->elements();
    ASSERT_EQ(elements.size(), 4u);
    for (auto const& element : elements) {
        auto* adapter = dynamic_cast<IElementAdapter*>(element.get());
        ASSERT_NE(adapter, nullptr);
        int series = -2, point = -2;
        adapter->index(series, point);
        EXPECT_GE(series, 0);
        EXPECT_GE(point, -1);
    }
    // and back from the drawing side to the element side
    auto* first = dynamic_cast<IElementAdapter*>(elements[0].get());
    EXPECT_EQ(dynamic_cast<GraphElement*>(first), elements[0].get());
}

TEST_F(LoadedGraphTest, ContourCastsToRegionAndBackDoor) {
    GraphElement* contour = graph->elements().at(3).get();
    auto* region = dynamic_cast<RegionElement*>(contour);
    auto* backDoor = dynamic_cast<ContourElementBackDoor*>(contour);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(backDoor, nullptr);
    EXPECT_GT(region->polygon().size(), 0u);
    EXPECT_FALSE(region->region().isEmpty());
    backDoor->setMarkOne();
    EXPECT_TRUE(backDoor->isMarkOne());
    EXPECT_FALSE(backDoor->isMarkZero());
    // neither a line nor a point is a region
    EXPECT_EQ(dynamic_cast<RegionElement*>(graph->elements().at(0).get()), nullptr);
    EXPECT_EQ(dynamic_cast<RegionElement*>(graph->elements().at(1).get()), nullptr);
    EXPECT_EQ(dynamic_cast<ContourElementBackDoor*>(graph->elements().at(1).get()), nullptr);
}

TEST_F(LoadedGraphTest, StyleViewsCastToPropertyStyle) {
    boost::shared_ptr<IStyle> const views[] = {graph->graphStyle(), graph->elementStyle(1, -1),
                                               graph->elementStyle(1, 0)};
    for (auto const& view : views) {
        ASSERT_TRUE(view);
        auto* property = dynamic_cast<PropertyStyle*>(view.get());
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->detachMode(), 3); // views over inherited records
    }
    boost::shared_ptr<PropertyStyle> const created = graph->createStyle(3, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->detachMode(), 0);
    EXPECT_TRUE(graph->applyStyle(created, 1, -1));
    EXPECT_EQ(graph->elementStyle(1, -1).get(), static_cast<IStyle*>(created.get()));
}

} // namespace
