// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/PixelateModifiers.h"

#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Turns one number into the grid on which the input is pixelated. The modifier's modify takes the
// texture built by its base class, works out a cell count from the canvas resolution and stores it
// in that texture's downscaledResolution. The count is worked out again on each call, so it
// follows a change of canvas, mode or value.
void PixelateMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "downscaleFactor", downscaleFactor, {} });
    cls.addValueWithLabels ({ "numPixelsWidth", numPixelsWidth, {} });
    cls.addValueWithLabels ({ "numPixelsHeight", numPixelsHeight, {} });
}

void PixelateModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PixelateModifiedTexture::downscaledResolution, "Vector2d", "downscaledResolution");
}

PixelateModifiedTexture::PixelateModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PixelateLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PixelateLayerModifier::mode, "PixelateMode", "mode");
    c.variable (&PixelateLayerModifier::value, "Real", "value");
}

PixelateLayerModifier::PixelateLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

Texture* PixelateLayerModifier::modify (const LayerModifierInput& input)
{
    // The cast gives null both when the base returns null and when its texture is of another
    // class; null is then returned.
    auto* shader = dynamic_cast<PixelateModifiedTexture*> (ModifiedTextureLayerModifier::modify (input));
    if (shader == nullptr || input.canvas == nullptr)
        return shader;
    const auto resolution = input.canvas->getResolution();
    const float w = resolution.x, h = resolution.y, v = (float) value.getValue();
    const auto m = mode.getValue();
    if (m != PixelateMode::downscaleFactor && m != PixelateMode::numPixelsWidth && m != PixelateMode::numPixelsHeight)
        return shader;
    // Tested before the modes because the factor mode divides by v. On a 1920 × 1080 canvas, a
    // factor of 10 gives 192 × 108 cells, 64 across gives 64 × 36, and 36 down gives 64 × 36
    // again.
    if (v <= 0.0f) // a degenerate grid: every pixel its own cell
        shader->downscaledResolution.setValue (w, h, true);
    else if (m == PixelateMode::downscaleFactor)
        shader->downscaledResolution.setValue (w / v, h / v, true);
    else if (m == PixelateMode::numPixelsWidth)
        shader->downscaledResolution.setValue (v, v * h / w, true);
    else
        shader->downscaledResolution.setValue (v * w / h, v, true);
    return shader;
}

} // namespace vimor
