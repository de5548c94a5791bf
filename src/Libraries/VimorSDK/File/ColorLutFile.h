// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/VimorSDK/File/DataFile.h"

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

/** A directory of six face pictures; its content is a CubeMapColor2dBuffers. */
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
};

} // namespace vimor
