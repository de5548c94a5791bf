// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
namespace
{
/** The resolution of the canvas the object lies in; (0, 0) without one. */
glm::vec2 noiseMaskCanvasResolution (qel::Object& object)
{
    auto* canvas = findCanvas (&object);
    return canvas != nullptr ? canvas->getResolution() : glm::vec2 (0.0f);
}
} // namespace

void NoiseMaskTexture::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Mask/NoiseMaskTexture.kglsl");
    c.attribute ("baseLookupCost", "0.5");
}

void NoiseMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NoiseMaskTexture::resolution, "PixelSize", "resolution");
    c.variable (&NoiseMaskTexture::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    c.variable (&NoiseMaskTexture::seed, "Seed", "seed");
    c.variable (&NoiseMaskTexture::scale, "Size2d(PositivePixels)", "scale", { { "default", "{width=100.0, height=100.0, linked=True}" }, { "minimum", "1.0" } });
    c.variable (&NoiseMaskTexture::offset, "Canvas2dPosition", "offset", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&NoiseMaskTexture::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&NoiseMaskTexture::fractalize, "Percentage", "fractalize", { { "default", "1." }, { "advanced", "True" } });
    c.variable (&NoiseMaskTexture::octaves, "StrictlyPositiveInteger", "octaves");
    c.variable (&NoiseMaskTexture::frequencyMultiplier, "Percentage", "frequencyMultiplier", { { "default", "0.5" }, { "advanced", "True" } });
    c.variable (&NoiseMaskTexture::absolute, "Boolean", "absolute");
}

NoiseMaskTexture::NoiseMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    scale.setClass (qel::findClassByName ("Size2d(PositivePixels)"));
}

NoiseMaskTexture::~NoiseMaskTexture()
{
    function.set (nullptr, false);
}

double NoiseMaskTexture::getLookupCost()
{
    return (double) octaves.getValue() * 0.8 + 0.5;
}

//==============================================================================
void NoiseMask::declareVariables (qel::DeclarationContext& c)
{
    declareVariablesOfClassFrom (c, "NoiseMaskTexture", "function");
}

NoiseMask::NoiseMask()
{
    texture.setParent (this);
}

Texture* NoiseMask::getMaskTexture (const LayerModifierInput&)
{
    const auto size = resolution.getSize();
    if (texture.resolution.getWidth() != size.x || texture.resolution.getHeight() != size.y)
        qel::PixelSize (size.x, size.y).copyTo (texture.resolution);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

bool NoiseMask::load (qel::ObjectImporter& importer)
{
    const auto* state = importer.getCurrentState();
    loadingVersion0 = state != nullptr && state->getVersion() == 0;
    if (loadingVersion0)
    {
        const auto r = noiseMaskCanvasResolution (*this);
        if (r.x != 0.0f && r.y != 0.0f)
            texture.scale.setSize (0.05 * r.x, 0.05 * r.y);
    }
    const bool result = Mask::load (importer);
    loadingVersion0 = false;
    return result;
}

bool NoiseMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "scale" || ! loadingVersion0)
        return Mask::loadVariable (importer, name);
    // Before version 1 the scale was a fraction of half the canvas.
    Size2d old (qel::findClassByName ("PositiveReal"), 0.1, 0.1);
    old.linked.setValue (true, false);
    if (! importer.importObject (old))
        return false;
    texture.scale.linked.setValue (old.linked.getValue(), true);
    const auto r = noiseMaskCanvasResolution (*this);
    texture.scale.setSize (old.getWidth() * 0.5 * r.x, old.getHeight() * 0.5 * r.y);
    return true;
}

} // namespace vimor
