// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Operator modifiers on the CPU: geometries that record what is asked of them, and an operator
// whose built geometry the test chooses.
#pragma once

#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

#include <glm/glm.hpp>

namespace operatorTestSupport
{
/** A geometry answering what the test sets and appending to a shared log what is asked of it:
    "<name> prepare", "<name> render <instances>", "<name> update", "<name> bounds". */
class RecordingGeometry : public vimor::DummyGeometry
{
public:
    RecordingGeometry (juce::String name, juce::StringArray& log) : name (std::move (name)), log (log) {}

    bool prepareRender (vimor::GraphicsRenderer&, vimor::GeometryProperty::Value, bool, juce::String& message) override
    {
        log.add (name + " prepare");
        if (! prepared)
            message = name + " is not ready";
        return prepared;
    }
    bool render (vimor::GraphicsRenderer&, vimor::GeometryProperty::Value, int instances) override
    {
        log.add (name + " render " + juce::String (instances));
        return drawn;
    }
    void update (graphics::GraphicsContext&) override { log.add (name + " update"); }
    bool updateBounds (graphics::GraphicsContext&) override
    {
        log.add (name + " bounds");
        return true;
    }
    std::uint64_t getNumPoints() const override { return numPoints; }
    std::uint64_t getNumLines() const override { return numLines; }
    std::uint64_t getNumTriangles() const override { return numTriangles; }
    bool isReady (bool) const override
    {
        log.add (name + " ready");
        return ready;
    }
    vimor::BoundingBox3d getBoundingBox() const override { return box; }
    vimor::BoundingSphere getBoundingSphere() const override { return vimor::BoundingSphere (box); }
    /** Hits where the box's centre is, when the ray's target is inside the box. */
    bool intersectRay (const vimor::Ray3d& ray, glm::vec3& hitPoint) const override
    {
        log.add (name + " ray");
        if (box.isEmpty() || glm::any (glm::lessThan (ray.target, box.min)) || glm::any (glm::greaterThan (ray.target, box.max)))
            return false;
        hitPoint = (box.min + box.max) * 0.5f;
        return true;
    }

    juce::String name;
    juce::StringArray& log;
    std::uint64_t numPoints = 0, numLines = 0, numTriangles = 0;
    bool prepared = true, drawn = true, ready = true;
    vimor::BoundingBox3d box;
};

/** An operator returning the geometry the test points it at (null: it builds nothing). */
class TestOperatorNodeModifier : public vimor::OperatorNodeModifier
{
    QEL_OBJECT (TestOperatorNodeModifier, vimor::OperatorNodeModifier)

public:
    vimor::Geometry* applyOperator (vimor::GraphicsRenderer&, vimor::Geometry& input, vimor::VertexMask* extraMask) override
    {
        lastInput = &input;
        lastMask = extraMask;
        return built;
    }

    vimor::Geometry* built = nullptr;
    vimor::Geometry* lastInput = nullptr;
    vimor::VertexMask* lastMask = nullptr;
};

/** An output geometry over two recording halves, as modify leaves it. */
struct Halves
{
    Halves()
    {
        output.geometry.set (&input, false);
        output.operatorGeometry.set (&built, false);
    }
    ~Halves()
    {
        output.geometry.set (nullptr, false);
        output.operatorGeometry.set (nullptr, false);
    }
    void mode (int value) { output.operatorMode.setValue (value); }

    juce::StringArray log;
    RecordingGeometry input { "input", log }, built { "built", log };
    vimor::OperatorGeometry output;
    vimor::DummyGraphicsRenderer renderer;
};

/** The test operator's class. */
class OperatorProbeLibrary : public qel::Library
{
public:
    OperatorProbeLibrary() { qel::declareClass<TestOperatorNodeModifier> (*this, "TestOperatorNodeModifier", "OperatorNodeModifier"); }
    ~OperatorProbeLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "OperatorProbes"; }
};

/** Registers the plugins and the test operator once. */
inline void ensureOperatorTestLibraries()
{
    maskTestSupport3d::ensureMaskLibraries();
    _3dLayersTestSupport::ensure3dLayersLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("OperatorProbes") == nullptr)
        top.addChildLibrary (new OperatorProbeLibrary());
}

/** A suite with the plugins and the test operator registered. */
class OperatorSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureOperatorTestLibraries(); }
};

} // namespace operatorTestSupport
