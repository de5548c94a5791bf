// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/VimorSDKGraphicsBlendingModeTechniqueLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/NativeBlendingModeTechniques.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/ShaderBlendingModeTechniques.h"

namespace vimor
{
// Fills the library with the concrete blending techniques and empties it again on destruction.
// Each declaration pairs a C++ type with its registered name and the name of its base class. Those
// base classes are not declared here: the parent library "BlendingMode" registers them first and
// then creates this library as its child, so this one relies on being built after them and torn
// down before them.
VimorSDKGraphicsBlendingModeTechniqueLibrary::VimorSDKGraphicsBlendingModeTechniqueLibrary()
{
    // The five techniques from here to Dissolve have NativeBlendingModeTechnique as their base;
    // the rest go through a shader base, either directly or by way of
    // PerComponentBlendingModeTechnique.
    qel::declareClass<NormalBlendingModeTechnique> (*this, "NormalBlendingModeTechnique", "NativeBlendingModeTechnique");
    qel::declareClass<LinearDodgeBlendingModeTechnique> (*this, "LinearDodgeBlendingModeTechnique", "NativeBlendingModeTechnique");
    qel::declareClass<ScreenBlendingModeTechnique> (*this, "ScreenBlendingModeTechnique", "NativeBlendingModeTechnique");
    qel::declareClass<MultiplyBlendingModeTechnique> (*this, "MultiplyBlendingModeTechnique", "NativeBlendingModeTechnique");
    qel::declareClass<DissolveBlendingModeTechnique> (*this, "DissolveBlendingModeTechnique", "NativeBlendingModeTechnique");
    // The base name given as text repeats the C++ base in the class's QEL_OBJECT line, so moving a
    // technique to another base means changing the header and this list together.
    qel::declareClass<DarkenBlendingModeTechnique> (*this, "DarkenBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<ColorBurnBlendingModeTechnique> (*this, "ColorBurnBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<LinearBurnBlendingModeTechnique> (*this, "LinearBurnBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<DarkerColorBlendingModeTechnique> (*this, "DarkerColorBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<LightenBlendingModeTechnique> (*this, "LightenBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<ColorDodgeBlendingModeTechnique> (*this, "ColorDodgeBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<LighterColorBlendingModeTechnique> (*this, "LighterColorBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<OverlayBlendingModeTechnique> (*this, "OverlayBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<SoftLightBlendingModeTechnique> (*this, "SoftLightBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<HardLightBlendingModeTechnique> (*this, "HardLightBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<VividLightBlendingModeTechnique> (*this, "VividLightBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<LinearLightBlendingModeTechnique> (*this, "LinearLightBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<PinLightBlendingModeTechnique> (*this, "PinLightBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<HardMixBlendingModeTechnique> (*this, "HardMixBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<DifferenceBlendingModeTechnique> (*this, "DifferenceBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<ExclusionBlendingModeTechnique> (*this, "ExclusionBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<SubtractBlendingModeTechnique> (*this, "SubtractBlendingModeTechnique", "ShaderBlendingModeTechnique");
    // Its neighbours use ShaderBlendingModeTechnique but this one is per component: the list is
    // not grouped by base, so check the third argument line by line.
    qel::declareClass<DivideBlendingModeTechnique> (*this, "DivideBlendingModeTechnique", "PerComponentBlendingModeTechnique");
    qel::declareClass<HueBlendingModeTechnique> (*this, "HueBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<SaturationBlendingModeTechnique> (*this, "SaturationBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<ColorBlendingModeTechnique> (*this, "ColorBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<LuminosityBlendingModeTechnique> (*this, "LuminosityBlendingModeTechnique", "ShaderBlendingModeTechnique");
    qel::declareClass<AlphaBlendingModeTechnique> (*this, "AlphaBlendingModeTechnique", "ShaderBlendingModeTechnique");
}

// Takes the classes out from last to first, so AlphaBlendingModeTechnique goes first and
// NormalBlendingModeTechnique last.
VimorSDKGraphicsBlendingModeTechniqueLibrary::~VimorSDKGraphicsBlendingModeTechniqueLibrary()
{
    // The loop walks this local list while removeClass changes the library, so the iterators do
    // not depend on the list being emptied.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsBlendingModeTechniqueLibrary::getName() const
{
    // The parent's destructor removes this library by this exact name, so the two strings must
    // stay the same.
    return "Technique";
}

} // namespace vimor
