// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/VimorSDKGraphicsBlendingModeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/VimorSDKGraphicsBlendingModeTechniqueLibrary.h"

namespace vimor
{
// Registers the technique bases and the blend fragment shaders, then attaches the child library
// that holds the techniques built on them. Bases come before the classes that name them:
// ShaderBlendingModeTechnique precedes PerComponentBlendingModeTechnique, and BlendFragmentShader
// precedes the six shaders derived from it. Destruction runs the same path backwards, child
// library first.
VimorSDKGraphicsBlendingModeLibrary::VimorSDKGraphicsBlendingModeLibrary()
{
    // Passed for the classes that serve only as bases; the declarations that leave it out keep the
    // default options.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ReplaceBlendingModeTechnique> (*this, "ReplaceBlendingModeTechnique", "BlendingModeTechnique");
    qel::declareClass<NativeBlendingModeTechnique> (*this, "NativeBlendingModeTechnique", "BlendingModeTechnique", abstract);
    qel::declareClass<ShaderBlendingModeTechnique> (*this, "ShaderBlendingModeTechnique", "BlendingModeTechnique", abstract);
    qel::declareClass<PerComponentBlendingModeTechnique> (*this, "PerComponentBlendingModeTechnique", "ShaderBlendingModeTechnique", abstract);
    qel::declareClass<BlendFragmentShader> (*this, "BlendFragmentShader", "FragmentShader", abstract);
    qel::declareClass<StraightBlendFragmentShader> (*this, "StraightBlendFragmentShader", "BlendFragmentShader");
    qel::declareClass<AlphaPremulBlendFragmentShader> (*this, "AlphaPremulBlendFragmentShader", "BlendFragmentShader");
    qel::declareClass<MultiplyBlendFragmentShader> (*this, "MultiplyBlendFragmentShader", "BlendFragmentShader");
    qel::declareClass<ScreenBlendFragmentShader> (*this, "ScreenBlendFragmentShader", "BlendFragmentShader");
    qel::declareClass<DissolveBlendFragmentShader> (*this, "DissolveBlendFragmentShader", "BlendFragmentShader");
    qel::declareClass<CustomBlendFragmentShader> (*this, "CustomBlendFragmentShader", "BlendFragmentShader");
    // Must stay after the declarations above, because the child's classes name
    // NativeBlendingModeTechnique, ShaderBlendingModeTechnique and
    // PerComponentBlendingModeTechnique as their bases.
    addChildLibrary (new VimorSDKGraphicsBlendingModeTechniqueLibrary());
}

VimorSDKGraphicsBlendingModeLibrary::~VimorSDKGraphicsBlendingModeLibrary()
{
    // The child goes before the loop, since its classes derive from bases that the loop removes.
    removeChildLibrary ("Technique");
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsBlendingModeLibrary::getName() const
{
    return "BlendingMode";
}

} // namespace vimor
