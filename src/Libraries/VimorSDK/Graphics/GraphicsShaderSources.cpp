// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
namespace
{
// The text is stored as a state of the class being declared, not of an instance.
void setGraphicsSourceText (qel::DeclarationContext& c, const juce::String& name, const juce::String& text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (text));
}

const EmbeddedShaderSource& getGraphicsSource (const char* fileName)
{
    // Static, so the returned reference stays valid when a name is unknown and the assertion is
    // compiled out.
    static const EmbeddedShaderSource missing { "", "", "" };
    auto* source = findGraphicsShaderSource (fileName);
    jassert (source != nullptr); // every declared file is compiled in
    return source != nullptr ? *source : missing;
}
} // namespace

// Compares the name exactly, case included, entry by entry, so it does not depend on the table's
// order by path. The result points into the table and must not be freed.
const EmbeddedShaderSource* findGraphicsShaderSource (const char* fileName)
{
    for (int i = 0; i < numGraphicsShaderSources; ++i)
        if (std::strcmp (graphicsShaderSources[i].name, fileName) == 0)
            return &graphicsShaderSources[i];
    return nullptr;
}

void declareGraphicsShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    auto& source = getGraphicsSource (fileName);
    setGraphicsSourceText (c, "shaderSourceCode", juce::String::fromUTF8 (source.text));
    setGraphicsSourceText (c, "shaderSourceCodeOrigin", juce::String::fromUTF8 (source.treePath));
}

void declareGraphicsShaderInclude (qel::DeclarationContext& c, const char* fileName)
{
    auto& source = getGraphicsSource (fileName);
    // "Common.kglsl" becomes "shaderIncludeCommon", with its path under
    // "shaderIncludeCommonOrigin". A name without that extension is used whole.
    const auto name = "shaderInclude" + juce::String (fileName).upToLastOccurrenceOf (".kglsl", false, false);
    setGraphicsSourceText (c, name, juce::String::fromUTF8 (source.text));
    setGraphicsSourceText (c, name + "Origin", juce::String::fromUTF8 (source.treePath));
}
} // namespace vimor
