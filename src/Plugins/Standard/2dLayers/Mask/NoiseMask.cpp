// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseVariables.h"

namespace vimor
{
// Feeds a fractal noise texture from a mask and converts the scale of version-0 states while
// loading. The mask has no noise settings of its own: it shares the texture's variables from
// function on, and getMaskTexture adds the resolution and the inverse flag.
void NoiseMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    // Has to stay ahead of function: NoiseMask takes over the variables from function on, and the
    // resolution is copied in by getMaskTexture instead.
    c.variable (&NoiseMaskTexture::resolution, "PixelSize", "resolution");
    declareNoiseVariables<NoiseMaskTexture> (c);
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
    // Four octaves cost 4 * 0.8 + 0.5 = 3.7.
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
    // Written only on a difference, so an unchanged canvas leaves the variable alone.
    if (texture.resolution.getWidth() != size.x || texture.resolution.getHeight() != size.y)
        qel::PixelSize (size.x, size.y).copyTo (texture.resolution);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

bool NoiseMask::load (qel::ObjectImporter& importer)
{
    const auto* state = importer.getCurrentState();
    loadingVersion0 = state != nullptr && state->getVersion() == 0;
    // Set before the import, so that a scale stored in the state replaces it and a state without
    // one keeps it.
    if (loadingVersion0)
        setVersion0NoiseScale (texture.scale, *this);
    const bool result = Mask::load (importer);
    loadingVersion0 = false;
    return result;
}

bool NoiseMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "scale" || ! loadingVersion0)
        return Mask::loadVariable (importer, name);
    return loadVersion0NoiseScale (importer, texture.scale, *this, "PositiveReal");
}

} // namespace vimor
