// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/VimorSDKGraphicsTextureLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyUVMapTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/StereoscopicMerger.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace vimor
{
// Each class names its parent by string, and a parent from this list stands above its subclasses.
// Keep that order when adding a class: the destructor walks the list backwards, so it also
// guarantees that subclasses are removed before the class they derive from.
VimorSDKGraphicsTextureLibrary::VimorSDKGraphicsTextureLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<AlphaInterpreter> (*this, "AlphaInterpreter", "Object", abstract);
    qel::declareClass<IgnoreAlphaInterpreter> (*this, "IgnoreAlphaInterpreter", "AlphaInterpreter");
    qel::declareClass<StraightAlphaInterpreter> (*this, "StraightAlphaInterpreter", "AlphaInterpreter");
    qel::declareClass<PremultipliedAlphaInterpreter> (*this, "PremultipliedAlphaInterpreter", "AlphaInterpreter");
    // Root of the texture branch. The longest chain below it is Texture, DecoratorTexture,
    // HelpersTexture, HelpersTextureWithOpacity, and the rows keep that order even though other
    // classes stand between them.
    qel::declareClass<Texture> (*this, "Texture", "Object", abstract);
    qel::declareClass<LeafTexture> (*this, "LeafTexture", "Texture", abstract);
    qel::declareClass<DecoratorTexture> (*this, "DecoratorTexture", "Texture", abstract);
    qel::declareClass<HelpersTexture> (*this, "HelpersTexture", "DecoratorTexture");
    qel::declareClass<SingleComponentTexture> (*this, "SingleComponentTexture", "LeafTexture", abstract);
    qel::declareClass<UniformTexture> (*this, "UniformTexture", "Texture");
    qel::declareClass<Sampler2dTexture> (*this, "Sampler2dTexture", "LeafTexture");
    qel::declareClass<SamplerRectangleTexture> (*this, "SamplerRectangleTexture", "LeafTexture");
    qel::declareClass<ModifyPositionTexture> (*this, "ModifyPositionTexture", "Texture");
    qel::declareClass<HelpersTextureWithOpacity> (*this, "HelpersTextureWithOpacity", "HelpersTexture");
    qel::declareClass<ApplyMaskTexture> (*this, "ApplyMaskTexture", "Texture");
    qel::declareClass<UVTexture> (*this, "UVTexture", "Texture");
    qel::declareClass<ApplyUVMapTexture> (*this, "ApplyUVMapTexture", "Texture");
    qel::declareClass<ExtractedTexture> (*this, "ExtractedTexture", "DecoratorTexture");
    qel::declareClass<DepthMap> (*this, "DepthMap", "Object", abstract);
    qel::declareClass<EmptyDepthMap> (*this, "EmptyDepthMap", "DepthMap");
    qel::declareClass<Sampler2dDepthMap> (*this, "Sampler2dDepthMap", "DepthMap");
    qel::declareClass<DirectionalMap> (*this, "DirectionalMap", "Object", abstract);
    qel::declareClass<SamplerCubeDirectionalMap> (*this, "SamplerCubeDirectionalMap", "DirectionalMap");
    // Element, like Object, is not declared in this list, so it has to be known before this
    // library is constructed.
    qel::declareClass<Texture3d> (*this, "Texture3d", "Element", abstract);
    qel::declareClass<Sampler3dTexture> (*this, "Sampler3dTexture", "Texture3d");
    qel::declareClass<StereoscopicMerger> (*this, "StereoscopicMerger", "Texture", abstract);
    qel::declareClass<BRDFIntegrationMapTexture> (*this, "BRDFIntegrationMapTexture", "Texture");
    // A static call, so the state it touches belongs to the class and not to this library object;
    // it runs again whenever the library is constructed anew.
    SingleComponentTexture::rearmMissingGradientReport();
}

VimorSDKGraphicsTextureLibrary::~VimorSDKGraphicsTextureLibrary()
{
    // The list is taken once before the loop, so removing classes does not change the sequence
    // being walked.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

// The graphics library removes this child by name, so the text has to equal the "Texture" entry in
// its childLibraryNames.
juce::String VimorSDKGraphicsTextureLibrary::getName() const
{
    return "Texture";
}

} // namespace vimor
