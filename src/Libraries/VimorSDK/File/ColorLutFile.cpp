// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ColorLutFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <glm/vec3.hpp>
#include <juce_graphics/juce_graphics.h>

namespace vimor
{
void ColorLutFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "Color3dBuffer");
}

void ColorLutFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ColorLutFile::resolution, "IVector3d", "resolution");
}

ColorLutFile::ColorLutFile()
{
    resolution.setParent (this);
}

ColorLutFile::ColorLutFile (const juce::File& path) : DataFile (path)
{
    resolution.setParent (this);
}

void ColorLutFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&resolution);
}

void ColorLutFile::collectSummaryVariables (FileSummary& summary)
{
    summary.firstDimension = resolution.getVariable (0);
    summary.secondDimension = resolution.getVariable (1);
    summary.thirdDimension = resolution.getVariable (2);
}

juce::AttributedString ColorLutFile::getInformationText() const
{
    auto text = DataFile::getInformationText();
    const auto r = resolution.getVector();
    text.append ("Resolution: ", juce::Font (12.0f, juce::Font::bold));
    if (r.x != 0 && r.y != 0 && r.z != 0)
    {
        text.append (juce::String (r.x) + "x" + juce::String (r.y) + "x" + juce::String (r.z), juce::Font (12.0f));
        text.append ("\n");
    }
    else
        text.append ("N/A\n", juce::Font (12.0f));
    return text;
}

//==============================================================================
void SvgFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "SvgContent");
}

SvgFile::SvgFile() = default;

SvgFile::SvgFile (const juce::File& path) : DataFile (path) {}

void CubeMapFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "CubeMapColor2dBuffers");
}

CubeMapFile::CubeMapFile() = default;

CubeMapFile::CubeMapFile (const juce::File& path) : DataFile (path) {}

} // namespace vimor
