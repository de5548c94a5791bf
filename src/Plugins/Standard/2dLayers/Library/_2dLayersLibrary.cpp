// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

#include "Plugins/Standard/2dLayers/Effect/_2dLayersEffectLibrary.h"
#include "Plugins/Standard/2dLayers/ReferenceRenderables.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersConverters.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/FileFormat/_2dLayersFileFormatLibrary.h"
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"
#include "Plugins/Standard/2dLayers/Gradient/_2dLayersGradientLibrary.h"
#include "Plugins/Standard/2dLayers/Mask/_2dLayersMaskLibrary.h"
#include "Plugins/Standard/2dLayers/Helper/_2dLayersHelperLibrary.h"
#include "Plugins/Standard/2dLayers/ImageFileExporter/_2dLayersImageFileExporterLibrary.h"
#include "Plugins/Standard/2dLayers/Isf/_2dLayersIsfLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/_2dLayersModifierLibrary.h"
#include "Plugins/Standard/2dLayers/Placement/_2dLayersPlacementLibrary.h"
#include "Plugins/Standard/2dLayers/RayTraced/_2dLayersRayTracedLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/_2dLayersShapeLibrary.h"

#include <FreeImage.h>

#include <new>

namespace vimor
{
// Registers the plugin's child libraries, its element converters and two reference renderables
// with the object system, and ties FreeImage's running time to the library's. Everything is
// registered in the constructor, so building the object is enough to make the classes known, while
// the image codecs wait for initialize. Each converter is declared under a name and a type string
// that states its source and target. Calls to initialize and deinitialize have to be paired, with
// image work done between them.
_2dLayersLibrary::_2dLayersLibrary()
{
    // Each row pairs a child's name with the address of its factory, so nothing is created until
    // the table is passed on below. The rows also fix the creation order.
    static constexpr ChildLibrary children[] = {
        { "Shape", &create2dLayersShapeLibrary },
        { "Gradient", &create2dLayersGradientLibrary },
        { "Helper", &create2dLayersHelperLibrary },
        { "Mask", &create2dLayersMaskLibrary },
        { "Placement", &create2dLayersPlacementLibrary },
        { "Isf", &create2dLayersIsfLibrary },
        { "Generator", &create2dLayersGeneratorLibrary },
        { "RayTraced", &create2dLayersRayTracedLibrary },
        { "Modifier", &create2dLayersModifierLibrary },
        { "Effect", &create2dLayersEffectLibrary },
        { "FileFormat", &create2dLayersFileFormatLibrary },
        { "ImageFileExporter", &create2dLayersImageFileExporterLibrary },
    };
    addChildLibraries (children);

    // Builds the type string for converters between owned pointers: "LayerGenerator" and "Layer"
    // give "OwnedPointerConverter({sourcePointed=LayerGenerator, targetPointed=Layer})". Starting
    // from a juce::String makes each + join text, since two plain char pointers cannot be added.
    const auto pointerConverter = [] (const char* source, const char* target) {
        return juce::String ("OwnedPointerConverter({sourcePointed=") + source + ", targetPointed=" + target + "})";
    };
    qel::declareClass<LayerGeneratorToLayer> (*this, "LayerGeneratorToLayer", pointerConverter ("LayerGenerator", "Layer"));
    qel::declareClass<LayerGeneratorToMask> (*this, "LayerGeneratorToMask", pointerConverter ("LayerGenerator", "Mask"));
    qel::declareClass<LayerGeneratorToVertexMask> (*this, "LayerGeneratorToVertexMask", pointerConverter ("LayerGenerator", "VertexMask"));
    qel::declareClass<LayerToLayerGenerator> (*this, "LayerToLayerGenerator", pointerConverter ("Layer", "LayerGenerator"));
    qel::declareClass<LayerGeneratorToCompo> (*this, "LayerGeneratorToCompo", pointerConverter ("LayerGenerator", "Compo"));
    qel::declareClass<LayerGeneratorToDocument> (*this, "LayerGeneratorToDocument", pointerConverter ("LayerGenerator", "Document"));
    // Spelled out in full because the source is the File itself, not an owned pointer to one, so
    // the helper's pattern does not fit. The same holds for CubeMapFile below.
    qel::declareClass<FileToReferencedImageLayerGenerator> (*this, "FileToReferencedImageLayerGenerator",
                                                            "Converter({source=File, target=OwnedPointer(ReferencedImageLayerGenerator)})");
    qel::declareClass<Color2dBufferToOwnedLayerGenerator> (*this, "Color2dBufferToOwnedLayerGenerator",
                                                           pointerConverter ("Color2dBuffer", "OwnedImageLayerGenerator"));
    qel::declareClass<CubeMapFileToSkyboxRenderable> (*this, "CubeMapFileToSkyboxRenderable", "Converter({source=CubeMapFile, target=OwnedPointer(SkyboxRenderable)})");
    // Attribute values are expressions held in strings: True and False stand bare, while text such
    // as "opacity" carries its own escaped quotes.
    qel::declareClass<ReferenceRenderable> (*this, "ReferenceRenderable", "Renderable", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "True" } } });
    qel::declareClass<ReferenceScene> (*this, "ReferenceScene", "Renderable", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "True" }, { "mainValue", "\"opacity\"" }, { "secondValue", "\"blendingMode\"" }, { "secret", "True" }, { "deprecationMessage", "\"Referencing scene is still experimental. Import your content instead if possible.\"" } } });
}

juce::String _2dLayersLibrary::getName() const
{
    return "2dLayers";
}

juce::String _2dLayersLibrary::getDescription() const
{
    return getDescription ("us-en");
}

// Static, so the text can be read without building a library and thereby registering its classes.
// The code is compared exactly, case included.
juce::String _2dLayersLibrary::getDescription (const juce::String& languageCode)
{
    return languageCode == "us-en" ? "2d Layer Library" : juce::String();
}

void _2dLayersLibrary::initialize()
{
    // Only the built-in codecs: plugin files found on disk are never loaded.
    FreeImage_Initialise (TRUE);
}

void _2dLayersLibrary::deinitialize()
{
    // FreeImage counts its initialise calls, so this must run once for each initialize; an extra
    // call would upset the count for other users in the process.
    FreeImage_DeInitialise();
}

PluginLibrary* create2dLayersPluginLibrary()
{
    // The nothrow form covers only the allocation of this object: on failure the constructor does
    // not run and nothing is registered. An exception thrown inside the constructor still reaches
    // the caller.
    return new (std::nothrow) _2dLayersLibrary();
}

} // namespace vimor
