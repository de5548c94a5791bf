// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/File/ImageFile.h"

namespace vimor
{
// Shows an image read from a file. preload asks for the content, and onContentChanged renews the
// GPU copy and records the codec, size and pixel format on the ImageFile. updateSourceResolution
// prefers the loaded pixels and falls back on that record, so the size can be known before the
// pixels are there.
void ReferencedImageLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedImageLayerGenerator::file, "FileReference(Color2dBuffer)", "file");
    c.variable (&ReferencedImageLayerGenerator::samplingParameters, "SamplingParameters", "samplingParameters", { { "advanced", "True" } });
    c.variable (&ReferencedImageLayerGenerator::mipMapping, "Boolean", "enableMipMapping", { { "default", "True" }, { "advanced", "True" } });
}

ReferencedImageLayerGenerator::ReferencedImageLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

graphics::Color2dBuffer* ReferencedImageLayerGenerator::getImage()
{
    return getContent();
}

void ReferencedImageLayerGenerator::updateSourceResolution()
{
    if (auto* image = getContent())
    {
        setSourceResolutionAndFormat (image->getWidth(), image->getHeight(), image->getPixelFormat());
        return;
    }
    // Without pixels, the recorded size serves if both dimensions are non-zero; otherwise the
    // source resolution is left alone.
    if (auto* imageFile = qel::dynamicCast<ImageFile> (file.file.get()))
        if (imageFile->resolution.getWidth() != 0 && imageFile->resolution.getHeight() != 0)
            setSourceResolutionAndFormat (imageFile->resolution.getWidth(), imageFile->resolution.getHeight(), imageFile->pixelFormat);
}

void ReferencedImageLayerGenerator::onContentChanged()
{
    // Done before the null checks below, so that content which has gone also releases its GPU
    // copy.
    if (isPreloaded())
    {
        releaseGpuImage();
        uploadImage();
    }
    auto* image = getContent();
    auto* imageFile = qel::dynamicCast<ImageFile> (file.file.get());
    if (image == nullptr || imageFile == nullptr)
        return;
    // Opened before the first write and alive until the method ends, so it spans all three changes
    // to the file object.
    qel::VolatileTransactionBuilder transaction (*imageFile);
    imageFile->codec.setValue (image->codec.getValue());
    qel::PixelSize (image->getWidth(), image->getHeight()).copyTo (imageFile->resolution);
    imageFile->pixelFormat.setFormat (image->getPixelFormat());
}

void ReferencedImageLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &file)
        updateSourceResolution();
    if (child == &samplingParameters)
        samplingParameters.copyTo (texture.sampler.samplingParameters);
    FileLoaderElement::childChanged (child, origin);
}

bool ReferencedImageLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (! FileLoaderElement::checkValidity (result))
        return false;
    // Content that is still absent is no failure here; only pixels that are present without a GPU
    // image, while active, give the warning.
    if (isActive() && getContent() != nullptr && ! hasGpuImage())
    {
        result.setWarning ("Could not upload " + file.path.getValue() + " to GPU");
        return false;
    }
    return true;
}

bool ReferencedImageLayerGenerator::preload()
{
    if (! ImageLayerGenerator::preload())
        return false;
    // The result does not depend on the content having arrived; an image that comes later is
    // uploaded by onContentChanged, which requires the preloaded state.
    updateContent (isSynchronousFrame());
    return true;
}

} // namespace vimor
