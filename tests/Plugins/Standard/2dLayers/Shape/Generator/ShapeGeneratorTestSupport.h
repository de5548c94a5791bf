// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Generators of the shape generator component made under a canvas of a set resolution.
#pragma once

#include "../ShapeTestSupport.h"

#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapeGenerators.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PointLineShapes.h"

namespace shapegeneratortest
{
/** A fixture holding a 1000 × 1000 canvas and the objects a test makes. */
struct GeneratorFixture : ::testing::Test
{
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }

    void SetUp() override
    {
        holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
        ASSERT_NE (holder, nullptr);
    }

    /** A generator of class name under the canvas, without placement. */
    template <class T>
    T* makeGenerator (const char* name)
    {
        auto* generator = shapetest::make<T> (held, name);
        if (generator != nullptr)
        {
            generator->setParent (holder);
            generator->placement.set (nullptr, true);
        }
        return generator;
    }

    /** The generator's shape placed on the canvas at scale (resolution). */
    vimor::Shape* place (vimor::AtomicShapeGenerator& generator)
    {
        auto* shape = generator.getUpdatedShape();
        if (shape != nullptr)
            shape->placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (holder->resolution, 1.0f)) * generator.getPlacementMatrix(), holder->resolution);
        return shape;
    }

    std::vector<vimortest::Held> held;
    shapetest::TestCanvasHolder* holder = nullptr;
};

/** Sets an ellipse's full axes in pixels and its centre as canvas fractions. */
inline void setEllipse (vimor::Ellipse& ellipse, glm::vec2 centre, glm::vec2 size)
{
    ellipse.center.setVector (centre);
    ellipse.size.linked.setValue (false);
    ellipse.size.setSize (size.x, size.y, true);
}
} // namespace shapegeneratortest
