// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Generator/ImageLayerGenerator.h"

namespace vimor
{
/**
    "Owned Image": a generator that keeps its own pixels and saves them inside its document under
    the variable "color2dBuffer" (loading also reads the older spelling "color2DBuffer"). An image
    whose stored size disagrees with its bytes is refused with an error, leaving no image.

    @code
    generator->setImage (new graphics::OwnedColor2dBuffer (format, 640, 480));   // resolution 640 × 480
    @endcode
*/
class OwnedImageLayerGenerator : public ImageLayerGenerator
{
    /** Declares samplingParameters (advanced) and enableMipMapping. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OwnedImageLayerGenerator, ImageLayerGenerator);

    /** No image. */
    OwnedImageLayerGenerator();

    /** Takes ownership of image (null: no image): names it after the generator, sets the source
        resolution and pixel format from it, and uploads it again when the generator is active. */
    void setImage (graphics::OwnedColor2dBuffer* image);

    /** The owned image. */
    graphics::Color2dBuffer* getImage() override;
    /** The base's save, then the image as "color2dBuffer". */
    void save (qel::ObjectExporter& exporter) const override;
    /** "color2dBuffer" and "color2DBuffer" load a new image; other names go to the base. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The sampling parameters reach the sampler; then the base. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** How the image is sampled (copied into the texture node's sampler). */
    graphics::SamplingParameters samplingParameters;

private:
    qel::OwnedPointer<graphics::OwnedColor2dBuffer> image { nullptr };
};

} // namespace vimor
