// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Plugins/Standard/2dLayers/Generator/ImageLayerGenerator.h"

namespace vimor
{
/**
    "Image File": a generator that shows an image file of the data root. The readers decode the
    file on the data service; the file-loading mixin brings the pixels here, and every new content
    is uploaded again. Before the pixels are there, the resolution recorded for the file in its
    media directory gives the layer its size.

    Validity: "No selected file"; once activated "Could not find file " + path, the data file's
    error or warning, or the warning "Could not upload " + path + " to GPU".
*/
class ReferencedImageLayerGenerator : public FileLoaderElement<ImageLayerGenerator, graphics::Color2dBuffer>
{
    /** Declares file, samplingParameters (advanced) and enableMipMapping (advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedImageLayerGenerator, ImageLayerGenerator);

    /** No file. */
    ReferencedImageLayerGenerator();

    /** The loaded content, or null. */
    graphics::Color2dBuffer* getImage() override;
    /** From the content (size and format), else from the image file's recorded resolution and
        format, else nothing. */
    void updateSourceResolution() override;
    /** Uploads the new content when preloaded, and records its codec, size and format in the
        image file. */
    void onContentChanged() override;
    /** A new reference updates the resolution first; then the mixin's and the image's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The mixin's check, then "Could not upload " + path + " to GPU" for content without pixel
        buffer once activated. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The image's preload, then the content update; true. */
    bool preload() override;

    /** How the image is sampled (copied into the texture node's sampler). */
    graphics::SamplingParameters samplingParameters;
};

} // namespace vimor
