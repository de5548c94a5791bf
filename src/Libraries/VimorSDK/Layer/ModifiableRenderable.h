// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <memory>

namespace vimor
{
class VideoRasterizerCache;

/**
    A renderable that draws a texture through a chain of layer modifiers, with an opacity and a
    blending mode, as a 2D layer does.

    @code
    vimor::LayerModifierInput input { texture, nullptr, &canvas };
    renderable.drawModifiedTexture (renderer, input);   // modifiers, blending mode, opacity
    @endcode
*/
class ModifiableRenderable : public Renderable
{
    QEL_OBJECT (ModifiableRenderable, Renderable)

public:
    /** Declares mainValue "opacity" and secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares modifiers, opacity and blendingMode. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No modifiers, opacity 1, blending "normal". */
    ModifiableRenderable();

    /** Runs the active modifiers over input and draws the result with the blending mode and the
        opacity (through the helpers texture when the renderer shows helpers); nothing when the
        chain gives no texture. */
    void drawModifiedTexture (GraphicsRenderer& renderer, const LayerModifierInput& input);

    /** modifiers only without pass-through; opacity without pass-through or while an animation
        of the renderable is launched by intensity; then the element's rule. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Applied to the drawn texture, in order. */
    qel::OwnedVector<LayerModifier> modifiers;
    /** The opacity of the draw. */
    qel::Percentage opacity { 1.0 };
    /** How the texture is blended onto the target. */
    BlendingMode blendingMode { BlendingMode::normal };

private:
    HelpersTexture helpersTexture;

    bool isLaunchedByIntensity (qel::VariableDependenciesDeclarator& declarator) const;
};

/**
    A modifiable renderable made of other renderables (a scene, a 3D group). With "passThrough"
    (the default) the children are drawn straight into the target; with another blending mode
    they are rendered off screen for the pass's rasterizer, through the cache it holds from
    preload to unload, and the texture goes through the modifiers onto the target.
*/
class RenderableModifiableRenderable : public ModifiableRenderable
{
    QEL_OBJECT (RenderableModifiableRenderable, ModifiableRenderable)

public:
    /** Gives blendingMode the default "passThrough" and enablePassThrough. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Blending "passThrough", no cache. */
    RenderableModifiableRenderable();
    /** Releases the cache. */
    ~RenderableModifiableRenderable() override;

    /** The renderable that draws the children. */
    virtual Renderable* getRenderables() = 0;

    /** Straight for "passThrough", a pass without single layers or without rasterizer; else off
        screen through the cache (nothing before preload), modified and blended. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The children's answer. */
    bool writesDepth() override;
    /** Creates the cache over getRenderables; true. */
    bool preload() override;
    /** Destroys the cache. */
    void unload() override;
    /** "Modifiers are ignored with pass-through blending" (warning, false) when an active
        modifier acts while the mode is pass-through; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The off-screen cache, null outside preload–unload. */
    VideoRasterizerCache* getCache() const noexcept { return cache.get(); }

protected:
    /** Creates the cache over getRenderables from the element's graphics context. */
    void createCache();
    /** Destroys the cache. */
    void destroyCache();

private:
    std::unique_ptr<VideoRasterizerCache> cache;
};

} // namespace vimor
