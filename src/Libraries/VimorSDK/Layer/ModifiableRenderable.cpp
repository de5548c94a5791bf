// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/ModifiableRenderable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"

namespace vimor
{
// Draws a texture, or a group of child renderables turned into one, through modifiers, opacity and
// a blending mode. The group's render either passes the call straight to its children or takes the
// first output of the off-screen cache and hands it to drawModifiedTexture. That cache exists only
// between preload and unload, so the off-screen path draws nothing outside them. The editing rules
// and the validity check follow the same pass-through test as render.
void ModifiableRenderable::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"opacity\"");
    c.attribute ("secondValue", "\"blendingMode\"");
}

void ModifiableRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ModifiableRenderable::modifiers, "OwnedVector(LayerModifier)", "modifiers", { { "showAtBottom", "True" } });
    c.variable (&ModifiableRenderable::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&ModifiableRenderable::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

ModifiableRenderable::ModifiableRenderable()
{
    qel::parentDeclaredMembers (*this);
}

void ModifiableRenderable::drawModifiedTexture (GraphicsRenderer& renderer, const LayerModifierInput& input)
{
    // Leaving on a null result comes before the blending mode is pushed, so push and pop stay
    // paired.
    Texture* out = LayerModifier::apply (modifiers, input);
    if (out == nullptr)
        return;
    if (renderer.areHelpersDisplayed())
    {
        // The helpers texture wraps the chain's result, then gathers helpers from the input
        // texture and from the modifiers, and is drawn in place of the result.
        helpersTexture.setTexture (out, false);
        if (input.texture != nullptr)
            helpersTexture.helper (*input.texture);
        LayerModifier::collectHelpers (modifiers, helpersTexture);
        out = &helpersTexture;
    }
    renderer.pushBlendingMode ((BlendingMode::Value) blendingMode.getValue());
    renderer.renderTexture (out, (float) opacity.getValue());
    renderer.popBlendingMode();
}

// Looks at the animations of every animation bank and at the optional mainAnimation, and declares
// each launch mode it reads as a dependency, so that the answer can be refreshed when one changes.
bool ModifiableRenderable::isLaunchedByIntensity (qel::VariableDependenciesDeclarator& declarator) const
{
    const auto launchedByIntensity = [&declarator] (Animation* animation) {
        if (animation == nullptr)
            return false;
        auto& mode = animation->getPlayParameters().launchMode;
        declarator.declareDependency (&mode);
        return mode.getValue() == AnimationLaunchMode::restartWithIntensity || mode.getValue() == AnimationLaunchMode::playWithIntensity;
    };
    declarator.declareDependency (const_cast<ToolVector*> (&tools));
    bool launched = false;
    // The call stands left of the "or" on purpose: with launched first, short-circuiting would
    // skip the remaining animations once one matched, and their launch modes would not be declared
    // as dependencies.
    for (auto* tool : collectToolsOfClass (qel::classOf<AnimationBank>()))
        for (auto* element : static_cast<AnimationBank*> (tool)->animations.getElements())
            launched = launchedByIntensity (dynamic_cast<Animation*> (element)) || launched;
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (findVariable ("mainAnimation")))
        launched = launchedByIntensity (dynamic_cast<Animation*> (pointer->get())) || launched;
    return launched;
}

bool ModifiableRenderable::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! Renderable::isVariableEditable (variable, declarator))
        return false;
    if (variable != &modifiers && variable != &opacity)
        return true;
    declarator.declareDependency (const_cast<BlendingMode*> (&blendingMode));
    const bool passThrough = blendingMode.getValue() == BlendingMode::passThrough;
    if (variable == &modifiers)
        return ! passThrough;
    // Computed before the return, so its dependencies are declared even when the blending mode
    // alone would settle the answer.
    const bool launched = isLaunchedByIntensity (declarator);
    return ! passThrough || launched;
}

//==============================================================================
void RenderableModifiableRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("blendingMode", "default", "\"passThrough\"");
    c.variableAttribute ("blendingMode", "enablePassThrough", "True");
}

RenderableModifiableRenderable::RenderableModifiableRenderable()
{
    // The base class initialises the mode to normal, so it is set here to agree with the default
    // declared above.
    blendingMode.setValue (BlendingMode::passThrough);
}

RenderableModifiableRenderable::~RenderableModifiableRenderable() = default;

void RenderableModifiableRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // A null rasterizer, or one that is not a VideoRasterizer, gives null here and leads to the
    // straight path below.
    auto* rasterizer = dynamic_cast<VideoRasterizer*> (interpreter.getVideoRasterizer());
    // In the straight path the children draw themselves with the caller's interpreter, and this
    // object's modifiers, opacity and blending mode are not applied.
    if (blendingMode.getValue() == BlendingMode::passThrough || ! interpreter.drawsSingleLayers() || rasterizer == nullptr)
    {
        if (auto* children = getRenderables())
            children->render (renderer, interpreter);
        return;
    }
    if (cache == nullptr)
        return;
    auto& offScreen = cache->renderRasterizer (*rasterizer, true);
    auto& outputs = offScreen.getOutputs();
    if (outputs.empty() || outputs.front() == nullptr)
        return;
    auto& depth = offScreen.getPublishedDepthMap();
    LayerModifierInput input;
    input.texture = outputs.front().get();
    // The depth map is passed on only when it has a pixel buffer behind it; otherwise the
    // modifiers get null.
    input.depthMap = depth.sampler.getPixelBuffer() != nullptr ? &depth : nullptr;
    input.canvas = rasterizer;
    drawModifiedTexture (renderer, input);
}

bool RenderableModifiableRenderable::writesDepth()
{
    auto* children = getRenderables();
    return children != nullptr && children->writesDepth();
}

// Calls getRenderables, which is pure virtual here, so this cannot run from this class's
// constructor; preload calls it once the object is complete. Calling it again replaces the
// previous cache.
void RenderableModifiableRenderable::createCache()
{
    cache = std::make_unique<VideoRasterizerCache> (getGraphicsContext(), getRenderables());
    cache->setGraphicsContext (getGraphicsContext(), this);
}

void RenderableModifiableRenderable::destroyCache()
{
    cache.reset();
}

bool RenderableModifiableRenderable::preload()
{
    createCache();
    return true;
}

void RenderableModifiableRenderable::unload()
{
    destroyCache();
}

bool RenderableModifiableRenderable::checkValidity (qel::SuccessStatus& result)
{
    // Only modifiers that have an effect raise the warning, and the inherited check runs only when
    // it is not raised.
    if (blendingMode.getValue() == BlendingMode::passThrough && LayerModifier::hasEffectiveModifier (modifiers))
    {
        result.setWarning ("Modifiers are ignored with pass-through blending");
        return false;
    }
    return ModifiableRenderable::checkValidity (result);
}

} // namespace vimor
