// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D scene tests' classes: a flat-colour node renderer, a triangles generator, a recording
// node modifier and a renderer that records the state pushed on it.
#pragma once

#include "../../Tool/Animation/AnimationTestSupport.h"
#include "Layer3dTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/LightedPBRSurfaceFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

#include <vector>

namespace scenetest
{
/** Draws triangles on both sides in one colour; records the opacity it was prepared with. */
class FlatNodeRenderer : public vimor::NodeRenderer
{
    QEL_OBJECT (FlatNodeRenderer, vimor::NodeRenderer)

public:
    FlatNodeRenderer() { fallback.setParent (this); }
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("geometryRequirement", "\"triangles\""); }
    vimor::FragmentColorShader* prepareFragmentShader (vimor::GraphicsRenderer& renderer, vimor::Geometry&, double opacity) override
    {
        preparedOpacities.push_back (opacity);
        if (refuse)
            return nullptr;
        if (auto* resources = renderer.getStandardResources())
            return resources->getUniformColorizer ({ 1.0f, 1.0f, 1.0f, 1.0f });
        return &fallback;
    }
    void renderGeometry (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter, vimor::Geometry& geometry, vimor::FragmentColorShader* shader) override
    {
        ++draws;
        drawnGeometry = &geometry;
        interpreter.renderTriangles (renderer, geometry, shader, nullptr, vimor::SurfaceSide::both);
    }

    std::vector<double> preparedOpacities;
    vimor::Geometry* drawnGeometry = nullptr;
    int draws = 0;
    bool refuse = false;

    /** The shader of draws without standard resources: it has lights. */
    vimor::GenericPBRSurfaceFragmentColorShader fallback;
};

/** Answers a triangles geometry it owns. */
class TrianglesGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (TrianglesGenerator, vimor::NodeGenerator)

public:
    TrianglesGenerator()
    {
        triangles.properties = { vimor::GeometryProperty::triangles };
        triangles.setParent (this);
    }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return &triangles; }
    using vimor::NodeGenerator::getGeometry;

    vimor::DummyGeometry triangles;
};

/** Records the geometry and, for a transform decorator, the matrix it received; passes it on.
    Counts the decorators it saw. */
class RecordingModifier : public vimor::NodeModifier
{
    QEL_OBJECT (RecordingModifier, vimor::NodeModifier)

public:
    vimor::Geometry* modify (vimor::GraphicsRenderer&, vimor::Geometry& geometry, vimor::VertexMask*) override
    {
        ++calls;
        seen = &geometry;
        if (auto* decorator = dynamic_cast<vimor::HomogeneousTransformGeometry*> (&geometry))
            seenMatrix = decorator->localMatrix.getMatrix();
        return refuse ? nullptr : &geometry;
    }
    vimor::Geometry* seen = nullptr;
    glm::mat4 seenMatrix { 0.0f };
    int calls = 0;
    bool refuse = false;
};

/** A renderer without GL that keeps a model stack and records the state pushed on it. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    RecordingRenderer() { models.push_back (glm::mat4 (1.0f)); }
    glm::mat4 getModelMatrix() override { return models.back(); }
    void pushModelMatrix (const glm::mat4& m) override { models.push_back (models.back() * m); }
    void popModelMatrix() override { models.pop_back(); }
    void pushBlendingMode (vimor::BlendingMode::Value mode) override { log.add ("blend " + vimor::BlendingMode::getValueName (mode)); }
    void popBlendingMode() override { log.add ("pop blend"); }
    void pushDepthState (bool test, bool write) override { log.add (juce::String ("depth ") + (test ? "test" : "-") + " " + (write ? "write" : "-")); }
    void popDepthState() override { log.add ("pop depth"); }
    void pushFragmentModifier (vimor::FragmentModifier* m) override
    {
        auto* threshold = m != nullptr ? dynamic_cast<qel::Percentage*> (m->findVariable ("threshold")) : nullptr;
        log.add ("fragment " + (threshold != nullptr ? juce::String (threshold->getValue()) : m->getClassName()));
    }
    void popFragmentModifier() override { log.add ("pop fragment"); }
    void flipFrontFace() override { log.add ("flip"); }
    void getLights (bool, std::vector<vimor::LightShader*>& out) override { out.clear(); }
    vimor::GraphicsStandardResources* getStandardResources() override { return nullptr; }
    bool areHelpersDisplayed() override { return displaysHelpers; }
    void helper (qel::Object* object) override
    {
        if (displaysHelpers) // as a host records nothing while helpers are not displayed
            helpers.push_back (object);
    }

    std::vector<glm::mat4> models;
    juce::StringArray log;
    /** What areHelpersDisplayed answers; false as for any renderer without helper pass. */
    bool displaysHelpers = false;
    /** The objects registered as helpers while they are displayed, in order. */
    std::vector<qel::Object*> helpers;
};

/** A pass that draws 3D layers (recording nothing) and counts triangle draws. */
class CountingInterpreter : public vimor::Pure3dLayerInterpreter
{
public:
    explicit CountingInterpreter (bool depthOnly) : Pure3dLayerInterpreter (depthOnly, true) {}
    bool renderGeometry (vimor::GraphicsRenderer&, vimor::Geometry&, vimor::GeometryProperty::Value, vimor::FragmentColorShader*, graphics::GeometryShader*,
                         vimor::SurfaceSide::Value) const override
    {
        ++draws;
        return true;
    }
    mutable int draws = 0;
};

class SceneTestLibrary : public qel::Library
{
public:
    SceneTestLibrary()
    {
        qel::declareClass<FlatNodeRenderer> (*this, "FlatNodeRenderer", "NodeRenderer");
        qel::declareClass<TrianglesGenerator> (*this, "TrianglesGenerator", "NodeGenerator");
        qel::declareClass<RecordingModifier> (*this, "RecordingModifier", "NodeModifier");
    }
    ~SceneTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SceneTests"; }
};

/** The tool component (material banks are tools), the layer component and these classes. */
inline void ensureSceneLibrary()
{
    animationTestSupport::ensureAnimationClasses();
    // A layer component declared before the tool component has material banks without a base.
    if (auto* bank = qel::findClassByName ("MaterialBank"); bank != nullptr && ! bank->inheritsFrom (qel::findClassByName ("Bank")))
        layertest::unloadLayerLibrary();
    layertest::ensureLayerLibrary();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("SceneTests") == nullptr)
    {
        auto* tests = new SceneTestLibrary();
        sdk->addChildLibrary (tests);
        tests->initialize();
    }
}

/** Removes them again, the tool component too: left loaded, its classes would hold the names of
    the element tests' stand-ins in the suites after. */
inline void unloadSceneLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("SceneTests");
    layertest::unloadLayerLibrary();
    animationTestSupport::removeAnimationClasses();
}

/** A new counted object of the class named name. */
template <class T>
T* make (const char* name)
{
    return layertest::make<T> (name);
}

} // namespace scenetest
