// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

namespace vimor
{
// Older documents stored the six inputs of the PBR surface renderer as layer generators under
// "albedoTexture", "metallicTexture", "roughnessTexture", "normalTexture", "emissiveTexture" and
// "occlusionTexture". The renderer reads them with these helpers:
//
//     bool PBRSurfaceNodeRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
//     {
//         if (isLegacyPBRInputName (name))
//             return loadLegacyPBRInput (importer, *this, name);
//         return PBRBasedNodeRenderer::loadVariable (importer, name);
//     }

/** Whether a saved variable goes through loadLegacyPBRInput: its name ends with "Texture". */
bool isLegacyPBRInputName (const juce::String& name);

/** The input of renderer that one of the six older names stands for ("roughnessTexture" gives
    the variable "roughness"); null for any other name. */
qel::Object* findLegacyPBRInput (const qel::Object& renderer, const juce::String& name);

/** Loads the saved "…Texture" variable being read into the input of renderer named without the
    suffix: a "UniformLayerGenerator" becomes a "UniformColorizer" with the same variables, any
    other layer generator the layer of a "LayerColorizer". A value that is not an owned pointer to
    an object is reported as "Unrecognized syntax" (in "PBRSurfaceNodeRenderer compatibility
    loading"), the input keeps its value and the answer is false. */
bool loadLegacyPBRInput (qel::ObjectImporter& importer, qel::Object& renderer, const juce::String& name);

} // namespace vimor
