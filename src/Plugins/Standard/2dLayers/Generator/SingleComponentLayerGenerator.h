// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Standard/2dLayers/Generator/ShaderBasedGeneratorClass.h"

namespace vimor
{
/**
    The shared part of the generators over single-component nodes: a node whose colour function
    "gradient", or whose function "function", is empty has nothing to draw, so the generator gives
    no texture and its validity names the missing property.
*/
class SingleComponentLayerGenerator : public ShaderBasedLayerGenerator
{
public:
    /** The name of the node's first empty function property ("gradient", then "function"); empty
        when none is missing. */
    juce::String findMissingFunction();
    /** Null while a function is missing, else the base's raw texture. */
    Texture* getRawTexture() override;
    /** "Missing function: " followed by the property's name while one is missing. */
    bool checkValidity (qel::SuccessStatus& result) override;
};

} // namespace vimor
