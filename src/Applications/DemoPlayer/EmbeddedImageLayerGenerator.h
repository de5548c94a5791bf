// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"

namespace juce
{
class Image;
}

namespace vimor
{
/**
    Shows an image compiled into the executable, named by its resource name (an
    EmbeddedResource): the loading screen's logo. The bytes are looked up in the process by
    name, never taken from a document, so a saved or mirrored generator cannot point the decoder
    at arbitrary memory.

    @code
    generator->resource.setValue ("madewithvimor.png", true);   // on the data thread: 512 x 512
    @endcode

    The decoded image is kept by JUCE's image cache under the resource's address.
*/
class EmbeddedImageLayerGenerator : public JuceBasedLayerGenerator
{
    QEL_OBJECT (EmbeddedImageLayerGenerator, JuceBasedLayerGenerator)

public:
    /** Declares resource. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No resource. */
    EmbeddedImageLayerGenerator();

    /** A change of resource on the data service's thread sets the resolution to the image's;
        then the base generator's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: the generator changes as a whole. */
    bool recordsChangesAsWhole() const override;
    /** The change counts of resource and resolution. */
    std::int64_t computeContentHash() override;
    /** The whole image stretched over the area; nothing without a decodable resource. */
    void draw (juce::Graphics& g, glm::vec2 size) override;

    /** The decoded image of the resource (cached), or an invalid image. */
    juce::Image getImage() const;

    /** The name of the embedded resource shown. */
    qel::StringObject resource;
};

} // namespace vimor
