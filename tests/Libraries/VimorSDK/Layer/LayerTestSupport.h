// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The layer component over the graphics component, with test placements, modifiers, scene
// targets and a canvas provider standing for the classes of later components.
#pragma once

#include "../Graphics/Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalImageLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <juce_graphics/juce_graphics.h>

namespace layertest
{
/** A placement that scales by scale and then moves by offset, in the unit square; counts its
    transform updates. */
class OffsetPlacement : public vimor::Placement2d
{
    QEL_OBJECT (OffsetPlacement, vimor::Placement2d)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&OffsetPlacement::offsetX, "Real", "offsetX");
        c.variable (&OffsetPlacement::offsetY, "Real", "offsetY");
        c.variable (&OffsetPlacement::scale, "Real", "scale");
    }
    OffsetPlacement()
    {
        offsetX.setParent (this);
        offsetY.setParent (this);
        scale.setParent (this);
    }

    void setFromMatrix (const glm::mat4& m) override
    {
        scale.setValue (m[0][0]);
        offsetX.setValue (m[3][0]);
        offsetY.setValue (m[3][1]);
    }
    void updateTransform (vimor::Transform2d& transform) override
    {
        ++updates;
        const auto s = (float) scale.getValue();
        glm::mat3 m (s, 0.0f, 0.0f, 0.0f, s, 0.0f, (float) offsetX.getValue(), (float) offsetY.getValue(), 1.0f);
        static_cast<vimor::Homogeneous2dTransform&> (transform).matrix.setMatrix (m);
    }
    qel::Class* getTransformClass() const override { return qel::classOf<vimor::Homogeneous2dTransform>(); }

    qel::Real offsetX { 0.0 }, offsetY { 0.0 }, scale { 1.0 };
    int updates = 0;
};

/** A modifier whose output is a fixed node (null when none); it records the parent-input texture
    it saw. */
class FixedModifier : public vimor::LayerModifier
{
    QEL_OBJECT (FixedModifier, vimor::LayerModifier)

public:
    FixedModifier() = default;
    vimor::Texture* modify (const vimor::LayerModifierInput& input) override
    {
        seenInput = input.texture;
        seenParentInput = vimor::RenderContextGlobalsScope::getCurrent().parentInputTexture;
        return output;
    }
    vimor::Texture* output = nullptr;
    vimor::Texture* seenInput = nullptr;
    vimor::Texture* seenParentInput = nullptr;
};

/** A composition stand-in, registered as "Compo" over the real one: a generator with a fixed
    resolution and gamma whose renderables are drawn when it is expanded; it counts the requests
    for its texture. */
class TestCompo : public vimor::LayerGenerator
{
    QEL_OBJECT (TestCompo, vimor::LayerGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestCompo::renderables, "OwnedVector(Renderable)", "renderables"); }
    TestCompo() { renderables.setParent (this); }
    glm::vec2 getSize() const override { return size; }
    glm::vec2 getResolution() const override { return resolution; }
    vimor::Texture* getRawTexture() override
    {
        ++textureRequests;
        return nullptr;
    }
    const graphics::GammaValue* getGammaValue() const override { return &compoGamma; }

    qel::OwnedVector<vimor::Renderable> renderables;
    glm::vec2 size { 0.0f, 0.0f }, resolution { 1920.0f, 1080.0f };
    graphics::GammaValue compoGamma { 2.2 };
    int textureRequests = 0;
};

/** A scene stand-in, registered as "Scene" while no real one is. */
class TestScene : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestScene, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestScene::renderables, "OwnedVector(Renderable)", "renderables"); }
    TestScene() { renderables.setParent (this); }
    qel::OwnedVector<vimor::Renderable> renderables;
};

/** A renderable that appends its label to a log when drawn. */
class LoggingRenderable : public vimor::Renderable
{
    QEL_OBJECT (LoggingRenderable, vimor::Renderable)

public:
    LoggingRenderable() = default;
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter&) override { log().add (label.getValue()); }
    static juce::StringArray& log()
    {
        static juce::StringArray drawn;
        return drawn;
    }
};

