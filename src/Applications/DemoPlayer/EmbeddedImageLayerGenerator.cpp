// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"

#include "Applications/DemoPlayer/EmbeddedResources.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataService.h"

#include <glm/vec2.hpp>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace vimor
{
// Finds the image bytes by name each time they are needed and leaves decoding and caching to JUCE,
// so the generator holds no image of its own. A change of name passes through childChanged, which
// updates the resolution, and draw asks getImage again. An unknown name gives an invalid image,
// which leaves the resolution as it was and draws nothing.
void EmbeddedImageLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EmbeddedImageLayerGenerator::resource, "String", "resource");
}

EmbeddedImageLayerGenerator::EmbeddedImageLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

juce::Image EmbeddedImageLayerGenerator::getImage() const
{
    const auto found = EmbeddedResource::find (resource.toString().toRawUTF8());
    if (found.data == nullptr || found.size == 0)
        return {};
    return juce::ImageCache::getFromMemory (found.data, (int) found.size);
}

void EmbeddedImageLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // An invalid image skips only the resolution; the base class is told of the change in every
    // case.
    if (child == &resource && isDataServiceThread())
        if (const auto picture = getImage(); picture.isValid())
            resolution.setResolution (glm::ivec2 (picture.getWidth(), picture.getHeight()));
    JuceBasedLayerGenerator::childChanged (child, origin);
}

bool EmbeddedImageLayerGenerator::recordsChangesAsWhole() const
{
    return true;
}

std::int64_t EmbeddedImageLayerGenerator::computeContentHash()
{
    // Built from change counts, so the image does not have to be decoded or read.
    return (std::int64_t) (resource.getNumChanges() + resolution.getNumChanges());
}

void EmbeddedImageLayerGenerator::draw (juce::Graphics& g, glm::vec2 size)
{
    const auto picture = getImage();
    if (picture.isValid())
        g.drawImage (picture, 0, 0, (int) size.x, (int) size.y, 0, 0, picture.getWidth(), picture.getHeight(), false);
}

} // namespace vimor
