// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/VimorSDKGraphicsBlendingModeLibrary.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShaderDynamicVariableVector.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/VimorSDKGraphicsRendererLibrary.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VimorSDKGraphicsGeometryLibrary.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/VimorSDKGraphicsPixelDecoderLibrary.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/VimorSDKGraphicsPixelEncoderLibrary.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Graphics/Texture/VimorSDKGraphicsTextureLibrary.h"
#include "Libraries/VimorSDK/Graphics/Widget/VimorSDKGraphicsWidgetLibrary.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/VimorSDKGraphicsWrapModeLibrary.h"

namespace vimor
{
namespace
{
// The child libraries, in the order they are added.
const char* const childLibraryNames[] = { "PixelDecoder", "PixelEncoder", "BlendingMode", "WrapMode", "Texture", "Geometry", "Widget", "Renderer" };

// Handed to RenderingService as a plain function pointer, so it captures nothing and shares its
// result through the static instance.
qel::Object* createServiceResources (graphics::GraphicsContext& context)
{
    auto* resources = new GraphicsStandardResources();
    // Published before initialize runs, so getInstance already returns the new object during
    // initialization.
    GraphicsStandardResources::setInstance (resources);
    resources->initialize (context);
    return resources;
}

// Releases the GPU side only. The object itself is not deleted here, and an object of another type
// is ignored.
void releaseServiceResources (qel::Object& object, graphics::GraphicsContext& context)
{
    if (auto* resources = dynamic_cast<GraphicsStandardResources*> (&object))
    {
        resources->releaseGpuResources (context);
        // Clears the shared pointer only if it still refers to this object; if a newer set of
        // resources has been published meanwhile, that one stays in place.
        if (GraphicsStandardResources::getInstance() == resources)
            GraphicsStandardResources::setInstance (nullptr);
    }
}
} // namespace

// Registers the library's own types first, then the child libraries, and installs the resource
// functions last, when everything above is in place. The destructor undoes these three stages in
// the opposite order.
VimorSDKGraphicsLibrary::VimorSDKGraphicsLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareEnumeration<BlendingMode> (*this, "BlendingMode");
    qel::declareClass<GraphicsRenderer> (*this, "GraphicsRenderer", "Object", abstract);
    qel::declareClass<DummyGraphicsRenderer> (*this, "DummyGraphicsRenderer", "GraphicsRenderer");
    qel::declareClass<UpdateShaderSourceCodeMessage> (*this, "UpdateShaderSourceCodeMessage", "Message");
    qel::declareClass<CustomShaderDynamicVariableVector> (*this, "CustomShaderDynamicVariableVector", "DynamicVariableVector");
    // Transform2d stands above its two subclasses, as do the other parents declared in this list.
    // Parents that do not appear here, such as Message, Element and GraphicsOutput, have to be
    // known beforehand.
    qel::declareClass<Transform2d> (*this, "Transform2d", "Object", abstract);
    qel::declareClass<Homogeneous2dTransform> (*this, "Homogeneous2dTransform", "Transform2d");
    qel::declareClass<Bilerp2dTransform> (*this, "Bilerp2dTransform", "Transform2d");
    qel::declareClass<FragmentAttributes> (*this, "FragmentAttributes", "Object");
    qel::declareClass<ColorFragmentOutputAttributes> (*this, "ColorFragmentOutputAttributes", "Object");
    qel::declareClass<FragmentColorShader> (*this, "FragmentColorShader", "Element", abstract);
    qel::declareClass<UniformColorizer> (*this, "UniformColorizer", "FragmentColorShader");
    qel::declareClass<ColorAttributesFragmentColorShader> (*this, "ColorAttributesFragmentColorShader", "FragmentColorShader");
    qel::declareClass<TextureFragmentColorShader> (*this, "TextureFragmentColorShader", "FragmentColorShader");
    qel::declareClass<PipeGraphicsOutput> (*this, "PipeGraphicsOutput", "GraphicsOutput", abstract);
    qel::declareClass<RasterizedPipeGraphicsOutput> (*this, "RasterizedPipeGraphicsOutput", "PipeGraphicsOutput", abstract);
    qel::declareClass<LocalPipeGraphicsOutput> (*this, "LocalPipeGraphicsOutput", "RasterizedPipeGraphicsOutput");
    qel::declareClass<GraphicsStandardResources> (*this, "GraphicsStandardResources", "Object", abstract);
    qel::declareClass<BlendingModeTechnique> (*this, "BlendingModeTechnique", "Object", abstract);

    // These calls and childLibraryNames describe the same sequence. A library added here also
    // needs its getName text at the same position in that array, or the destructor will not remove
    // it by name.
    addChildLibrary (new VimorSDKGraphicsPixelDecoderLibrary());
    addChildLibrary (new VimorSDKGraphicsPixelEncoderLibrary());
    addChildLibrary (new VimorSDKGraphicsBlendingModeLibrary());
    addChildLibrary (new VimorSDKGraphicsWrapModeLibrary());
    addChildLibrary (new VimorSDKGraphicsTextureLibrary());
    addChildLibrary (new VimorSDKGraphicsGeometryLibrary());
    addChildLibrary (new VimorSDKGraphicsWidgetLibrary());
    addChildLibrary (new VimorSDKGraphicsRendererLibrary());
    // The braces pair the create function with the release function, in that order.
    RenderingService::setStandardResourcesFunctions ({ &createServiceResources, &releaseServiceResources });
}

VimorSDKGraphicsLibrary::~VimorSDKGraphicsLibrary()
{
    // An empty set replaces the two functions first, so the service no longer holds pointers to
    // them while the classes they use are being removed.
    RenderingService::setStandardResourcesFunctions ({});
    // Counts down from the last index, so Renderer goes first and PixelDecoder last. Child
    // libraries leave before the classes of this library, which were there before them.
    for (int i = (int) std::size (childLibraryNames); --i >= 0;)
        removeChildLibrary (childLibraryNames[i]);
    // Walks a list taken before the loop, backwards, so Bilerp2dTransform and
    // Homogeneous2dTransform are removed before Transform2d.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsLibrary::getName() const
{
    return "Graphics";
}

} // namespace vimor
