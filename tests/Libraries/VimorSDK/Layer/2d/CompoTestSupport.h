// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The real composition with the element and engine classes, a uniform-colour generator, a
// placement that scales and moves, and a camera that recommends an aspect ratio.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../../Graphics/Renderer/RendererTestSupport.h"

#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/GroupRenderable.h"
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

namespace compoTestSupport
{
/** A generator of one colour at its inherited resolution. */
class UniformColorTestGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (UniformColorTestGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&UniformColorTestGenerator::color, "ColorWithAlpha", "color", { { "default", "{red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0}" } });
    }
    UniformColorTestGenerator() { color.setParent (this); }
    vimor::Texture* getRawTexture() override
    {
        ++requests;
        const auto rgba = color.getRgba();
        texture.color.setRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
        return &texture;
    }
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 1.0 };
    vimor::UniformTexture texture;
    int requests = 0;
};

/** Scales by scale about the top-left corner, then moves by (offsetX, offsetY), in the unit square. */
class ScaleOffsetPlacement : public vimor::Placement2d
{
    QEL_OBJECT (ScaleOffsetPlacement, vimor::Placement2d)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ScaleOffsetPlacement::offsetX, "Real", "offsetX");
        c.variable (&ScaleOffsetPlacement::offsetY, "Real", "offsetY");
        c.variable (&ScaleOffsetPlacement::scale, "Real", "scale", { { "default", "1.0" } });
    }
    ScaleOffsetPlacement()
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
        const auto s = (float) scale.getValue();
        glm::mat3 m (s, 0.0f, 0.0f, 0.0f, s, 0.0f, (float) offsetX.getValue(), (float) offsetY.getValue(), 1.0f);
        static_cast<vimor::Homogeneous2dTransform&> (transform).matrix.setMatrix (m);
    }
    qel::Class* getTransformClass() const override { return qel::classOf<vimor::Homogeneous2dTransform>(); }
    void renderHelpers (vimor::GraphicsRenderer&, bool active) override { helperDraws.push_back (active); }

    qel::Real offsetX { 0.0 }, offsetY { 0.0 }, scale { 1.0 };
    /** The active flag of each helper draw. */
    std::vector<bool> helperDraws;
};

/** A camera that recommends an aspect ratio and can say it is not affine. */
class RecommendingCamera : public vimor::Camera
{
    QEL_OBJECT (RecommendingCamera, vimor::Camera)

public:
    RecommendingCamera() = default;
    bool isAffine() override { return affine; }
    bool getFrustumInfo (qel::Rational& ratio) override
    {
        if (recommended.x == 0)
            return false;
        ratio.setValue (recommended.x, recommended.y);
        return true;
    }
    bool affine = true;
    glm::ivec2 recommended { 0, 1 };
};

/** A frustum standing for the automatic-resolution one of the 3D scene model. */
class AutoResolutionTestFrustum : public vimor::Frustum
{
    QEL_OBJECT (AutoResolutionTestFrustum, vimor::Frustum)

public:
    AutoResolutionTestFrustum() = default;
};

/** Stands for a content map of the pipeline: a composition that can be rendered every frame. */
class PrepassContentMap : public vimor::Compo
{
    QEL_OBJECT (PrepassContentMap, vimor::Compo)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PrepassContentMap::prepassRendering, "Boolean", "prepassRendering"); }
    PrepassContentMap() { prepassRendering.setParent (this); }
    qel::Boolean prepassRendering { false };
};

/** Stands for a project set-up: elements of the pipeline live below it. */
class PipelineSetup : public vimor::Element
{
    QEL_OBJECT (PipelineSetup, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PipelineSetup::contents, "OwnedVector(Element)", "contents"); }
    PipelineSetup() { contents.setParent (this); }
    qel::OwnedVector<vimor::Element> contents;
};

/** A renderable that says it writes depth and draws nothing. */
class DepthWritingRenderable : public vimor::Renderable
{
    QEL_OBJECT (DepthWritingRenderable, vimor::Renderable)

public:
    DepthWritingRenderable() = default;
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter&) override {}
    bool writesDepth() override { return true; }
};

