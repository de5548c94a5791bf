// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Connects layer modifiers to the texture nodes that do their work. Each modify computes no pixels
// itself: it points a node or shader object at the input, the mask and the effect, then returns
// that object as the output. ModifiedTextureLayerModifier first passes its input through
// getInputTexture, which may render it into a frame buffer. That buffer follows the modifier's
// life: preload prepares it, childChanged makes or releases it when preRasterize changes, and
// unload releases it.
ColorLayerModifier::ColorLayerModifier() = default;

ColorLayerModifier::~ColorLayerModifier()
{
    colorTexture.colorModifier.set (nullptr, false);
}

Texture* ColorLayerModifier::modify (const LayerModifierInput& input)
{
    // A null input is stored like any other, which replaces the texture of the previous call.
    colorTexture.inputTexture.set (input.texture, true);
    colorTexture.maskTexture.set (getMaskTexture (input), true);
    colorTexture.colorModifier.set (getShader(), true);
    // The node is a member, so the result lives no longer than this modifier, and the next call
    // points the same node elsewhere.
    return &colorTexture;
}

//==============================================================================
void PositionLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionLayerModifier::wrapModes, "FrameWrapModes", "wrapModes",
                { { "default", "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}" }, { "advanced", "True" } });
}

PositionLayerModifier::PositionLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

PositionLayerModifier::~PositionLayerModifier()
{
    positionTexture.transform.set (nullptr, false);
}

Texture* PositionLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr)
        return nullptr;
    auto* transform = getTransform();
    if (transform == nullptr)
        return nullptr;
    // The variable is found by name, so a transform without it, or with one that is not a Real, is
    // left alone. Without a canvas the ratio keeps its last value.
    if (auto* ratio = dynamic_cast<qel::Real*> (transform->findVariable ("displayAspectRatio")); ratio != nullptr && input.canvas != nullptr)
        ratio->setValue (input.canvas->getAspectRatio(), true);

    positionTexture.inputTexture.set (input.texture, true);
    positionTexture.maskTexture.set (getMaskTexture (input), true);
    positionTexture.transform.set (transform, true);
    auto& target = positionTexture.wrapModes;
    // The link state is copied before the sides, so the four values below are written under the
    // same state as in wrapModes.
    if (target.link.getValue() != wrapModes.link.getValue())
        target.link.setValue (wrapModes.link.getValue());
    target.top.setValue (wrapModes.top.getValue());
    target.bottom.setValue (wrapModes.bottom.getValue());
    target.left.setValue (wrapModes.left.getValue());
    target.right.setValue (wrapModes.right.getValue());
    return &positionTexture;
}

// Since nothing is created here, modify returns null until the shader object exists.
qel::Object* ShaderPositionLayerModifier::getTransform()
{
    return getExistingShader();
}

//==============================================================================
void PreRasterizableLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PreRasterizableLayerModifier::autoPreRasterize, "Boolean", "autoPreRasterize", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&PreRasterizableLayerModifier::preRasterize, "Boolean", "preRasterize", { { "advanced", "True" } });
    c.variable (&PreRasterizableLayerModifier::preRasterizeQuality, "RenderingParameters", "preRasterizeQuality");
}

PreRasterizableLayerModifier::PreRasterizableLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

Texture* PreRasterizableLayerModifier::getInputTexture (const LayerModifierInput& input)
{
    auto* texture = input.texture;
    if (texture == nullptr)
        return nullptr;
    if (autoPreRasterize.getValue())
    {
        // The comparison is strict: a cost of 6.0 keeps the direct lookup, 6.5 asks for
        // pre-rendering.
        const bool wanted = texture->getLookupCost() > 6.0;
        if (wanted != preRasterize.getValue())
        {
            // Has to stay in scope around the write below, which is an automatic choice and not a
            // user's edit.
            qel::VolatileTransactionBuilder notRecorded (preRasterize);
            // Reached only when the value differs. childChanged responds to a change of this
            // variable by initialising or releasing the frame buffer.
            preRasterize.setValue (wanted, true);
        }
    }
    if (! preRasterize.getValue())
        return texture;

    // The settings are brought up to date first because configure reads them just below.
    preRasterizeQuality.updateFromCanvas();
    const glm::ivec2 resolution = getInputResolution (input);
    preRasterizer.configure (preRasterizeQuality, glm::vec2 (resolution), true, false);
    return preRasterizer.renderWith (*texture);
}

void PreRasterizableLayerModifier::initializePreRasterizer()
{
    preRasterizer.initialize (getGraphicsContext(), this, {}, false);
}

bool PreRasterizableLayerModifier::preload()
{
    // Automatic mode prepares the buffer even while preRasterize is off, since the input's cost is
    // not known until getInputTexture runs.
    if (autoPreRasterize.getValue() || preRasterize.getValue())
        initializePreRasterizer();
    return LayerModifier::preload();
}

void PreRasterizableLayerModifier::unload()
{
    LayerModifier::unload();
    preRasterizer.release();
}

void PreRasterizableLayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // A change on another thread, or before preloading, leaves the frame buffer untouched here;
    // preload reads the flag itself. The base class is told of the change in either case.
    if (child == &preRasterize && isRenderingServiceThread() && isPreloaded())
    {
        if (preRasterize.getValue())
            initializePreRasterizer();
        else
            preRasterizer.release();
    }
    LayerModifier::childChanged (child, origin);
}

// Each dependency is declared before its flag is read, whatever the answer, so the caller learns
// of it even when the variable is editable. With both flags on, preRasterize is locked but
// preRasterizeQuality can be edited.
bool PreRasterizableLayerModifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &preRasterize)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&autoPreRasterize));
        if (autoPreRasterize.getValue())
            return false;
    }
    else if (variable == &preRasterizeQuality)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&preRasterize));
        if (! preRasterize.getValue())
            return false;
    }
    // Passing the checks above is not enough: the base class can still refuse.
    return LayerModifier::isVariableEditable (variable, declarator);
}

//==============================================================================
Texture* ModifiedTextureLayerModifier::modify (const LayerModifierInput& input)
{
    auto* texture = getInputTexture (input);
    if (texture == nullptr)
        return nullptr;
    // The cast gives null both for a missing shader object and for one of another class.
    auto* shader = dynamic_cast<ModifiedTexture*> (getShader());
    if (shader == nullptr)
        return nullptr;
    shader->inputTexture.set (texture, true);
    // The mask comes from the original input, even when the texture above is the pre-rendered
    // copy.
    shader->maskTexture.set (getMaskTexture (input), true);
    return shader;
}

} // namespace vimor
