// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <memory>

namespace vimor
{
// Keeps an image that is stored inside the document and offers it to the base generator. Loading
// and direct replacement both go through setImage, which swaps the owned buffer, takes the source
// resolution and format from it, and renews the GPU copy if the generator is active. Saving writes
// that same buffer under the name that loadVariable accepts.
void OwnedImageLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedImageLayerGenerator::samplingParameters, "SamplingParameters", "samplingParameters", { { "advanced", "True" } });
    c.variable (&OwnedImageLayerGenerator::mipMapping, "Boolean", "enableMipMapping", { { "default", "True" } });
}

OwnedImageLayerGenerator::OwnedImageLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // image is not among the declared variables, so its parent is set by hand.
    image.setParent (this);
}

void OwnedImageLayerGenerator::setImage (graphics::OwnedColor2dBuffer* newImage)
{
    image.set (newImage, true);
    if (newImage != nullptr)
    {
        newImage->setName (getDisplayName (-1));
        setSourceResolutionAndFormat (newImage->getWidth(), newImage->getHeight(), newImage->getPixelFormat());
    }
    if (isActive())
    {
        // Runs for a null image too, so that the GPU copy of the previous image does not outlive
        // it.
        releaseGpuImage();
        uploadImage();
    }
}

graphics::Color2dBuffer* OwnedImageLayerGenerator::getImage()
{
    return image.get();
}

void OwnedImageLayerGenerator::save (qel::ObjectExporter& exporter) const
{
    ImageLayerGenerator::save (exporter);
    // Without an image the variable is left out altogether.
    if (auto* owned = image.get())
    {
        exporter.beginVariable ("color2dBuffer");
        exporter.exportObject (*owned, true);
        exporter.endVariable();
    }
}

bool OwnedImageLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "color2dBuffer" && name != "color2DBuffer")
        return ImageLayerGenerator::loadVariable (importer, name);
    auto loaded = std::make_unique<graphics::OwnedColor2dBuffer>();
    // A buffer whose bytes disagree with its geometry fails to load (with its error): no image.
    if (! importer.importObject (*loaded))
    {
        // A failed import also drops the image held before; the half-read buffer is freed by the
        // unique_ptr.
        setImage (nullptr);
        return false;
    }
    setImage (loaded.release());
    return true;
}

void OwnedImageLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &samplingParameters)
        samplingParameters.copyTo (texture.sampler.samplingParameters);
    ImageLayerGenerator::childChanged (child, origin);
}

} // namespace vimor
