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
namespace
{
/** A child library whose component does not exist yet: a name and nothing else. */
class PendingLibrary : public qel::Library
{
public:
    explicit PendingLibrary (const char* name) : name (name) {}
    juce::String getName() const override { return name; }

private:
    const char* name;
};

qel::Library* createChildLibrary (const juce::String& name)
{
    if (name == "Shape")
        return create2dLayersShapeLibrary();
    if (name == "Gradient")
        return create2dLayersGradientLibrary();
    if (name == "Helper")
        return create2dLayersHelperLibrary();
    if (name == "Isf")
        return create2dLayersIsfLibrary();
    if (name == "Generator")
        return create2dLayersGeneratorLibrary();
    if (name == "RayTraced")
        return create2dLayersRayTracedLibrary();
    if (name == "FileFormat")
        return create2dLayersFileFormatLibrary();
    if (name == "Placement")
        return create2dLayersPlacementLibrary();
    if (name == "Modifier")
        return create2dLayersModifierLibrary();
    if (name == "Mask")
        return create2dLayersMaskLibrary();
    if (name == "Effect")
        return create2dLayersEffectLibrary();
    if (name == "ImageFileExporter")
        return create2dLayersImageFileExporterLibrary();
    for (const char* pending : _2dLayersLibrary::childLibraryNames)
        if (name == pending)
            return new PendingLibrary (pending);
    return nullptr;
}
} // namespace

_2dLayersLibrary::_2dLayersLibrary()
{
    for (const char* name : childLibraryNames)
        addChildLibrary (createChildLibrary (name));

    const auto pointerConverter = [] (const char* source, const char* target) {
        return juce::String ("OwnedPointerConverter({sourcePointed=") + source + ", targetPointed=" + target + "})";
    };
    qel::declareClass<LayerGeneratorToLayer> (*this, "LayerGeneratorToLayer", pointerConverter ("LayerGenerator", "Layer"));
    qel::declareClass<LayerGeneratorToMask> (*this, "LayerGeneratorToMask", pointerConverter ("LayerGenerator", "Mask"));
    qel::declareClass<LayerGeneratorToVertexMask> (*this, "LayerGeneratorToVertexMask", pointerConverter ("LayerGenerator", "VertexMask"));
    qel::declareClass<LayerToLayerGenerator> (*this, "LayerToLayerGenerator", pointerConverter ("Layer", "LayerGenerator"));
    qel::declareClass<LayerGeneratorToCompo> (*this, "LayerGeneratorToCompo", pointerConverter ("LayerGenerator", "Compo"));
    qel::declareClass<LayerGeneratorToDocument> (*this, "LayerGeneratorToDocument", pointerConverter ("LayerGenerator", "Document"));
    qel::declareClass<FileToReferencedImageLayerGenerator> (*this, "FileToReferencedImageLayerGenerator",
                                                            "Converter({source=File, target=OwnedPointer(ReferencedImageLayerGenerator)})");
    qel::declareClass<Color2dBufferToOwnedLayerGenerator> (*this, "Color2dBufferToOwnedLayerGenerator",
                                                           pointerConverter ("Color2dBuffer", "OwnedImageLayerGenerator"));
    qel::declareClass<CubeMapFileToSkyboxRenderable> (*this, "CubeMapFileToSkyboxRenderable", "Converter({source=CubeMapFile, target=OwnedPointer(SkyboxRenderable)})");
    qel::declareClass<ReferenceRenderable> (*this, "ReferenceRenderable", "Renderable");
    qel::declareClass<ReferenceScene> (*this, "ReferenceScene", "Renderable");
}

_2dLayersLibrary::~_2dLayersLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (childLibraryNames[i]);
}

juce::String _2dLayersLibrary::getName() const
{
    return "2dLayers";
}

juce::String _2dLayersLibrary::getDescription() const
{
    return getDescription ("us-en");
}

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
    FreeImage_DeInitialise();
}

PluginLibrary* create2dLayersPluginLibrary()
{
    return new (std::nothrow) _2dLayersLibrary();
}

} // namespace vimor
