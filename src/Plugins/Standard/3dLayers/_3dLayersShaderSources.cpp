// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Finds the 3D layer plugin's compiled-in shader texts by path and passes a found entry on as
// class option attributes; declaring builds on the options function, which builds on the lookup.
const EmbeddedShaderSource* find3dLayersShaderSource (const char* path)
{
    return findEmbeddedShaderSource (_3dLayersShaderSources, num3dLayersShaderSources, path);
}

void declare3dLayersShaderSource (qel::DeclarationContext& c, const char* path)
{
    qel::declareClassOptionAttributes (c, with3dLayersShaderSource (path));
}

qel::ClassOptions with3dLayersShaderSource (const char* path, qel::ClassOptions options)
{
    const auto* source = find3dLayersShaderSource (path);
    // The plugin's origins name their file without its extension.
    const auto origin = source != nullptr ? juce::String::fromUTF8 (source->treePath).upToLastOccurrenceOf (".kglsl", false, false) : juce::String();
    // An unknown path passes a null text with an empty origin. origin stays a named local so that
    // its UTF-8 pointer lives through the call.
    return withShaderSourceAttributes (source != nullptr ? source->text : nullptr, origin.toRawUTF8(), std::move (options));
}
} // namespace vimor
