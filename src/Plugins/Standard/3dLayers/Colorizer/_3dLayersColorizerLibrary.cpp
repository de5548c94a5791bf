// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/_3dLayersColorizerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"
#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"
#include "Plugins/Standard/3dLayers/Colorizer/UVWColorizers.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the enumerations and classes of the colorizer component under their text names, most
// with the shader source that belongs to them. Base classes are given as text, and the rows are
// ordered so that a base registered here precedes the classes that name it: UVWColorizer comes
// before TriplanarColorizer and Texture3dColorizer, and TriplanarTextures before its three sets. A
// new row has to keep to that order. The factory at the end creates the library, and with it runs
// all the registrations.
_3dLayersColorizerLibrary::_3dLayersColorizerLibrary()
{
    // One row per class, in registration order.
    qel::declareEnumeration<VertexMaskPreset> (*this, "VertexMaskPreset");
    qel::declareClass<GradientColorizer> (*this, "GradientColorizer", "FragmentColorShader", with3dLayersShaderSource ("Colorizer/GradientColorizer.kglsl", { .attributes = { { "mainValue", "\"shape\"" } } }));
    qel::declareEnumeration<VertexMaskPairPreset> (*this, "VertexMaskPairPreset");
    qel::declareClass<LayerColorizer> (*this, "LayerColorizer", "FragmentColorShader", with3dLayersShaderSource ("Colorizer/LayerColorizer.kglsl", { .attributes = { { "mainValue", "\"mappingMode\"" } } }));
    // The signature names LayerColorizer as its target, so this row follows that class. A
    // converter draws nothing and gets no shader source.
    qel::declareClass<FileToLayerColorizer> (*this, "FileToLayerColorizer", "Converter({source=File, target=OwnedPointer(LayerColorizer)})");
    qel::declareClass<UVWColorizer> (*this, "UVWColorizer", "FragmentColorShader", with3dLayersShaderSource ("Colorizer/UVWColorizer.kglsl", { .isAbstract = true }));
    // Abstract, as it only serves as the common type of the sets below, one of which a textures
    // variable holds.
    qel::declareClass<TriplanarTextures> (*this, "TriplanarTextures", "Element", with3dLayersShaderSource ("Colorizer/TriplanarTextures.kglsl", { .isAbstract = true }));
    qel::declareClass<SingleTriplanarTextures> (*this, "SingleTriplanarTextures", "TriplanarTextures", with3dLayersShaderSource ("Colorizer/SingleTriplanarTextures.kglsl", { .attributes = { { "friendlyName", "\"1 Texture\"" } } }));
    qel::declareClass<ThreeTriplanarTextures> (*this, "ThreeTriplanarTextures", "TriplanarTextures", with3dLayersShaderSource ("Colorizer/ThreeTriplanarTextures.kglsl", { .attributes = { { "friendlyName", "\"3 Textures\"" } } }));
    qel::declareClass<SixTriplanarTextures> (*this, "SixTriplanarTextures", "TriplanarTextures", with3dLayersShaderSource ("Colorizer/SixTriplanarTextures.kglsl", { .attributes = { { "friendlyName", "\"6 Textures\"" } } }));
    // The main value is given by its declared name, so renaming textures in
    // declareTriplanarVariables means changing this text and that of Triplanar3dTexture too.
    qel::declareClass<TriplanarColorizer> (*this, "TriplanarColorizer", "UVWColorizer", with3dLayersShaderSource ("Colorizer/TriplanarColorizer.kglsl", { .attributes = { { "mainValue", "\"textures\"" } } }));
    qel::declareClass<CheckerBoard3dTexture> (*this, "CheckerBoard3dTexture", "Texture3d", with3dLayersShaderSource ("Colorizer/CheckerBoard3dTexture.kglsl"));
    qel::declareClass<Triplanar3dTexture> (*this, "Triplanar3dTexture", "Texture3d", with3dLayersShaderSource ("Colorizer/Triplanar3dTexture.kglsl", { .attributes = { { "mainValue", "\"textures\"" } } }));
    // Its default texture is a CheckerBoard3dTexture, which is registered two rows above.
    qel::declareClass<Texture3dColorizer> (*this, "Texture3dColorizer", "UVWColorizer", with3dLayersShaderSource ("Colorizer/Texture3dColorizer.kglsl", { .attributes = { { "friendlyName", "\"3D Texture\"" } } }));
}

juce::String _3dLayersColorizerLibrary::getName() const
{
    return "Colorizer";
}

qel::Library* create3dLayersColorizerLibrary()
{
    // The nothrow form gives null when the library's own memory cannot be had, so the caller has
    // to test the result. No pointer is kept here, and the caller takes the object over.
    return new (std::nothrow) _3dLayersColorizerLibrary();
}

} // namespace vimor
