// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/VimorSDKGraphicsTextureLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace vimor
{
VimorSDKGraphicsTextureLibrary::VimorSDKGraphicsTextureLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<AlphaInterpreter> (*this, "AlphaInterpreter", "Object", abstract);
    qel::declareClass<IgnoreAlphaInterpreter> (*this, "IgnoreAlphaInterpreter", "AlphaInterpreter");
    qel::declareClass<StraightAlphaInterpreter> (*this, "StraightAlphaInterpreter", "AlphaInterpreter");
    qel::declareClass<PremultipliedAlphaInterpreter> (*this, "PremultipliedAlphaInterpreter", "AlphaInterpreter");
    qel::declareClass<Texture> (*this, "Texture", "Object", abstract);
    qel::declareClass<LeafTexture> (*this, "LeafTexture", "Texture", abstract);
    qel::declareClass<DecoratorTexture> (*this, "DecoratorTexture", "Texture", abstract);
    qel::declareClass<HelpersTexture> (*this, "HelpersTexture", "DecoratorTexture");
    // later: SingleComponentTexture
    qel::declareClass<UniformTexture> (*this, "UniformTexture", "Texture");
    qel::declareClass<Sampler2dTexture> (*this, "Sampler2dTexture", "LeafTexture");
    qel::declareClass<SamplerRectangleTexture> (*this, "SamplerRectangleTexture", "LeafTexture");
    qel::declareClass<ModifyPositionTexture> (*this, "ModifyPositionTexture", "Texture");
    qel::declareClass<HelpersTextureWithOpacity> (*this, "HelpersTextureWithOpacity", "HelpersTexture");
    qel::declareClass<ApplyMaskTexture> (*this, "ApplyMaskTexture", "Texture");
    qel::declareClass<UVTexture> (*this, "UVTexture", "Texture");
    // later: ApplyUVMapTexture
    qel::declareClass<ExtractedTexture> (*this, "ExtractedTexture", "DecoratorTexture");
    // later: DepthMap, EmptyDepthMap, Sampler2dDepthMap, DirectionalMap, SamplerCubeDirectionalMap,
    //        Texture3d, Sampler3dTexture, StereoscopicMerger
    qel::declareClass<BRDFIntegrationMapTexture> (*this, "BRDFIntegrationMapTexture", "Texture");
}

VimorSDKGraphicsTextureLibrary::~VimorSDKGraphicsTextureLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsTextureLibrary::getName() const
{
    return "Texture";
}

} // namespace vimor
