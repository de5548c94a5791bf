// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ColorLutFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <glm/vec3.hpp>
#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// Gives three kinds of data file their content class through the fileContent attribute and adds
// what each needs beyond the common data file. A colour table reports a resolution that is set
// from outside, both in its summary and in its information text. An SVG file adds nothing more. A
// cube map is a directory, so its size and modification time are worked out from the files inside,
// and its readability check combines the reader's last error with a search for the six faces by
// name.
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
    qel::parentDeclaredMembers (*this);
}

ColorLutFile::ColorLutFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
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
    // One zero component is enough to count the resolution as unknown: 33, 33, 33 prints
    // "33x33x33", while 33, 33, 0 prints "N/A".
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

void CubeMapFile::refreshFileInformation (qel::ExecutionContext& context)
{
    // Must run before the total is set, so that the sum over the directory is the size that
    // remains.
    DataFile::refreshFileInformation (context);
    std::uint64_t total = 0;
    // Counts every file directly in the directory, whether or not it is a face; subdirectories are
    // not entered. A negative size is raised to 0 first, since the unsigned conversion would turn
    // it into a huge number.
    for (const auto& face : getNativeFile().findChildFiles (juce::File::findFiles, false, "*"))
        total += (std::uint64_t) juce::jmax ((juce::int64) 0, face.getSize());
    size.setValue (total, true);
}

juce::Time CubeMapFile::getLastModificationTime() const
{
    const auto directory = getNativeFile();
    // Starting from the directory's own time keeps an empty directory meaningful. With the
    // directory at 10:00 and one face rewritten at 10:05, the result is 10:05.
    auto latest = directory.getLastModificationTime();
    for (const auto& face : directory.findChildFiles (juce::File::findFiles, false, "*"))
        latest = juce::jmax (latest, face.getLastModificationTime());
    return latest;
}

bool CubeMapFile::checkReadable (juce::String& message)
{
    // An error from the last read takes precedence, and the faces are not searched for in that
    // case.
    if (loadError.isNotEmpty())
    {
        message = loadError;
        return false;
    }
    const auto faces = findFaceFiles (getNativeFile());
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i] == juce::File() || ! faces[i].existsAsFile())
        {
            // Faces are counted from 1 in the message: a missing negative x face has index 1 and
            // is reported as number 2.
            message = "Could not load face number " + juce::String ((int) i + 1);
            return false;
        }
    return true;
}

std::array<juce::File, 6> CubeMapFile::findFaceFiles (const juce::File& directory)
{
    std::array<juce::File, 6> faces;
    for (const auto& file : directory.findChildFiles (juce::File::findFiles, false, "*"))
    {
        const auto name = file.getFileName();
        const bool negative = name.contains ("neg");
        if (! negative && ! name.contains ("pos"))
            continue;
        // Stays -1 when no axis letter stands directly before a dot, so "posx_1.jpg" is ignored.
        // The x test comes first, so a name containing both "x." and "y." counts as x.
        int base = -1;
        if (name.contains ("x."))
            base = 0;
        else if (name.contains ("y."))
            base = 2;
        else if (name.contains ("z."))
            base = 4;
        // Each axis has two slots, positive then negative: "posx.jpg" goes to 0 + 0 = 0 and
        // "sky_negy.png" to 2 + 1 = 3.
        if (base >= 0)
            faces[(size_t) (base + (negative ? 1 : 0))] = file;
    }
    return faces;
}

} // namespace vimor
