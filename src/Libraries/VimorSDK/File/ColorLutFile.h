// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/VimorSDK/File/DataFile.h"

#include <array>

namespace vimor
{
/** A colour lookup table file (".cube", ".look"); its content is a Color3dBuffer. resolution is
    written by the modifier that uses the table. */
class ColorLutFile : public DataFile
{
    QEL_OBJECT (ColorLutFile, DataFile)

public:
    /** Declares fileContent = Color3dBuffer. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution, read-only. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A file without path. */
    ColorLutFile();
    /** A file for path. */
    explicit ColorLutFile (const juce::File& path);

    /** The data file's dependencies, then resolution. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The x, y and z of resolution. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then "Resolution: " x "x" y "x" z, or "N/A". */
    juce::AttributedString getInformationText() const override;

    graphics::IVector3d resolution;
};

/** An SVG drawing file; its content is an SvgContent. */
class SvgFile : public DataFile
{
    QEL_OBJECT (SvgFile, DataFile)

public:
    /** Declares fileContent = SvgContent. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    SvgFile();
    /** A file for path. */
    explicit SvgFile (const juce::File& path);
};

/** A directory of six face pictures; its content is a CubeMapColor2dBuffers. Its size and
    modification time are those of the pictures inside, so that rewriting a face reloads it. */
class CubeMapFile : public DataFile
{
    QEL_OBJECT (CubeMapFile, DataFile)

public:
    /** Declares fileContent = CubeMapColor2dBuffers. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    CubeMapFile();
    /** A file for path. */
    explicit CubeMapFile (const juce::File& path);

    /** The data file's information, with size the total of the files in the directory. */
    void refreshFileInformation (qel::ExecutionContext& context) override;
    /** The latest modification time of the directory and the files in it. */
    juce::Time getLastModificationTime() const override;
    /** False with loadError when the last read failed, or with "Could not load face number " +
        the number of the first face no file stands for. */
    bool checkReadable (juce::String& message) override;

    /** The face files of directory in cube-face order, recognised by name: "pos" or "neg", then
        "x.", "y." or "z." (posx.jpg, sky_negy.png; case-sensitive, "neg" wins); a later file
        replaces an earlier one of the same face. Empty files where no name matched. */
    static std::array<juce::File, 6> findFaceFiles (const juce::File& directory);

    /** Why the last read of the faces failed; empty after a successful read. Written by the
        reader on the thread that loads the content. */
    juce::String loadError;
};

} // namespace vimor
