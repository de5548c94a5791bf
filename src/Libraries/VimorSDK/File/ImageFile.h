// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
/** A picture file; its content is a Color2dBuffer. codec, resolution and pixelFormat are written
    by the element that shows the picture, from the loaded picture. */
class ImageFile : public DataFile
{
    QEL_OBJECT (ImageFile, DataFile)

public:
    /** Declares fileContent = Color2dBuffer. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares codec, resolution and pixelFormat, read-only. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An image file without path. */
    ImageFile();
    /** An image file for path. */
    explicit ImageFile (const juce::File& path);

    /** Clears the premultiplied-alpha flag of a ".png" file loaded on the data thread. */
    bool load (qel::ObjectImporter& importer) override;
    /** The data file's dependencies, then codec, resolution and pixelFormat. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** codec, the width and height of resolution, and pixelFormat. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then the codec, the resolution and the pixel format's description. */
    juce::AttributedString getInformationText() const override;
    /** False with "The resolution is 0, vimor probably can't read the file." when the width or
        height is 0. */
    bool checkReadable (juce::String& message) override;

    qel::StringObject codec;
    qel::PixelSize resolution;
    graphics::PixelFormat pixelFormat;
};

/** A Photoshop picture file: an image file of its own kind. */
class PsdImageFile : public ImageFile
{
    QEL_OBJECT (PsdImageFile, ImageFile)

public:
    /** A file without path. */
    PsdImageFile();
    /** A file for path. */
    explicit PsdImageFile (const juce::File& path);
};

} // namespace vimor