/** An effect that logs its label and side when drawn. */
class LoggingEffect : public vimor::LayerRendererEffect
{
    QEL_OBJECT (LoggingEffect, vimor::LayerRendererEffect)

public:
    LoggingEffect() = default;
    void renderEffect (vimor::GraphicsRenderer&, vimor::Texture*, bool inFront, const glm::mat4&) override
    {
        LoggingRenderable::log().add (label.getValue() + (inFront ? " front" : " behind"));
    }
};

/** A mask of a uniform value, ready or not, with a bounding box when given one; counts its
    draws. */
class TestMask : public vimor::Mask
{
    QEL_OBJECT (TestMask, vimor::Mask)

public:
    TestMask() = default;
    bool isReady() override { return ready; }
    void renderMask (vimor::GraphicsRenderer& renderer, const vimor::LayerModifierInput& input) override
    {
        ++draws;
        drawnWith = vimor::MaskBlendingMode::toBlendingMode (blendingMode.getValue());
        vimor::Mask::renderMask (renderer, input);
    }
    int draws = 0;
    vimor::BlendingMode::Value drawnWith = vimor::BlendingMode::passThrough;
    vimor::Texture* getMaskTexture (const vimor::LayerModifierInput&) override { return &texture; }
    bool hasBoundingBox() override { return ! box.isEmpty(); }
    vimor::BoundingBox3d getBoundingBox() override { return vimor::BoundingBox3d (box); }

    vimor::UniformTexture texture;
    bool ready = true;
    vimor::BoundingBox2d box;
};

/** Stands for the mask modifier of the effects plugin, whose masks bound its generator. */
class TestMaskLayerModifier : public FixedModifier
{
    QEL_OBJECT (TestMaskLayerModifier, FixedModifier)

public:
    TestMaskLayerModifier() = default;
};

/** A camera that renders several views. */
class MultiViewCamera : public vimor::Camera
{
    QEL_OBJECT (MultiViewCamera, vimor::Camera)

public:
    MultiViewCamera() = default;
    bool isSingleView() override { return false; }
};

/** A toolkit generator that fills its image with one colour and counts its drawings. */
class CountingJuceGenerator : public vimor::JuceBasedLayerGenerator
{
    QEL_OBJECT (CountingJuceGenerator, vimor::JuceBasedLayerGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CountingJuceGenerator::shade, "Real", "shade"); }
    CountingJuceGenerator() { shade.setParent (this); }
    std::int64_t computeContentHash() override { return hash; }
    void draw (juce::Graphics& g, glm::vec2 size) override
    {
        ++draws;
        lastSize = size;
        g.fillAll (juce::Colours::red);
    }
    qel::Real shade { 0.0 };
    std::int64_t hash = 7;
    int draws = 0;
    glm::vec2 lastSize { 0.0f, 0.0f };
};

/** An external-resolution generator whose source is a uniform texture. */
class TestExternalGenerator : public vimor::ExternalResolutionLayerGenerator
{
    QEL_OBJECT (TestExternalGenerator, vimor::ExternalResolutionLayerGenerator)

public:
    TestExternalGenerator() = default;
    vimor::Texture* getExternalTexture() override { return &source; }
    vimor::UniformTexture source;
};

/** An image generator whose image is a uniform texture. */
class TestImageGenerator : public vimor::ExternalImageLayerGenerator
{
    QEL_OBJECT (TestImageGenerator, vimor::ExternalImageLayerGenerator)

public:
    TestImageGenerator() = default;
    vimor::Texture* getExternalTexture() override { return &source; }
    vimor::UniformTexture source;
};

/** A scene target with a fixed gamma. */
class TestSceneTarget : public vimor::Element, public vimor::SceneTarget
{
    QEL_OBJECT (TestSceneTarget, vimor::Element)

public:
    TestSceneTarget() = default;
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return { 800.0f, 600.0f }; }
    juce::String& getTargetName (juce::String& out) override { return out = getFriendlyName(); }
    const graphics::GammaValue& getRenderingGamma() override { return gamma; }
    bool isTargetOf (vimor::Element* element) override { return element == owner; }
    void collectTargetedElements (std::set<vimor::Element*>&) override {}
    bool renderInto (vimor::GraphicsRenderer&, vimor::Element*, vimor::SingleLayerRenderer&, vimor::Texture*, double, vimor::DepthMap*) override
    {
        ++renders;
        return true;
    }
    graphics::GammaValue gamma { 2.2 };
    vimor::Element* owner = nullptr;
    int renders = 0;
};

