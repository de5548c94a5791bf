// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A small stage for the constraint tests: a group holding a surface that carries a calibration
// point, beside the constraints, in one holder.
#pragma once

#include "../Mapper/MapperItemTestSupport.h"
#include "CalibrationTestSupport.h"

#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/SurfaceMapperItemConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>

namespace constraintTestSupport
{
using calibrationTestSupport::CalibrationTestHolder;
using calibrationTestSupport::make;

/** A pattern locator whose points the test sets. */
class TestPatternLocator : public vimor::PatternLocator
{
    QEL_OBJECT (TestPatternLocator, vimor::PatternLocator)

public:
    std::vector<vimor::PatternPoint> getPatternPoints() const override { return points; }
    std::vector<vimor::PatternPoint> points;
};

class ConstraintTestLibrary : public qel::Library
{
public:
    ConstraintTestLibrary() { qel::declareClass<TestPatternLocator> (*this, "TestPatternLocator", "PatternLocator"); }
    ~ConstraintTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ConstraintTests"; }
};

/** The calibration classes and the test pattern locator, unless they are there. */
inline void ensureConstraintClasses()
{
    calibrationTestSupport::ensureCalibrationClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ConstraintTests") == nullptr)
    {
        auto* library = new ConstraintTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** A suite whose classes are registered before its first test. */
class ConstraintSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureConstraintClasses(); }
};

/**
    holder ── element: group (moved by groupOffset) ── surface (moved by surfaceOffset) ── point
           └─ constraints
*/
struct ConstraintStage
{
    ConstraintStage()
    {
        holder.element.set (group, false);
        group->elements.append (surface, false);
        surface->locators.append (point, false);
        point->label.setValue ("Corner");
    }

    /** A constraint of the class named name, appended to the holder's constraints. */
    template <class T>
    T& add (const char* name)
    {
        auto* constraint = make<T> (name);
        holder.constraints.append (constraint, false);
        return *constraint;
    }

    /** Moves the group and the surface. */
    void place (const glm::vec3& groupOffset, const glm::vec3& surfaceOffset)
    {
        group->placement->setMatrix (glm::translate (glm::mat4 (1.0f), groupOffset));
        surface->placement->setMatrix (glm::translate (glm::mat4 (1.0f), surfaceOffset));
    }

    vimortest::Held held { make<CalibrationTestHolder> ("CalibrationTestHolder") };
    CalibrationTestHolder& holder = *held.as<CalibrationTestHolder>();
    vimor::StageNode* group = make<vimor::StageNode> ("StageNode");
    vimor::Surface* surface = make<vimor::Surface> ("Surface");
    vimor::PointLocator* point = make<vimor::PointLocator> ("PointLocator");
};

/**
    A projector at the group's origin looking down -z (no shift) and its video projector
    constraint among the holder's constraints:

    holder ── element: group ── projector
           │                 ├─ surface ── point
           └─ constraints: projectorConstraint (videoProjector = projector)
*/
struct ProjectorStage : ConstraintStage
{
    ProjectorStage()
    {
        group->elements.append (projector, false);
        projectorConstraint.videoProjector.set (projector, false);
        // What the projector's update does each frame: the optics take the picture's shape.
        projector->optics.updateInheritedAspectRatio();
    }

    /** The world point at distance d in front of the projector that its picture shows at (u, v)
        (canvas fractions, y down): the picture is d / throwRatio wide there, and its height
        follows the resolution's aspect ratio. */
    glm::vec3 atImage (glm::vec2 uv, float d) const
    {
        const auto resolution = projector->processor.getResolution();
        const float width = d / (float) projector->optics.throwRatio.getValue();
        const float height = width * resolution.y / resolution.x;
        return { (uv.x - 0.5f) * width, (0.5f - uv.y) * height, -d };
    }

    /** The projector's resolution. */
    glm::vec2 resolution() const { return projector->processor.getResolution(); }

    vimor::VideoProjector* projector = calibrationTestSupport::makePlacedProjector();
    vimor::VideoProjectorConstraint& projectorConstraint = add<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
};

/** The projector stage with a pattern locator in front of the projector and a pattern constraint
    on it below the projector's constraint. */
struct PatternStage : ProjectorStage
{
    PatternStage()
    {
        group->elements.append (locator, false);
        place (groupOffset, {});
        locator->placement->setMatrix (glm::translate (glm::mat4 (1.0f), locatorOffset));
        constraint.pattern.set (locator, false);
    }

    /** A pattern point seen at uv, with its pattern coordinates. */
    void addPoint (glm::vec2 seen, glm::vec2 coordinates)
    {
        const auto world = atImage (seen, distance) - locatorOffset;
        locator->points.push_back ({ world.x, world.y, 0.0f, coordinates.x, coordinates.y });
    }

    const float distance = 2.0f;
    /** The group moves the projector and the locator together; the locator sits 2 m ahead, aside. */
    const glm::vec3 groupOffset { 1.0f, 2.0f, 3.0f }, locatorOffset { 0.3f, -0.2f, -distance };
    TestPatternLocator* locator = make<TestPatternLocator> ("TestPatternLocator");
    vimor::PatternConstraint& constraint = *[this] {
        auto* made = make<vimor::PatternConstraint> ("PatternConstraint");
        projectorConstraint.constraints.append (made, false);
        return made;
    }();
};

/** A surface 2 m in front of the projector, seen through a surface item of the projector's mapper;
    the calibration points sit under another surface, 1 m aside, which the item ignores. */
struct SurfaceItemStage : ProjectorStage
{
    SurfaceItemStage()
    {
        group->elements.append (seen, false);
        seen->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.0f, -distance)));
        place ({}, { 1.0f, 0.0f, 0.0f });
        auto* mapper = make<vimor::MapperLayerGenerator> ("MapperLayerGenerator");
        projector->processor.renderables.append (vimor::Layer::createLayer (mapper, qel::findClassByName ("Parametric2dPlacement")), false);
        mapper->items.append (item, false);
        item->surface.set (seen, false);
        constraint.item.set (item, false);
    }

    /** A point of the item on a new calibration point seen at uv; its output set to output. */
    void addPoint (glm::vec2 at, glm::vec2 output)
    {
        auto* locator = make<vimor::PointLocator> ("PointLocator");
        surface->locators.append (locator, false);
        const auto world = atImage (at, distance);
        locator->position.setValue (glm::vec3 (world.x, world.y, 0.0f));
        auto* point = mapperTestSupport::makePoint (output, output);
        point->locator.set (locator, false);
        item->points.append (point, false);
    }

    const float distance = 2.0f;
    vimor::Surface* seen = make<vimor::Surface> ("Surface");
    vimor::SurfaceMapperItem* item = make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
    vimor::SurfaceMapperItemConstraint& constraint = add<vimor::SurfaceMapperItemConstraint> ("SurfaceMapperItemConstraint");
};

/** A suite with the mapper's libraries beside the constraint classes. */
class ProjectedConstraintSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        mapperTestSupport::ensureMapperLibraries();
        ensureConstraintClasses();
    }
};

/** A least-squares problem builder with no problem begun: every real it meets is a constant. */
inline vimor::CeresProblemBuilder& unboundBuilder()
{
    static vimor::CeresProblemBuilder builder;
    return builder;
}

/** The element class names and options of terms, as "Class:option" (option as object text). */
inline juce::StringArray describe (const vimor::CostTermList& terms)
{
    juce::StringArray texts;
    for (const auto& term : terms)
        texts.add (term.element->getClassName() + ":" + qel::toText (term.option).trim());
    return texts;
}
} // namespace constraintTestSupport
