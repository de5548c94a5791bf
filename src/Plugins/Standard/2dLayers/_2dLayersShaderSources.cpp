// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Finds one of the plugin's compiled-in shader texts by path and turns it into class attributes,
// for a class being declared or for a registration's options; both ways build them in
// with2dLayersShaderSource.
const EmbeddedShaderSource* find2dLayersShaderSource (const char* path)
{
    return findEmbeddedShaderSource (_2dLayersShaderSources, num2dLayersShaderSources, path);
}

void declare2dLayersShaderSource (qel::DeclarationContext& c, const char* path)
{
    qel::declareClassOptionAttributes (c, with2dLayersShaderSource (path));
}

qel::ClassOptions with2dLayersShaderSource (const char* path, qel::ClassOptions options)
{
    const auto* source = find2dLayersShaderSource (path);
    // The plugin's origins name their file without its extension.
    const auto origin = source != nullptr ? juce::String::fromUTF8 (source->treePath).upToLastOccurrenceOf (".kglsl", false, false) : juce::String();
    // origin has to live until this call is done, since toRawUTF8 points into it. An unknown path
    // passes a null text.
    return withShaderSourceAttributes (source != nullptr ? source->text : nullptr, origin.toRawUTF8(), std::move (options));
}
} // namespace vimor