/** Holds a composition read as data: its variable declares ignoreGamma. */
class DataMapHolder : public vimor::Element
{
    QEL_OBJECT (DataMapHolder, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&DataMapHolder::dataMap, "OwnedPointer(LayerGenerator)", "dataMap", { { "ignoreGamma", "True" } });
        c.variable (&DataMapHolder::colourMap, "OwnedPointer(LayerGenerator)", "colourMap");
    }
    DataMapHolder()
    {
        dataMap.setParent (this);
        colourMap.setParent (this);
    }
    qel::OwnedPointer<vimor::LayerGenerator> dataMap, colourMap;
};

class CompoTestLibrary : public qel::Library
{
public:
    CompoTestLibrary()
    {
        qel::declareClass<UniformColorTestGenerator> (*this, "UniformColorTestGenerator", "ConfigurableResolutionLayerGenerator");
        qel::declareClass<ScaleOffsetPlacement> (*this, "ScaleOffsetPlacement", "Placement2d");
        qel::declareClass<RecommendingCamera> (*this, "RecommendingCamera", "Camera");
        qel::declareClass<DataMapHolder> (*this, "DataMapHolder", "Element");
        qel::declareClass<DepthWritingRenderable> (*this, "DepthWritingRenderable", "Renderable");
        if (qel::findClassByName ("AutoResolutionFrustum") == nullptr)
            qel::declareClass<AutoResolutionTestFrustum> (*this, "AutoResolutionFrustum", "Frustum");
        // Not over the layer tests' composition stand-in, which goes before this library.
        if (qel::findClassByName ("ContentMap") == nullptr && qel::findClassByName ("Compo") == qel::classOf<vimor::Compo>())
            qel::declareClass<PrepassContentMap> (*this, "ContentMap", "Compo");
        if (qel::findClassByName ("Setup") == nullptr)
            qel::declareClass<PipelineSetup> (*this, "Setup", "Element");
    }
    ~CompoTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "CompoTests"; }
};

/** The element and engine classes, the renderer and layer components, and the test classes. */
inline void ensureCompoLibraries()
{
    elementTestSupport::ensureElementClasses();
    renderertest::ensureRendererLibrary();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("CompoTests") == nullptr)
    {
        auto* tests = new CompoTestLibrary();
        sdk->addChildLibrary (tests);
        tests->initialize();
    }
}

/** Removes the test classes and the layer and graphics components. */
inline void unloadCompoLibraries()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
    {
        sdk->removeChildLibrary ("CompoTests");
        sdk->removeChildLibrary ("Layer");
    }
    renderertest::unloadGraphicsLibrary();
}

/** A new object of the class named name, held by the caller. */
template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** A layer of a uniform-colour generator with a scale-and-offset placement. */
inline vimor::Layer* makeColorLayer (glm::vec4 colour, float scale = 1.0f, float x = 0.0f, float y = 0.0f)
{
    auto* generator = make<UniformColorTestGenerator> ("UniformColorTestGenerator");
    generator->color.setRGBA (colour.r, colour.g, colour.b, colour.a);
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<ScaleOffsetPlacement>());
    auto* placement = static_cast<ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get());
    placement->scale.setValue (scale);
    placement->offsetX.setValue (x);
    placement->offsetY.setValue (y);
    return layer;
}

/** A loose engine whose frames the test steps; elements bound to it read its frame number. */
struct FrameEngine
{
    FrameEngine() : engine (static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr))) { engine->addReference(); }
    ~FrameEngine() { engine->releaseReference(); }
    FrameEngine (const FrameEngine&) = delete;
    FrameEngine& operator= (const FrameEngine&) = delete;

    /** The next frame. */
    void next()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
    }
    vimor::FrameInformation& frame() { return engine->renderingContext.frameInformation; }

    vimor::Engine* engine;
};

} // namespace compoTestSupport