/** A composition stand-in whose canvas is the generator held in its "rasterizer" slot. */
class SlotCompo : public TestCompo
{
    QEL_OBJECT (SlotCompo, TestCompo)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&SlotCompo::rasterizer, "OwnedPointer(LayerGenerator)", "rasterizer"); }
    SlotCompo() { rasterizer.setParent (this); }
    qel::OwnedPointer<vimor::LayerGenerator> rasterizer;
};

class LayerTestLibrary : public qel::Library
{
public:
    LayerTestLibrary()
    {
        qel::declareClass<OffsetPlacement> (*this, "OffsetPlacement", "Placement2d");
        qel::declareClass<FixedModifier> (*this, "FixedModifier", "LayerModifier");
        qel::declareClass<TestMask> (*this, "TestMask", "Mask");
        qel::declareClass<TestMaskLayerModifier> (*this, "MaskLayerModifier", "FixedModifier");
        qel::declareClass<MultiViewCamera> (*this, "MultiViewCamera", "Camera");
        qel::declareClass<TestExternalGenerator> (*this, "TestExternalGenerator", "ExternalResolutionLayerGenerator");
        qel::declareClass<TestImageGenerator> (*this, "TestImageGenerator", "ExternalImageLayerGenerator");
        qel::declareClass<LoggingRenderable> (*this, "LoggingRenderable", "Renderable");
        qel::declareClass<LoggingEffect> (*this, "LoggingEffect", "LayerRendererEffect");
        qel::declareClass<CountingJuceGenerator> (*this, "CountingJuceGenerator", "JuceBasedLayerGenerator");
        // Shadows the real composition while these classes are loaded.
        qel::declareClass<TestCompo> (*this, "Compo", "LayerGenerator");
        if (qel::findClassByName ("Scene") == nullptr)
            qel::declareClass<TestScene> (*this, "Scene", "AnnotatedElement");
        qel::declareClass<TestSceneTarget> (*this, "TestSceneTarget", "Element");
        qel::declareClass<SlotCompo> (*this, "SlotCompo", "Compo");
    }
    ~LayerTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "LayerTests"; }
};

/** The SDK tests' own "Compo" (a plain canvas) steps aside for the layer tests' generator one
    while the layer component is loaded. */
inline qel::Library* sdkTestClassesLibrary()
{
    return qel::getTopLevelLibrary().findChildLibrary ("SdkTestClasses");
}

/** The renderer libraries, then the layer component under "VimorSDK" and the test classes. */
inline void ensureLayerLibrary()
{
    renderertest::ensureRendererLibrary();
    if (auto* own = sdkTestClassesLibrary(); own != nullptr && qel::findClassByName ("Compo") == qel::classOf<vimortest::TestCompo>())
        own->removeClass (qel::classOf<vimortest::TestCompo>());
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Layer") == nullptr)
    {
        auto* layer = new vimor::VimorSDKLayerLibrary();
        sdk->addChildLibrary (layer);
        layer->initialize();
    }
    if (sdk->findChildLibrary ("LayerTests") == nullptr)
    {
        auto* tests = new LayerTestLibrary();
        sdk->addChildLibrary (tests);
        tests->initialize();
    }
}

/** Removes the test classes, the layer component and the graphics component again. */
inline void unloadLayerLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
    {
        sdk->removeChildLibrary ("LayerTests");
        sdk->removeChildLibrary ("Layer");
    }
    if (auto* own = sdkTestClassesLibrary(); own != nullptr && qel::findClassByName ("Compo") == nullptr)
    {
        qel::declareClass<vimortest::TestCompo> (*own, "Compo", "TestCanvas");
        qel::classOf<vimortest::TestCompo>()->initialize();
    }
    renderertest::unloadGraphicsLibrary();
}

/** A test whose suite loads the layer component. */
class LayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureLayerLibrary(); }
    static void TearDownTestSuite() { unloadLayerLibrary(); }
};

/** A new counted object of the class named name, held by the caller. */
template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

} // namespace layertest
