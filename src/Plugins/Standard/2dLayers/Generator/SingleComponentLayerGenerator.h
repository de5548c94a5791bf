// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

#include <vector>

namespace qel
{
class ObjectOwnedPointer;
}

namespace vimor
{
/**
    The shared part of the generators over single-component nodes: a node whose colour function
    "gradient", function "function" or gradient kind "type" is empty has nothing to draw, so the
    generator gives no texture and its validity names the missing property.
*/
class SingleComponentLayerGenerator : public ShaderBasedLayerGenerator
{
public:
    /** The name of the node's first empty property among "gradient", "function" and "type"; empty
        when none is missing. */
    juce::String findMissingFunction();
    /** Null while a function is missing, else the base's raw texture. */
    Texture* getRawTexture() override;
    /** "Missing function: " followed by the property's name while one is missing. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The earlier "beginColor" and "endColor" go to the colour function (the base's routing) only
        when they hold a colour's structure; any other value is left out. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

private:
    /** The node's pointers that must hold an object, found once per node. */
    struct RequiredPointer
    {
        const char* name;
        qel::ObjectOwnedPointer* pointer;
    };
    std::vector<RequiredPointer> requiredPointers;
    const Texture* requiredPointersNode = nullptr;
};

} // namespace vimor
