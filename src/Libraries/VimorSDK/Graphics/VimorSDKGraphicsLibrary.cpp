// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/VimorSDKGraphicsTextureLibrary.h"

namespace vimor
{
namespace
{
// The child libraries, in the order they are added.
const char* const childLibraryNames[] = { "Texture" };
} // namespace

VimorSDKGraphicsLibrary::VimorSDKGraphicsLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    // later: BlendingMode, GraphicsRenderer, DummyGraphicsRenderer, UpdateShaderSourceCodeMessage,
    //        CustomShaderDynamicVariableVector, Transform2d, Homogeneous2dTransform,
    //        Bilerp2dTransform, FragmentAttributes, ColorFragmentOutputAttributes,
    //        FragmentColorShader, UniformColorizer, ColorAttributesFragmentColorShader,
    //        TextureFragmentColorShader, PipeGraphicsOutput, RasterizedPipeGraphicsOutput,
    //        LocalPipeGraphicsOutput
    qel::declareClass<GraphicsStandardResources> (*this, "GraphicsStandardResources", "Object", abstract);
    // later: BlendingModeTechnique

    // later: PixelDecoder, PixelEncoder, BlendingMode, WrapMode
    addChildLibrary (new VimorSDKGraphicsTextureLibrary());
    // later: Geometry, Widget, Renderer
}

VimorSDKGraphicsLibrary::~VimorSDKGraphicsLibrary()
{
    for (int i = (int) std::size (childLibraryNames); --i >= 0;)
        removeChildLibrary (childLibraryNames[i]);
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsLibrary::getName() const
{
    return "Graphics";
}

} // namespace vimor
