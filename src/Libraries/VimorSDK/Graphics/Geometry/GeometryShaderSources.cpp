// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
namespace
{
const juce::String sourceFolder = "Graphics/Geometry/";

// Attributes are stored on the class being declared, so they belong to the class and not to each
// instance.
void setText (qel::DeclarationContext& c, const juce::String& name, const juce::String& text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (text));
}
} // namespace

const char* getGeometryShaderSource (const char* fileName)
{
    // A linear search with an exact, case-sensitive comparison; it does not depend on the table's
    // order.
    for (int i = 0; i < numGeometryShaderSources; ++i)
        if (std::strcmp (geometryShaderSources[i].name, fileName) == 0)
            return geometryShaderSources[i].text;
    jassertfalse;
    // An empty text instead of null keeps the result usable by the callers, which pass it straight
    // to fromUTF8.
    return "";
}

void declareGeometryShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    setText (c, "shaderSourceCode", juce::String::fromUTF8 (getGeometryShaderSource (fileName)));
    setText (c, "shaderSourceCodeOrigin", sourceFolder + fileName);
}

void declareGeometryShaderInclude (qel::DeclarationContext& c, const char* fileName)
{
    // The extension is cut off to form the attribute name: "Noise.kglsl" would give
    // shaderIncludeNoise and shaderIncludeNoiseOrigin, the latter holding
    // "Graphics/Geometry/Noise.kglsl".
    const auto name = "shaderInclude" + juce::String (fileName).upToLastOccurrenceOf (".kglsl", false, false);
    setText (c, name, juce::String::fromUTF8 (getGeometryShaderSource (fileName)));
    setText (c, name + "Origin", sourceFolder + fileName);
}
} // namespace vimor
