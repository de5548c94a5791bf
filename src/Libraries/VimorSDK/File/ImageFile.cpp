// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ImageFile.h"

#include "Libraries/VimorSDK/File/DataService.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
void ImageFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "Color2dBuffer");
}

void ImageFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ImageFile::codec, "String", "codec");
    c.readOnlyVariable (&ImageFile::resolution, "PixelSize", "resolution");
    c.readOnlyVariable (&ImageFile::pixelFormat, "PixelFormat", "pixelFormat");
}

ImageFile::ImageFile()
{
    // Both constructors make this call themselves because neither delegates to the other; a
    // further constructor of this class would need it as well.
    qel::parentDeclaredMembers (*this);
}

ImageFile::ImageFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

bool ImageFile::load (qel::ObjectImporter& importer)
{
    // The base class loads first, so the flag cleared below overrides whatever value was just
    // read. The result is the base's own and isn't affected by the PNG step.
    const bool loaded = DataFile::load (importer);
    if (isDataServiceThread() && getNativeFile().getFileExtension() == ".png")
        pixelFormat.setFlags (graphics::PixelFormat::premultipliedAlpha, false);
    return loaded;
}

void ImageFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    // The list's type is spelled out because the three members have different classes, from which
    // the compiler could not deduce a common pointer type.
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &codec, &resolution, &pixelFormat })
        declarator.declareDependency (variable);
}

// Hands out pointers to the live variables and not copies, so the summary shows later changes but
// must not be used after this file is destroyed. Index 0 of resolution is the width and index 1
// the height.
void ImageFile::collectSummaryVariables (FileSummary& summary)
{
    summary.codec = &codec;
    summary.firstDimension = resolution.getVariable (0);
    summary.secondDimension = resolution.getVariable (1);
    summary.pixelFormat = &pixelFormat;
}

juce::AttributedString ImageFile::getInformationText() const
{
    const juce::Font bold (12.0f, juce::Font::bold), plain (12.0f);
    auto text = DataFile::getInformationText();
    text.append ("Codec: ", bold);
    text.append (codec.getValue().isEmpty() ? juce::String ("N/A") : codec.getValue(), plain);
    text.append ("\n");
    text.append ("Resolution: ", bold);
    // One zero dimension is enough to show "N/A"; a picture of 1920 by 1080 pixels gives
    // "1920x1080".
    if (resolution.getWidth() == 0 || resolution.getHeight() == 0)
        text.append ("N/A\n", plain);
    else
    {
        text.append (juce::String (resolution.getWidth()) + "x" + juce::String (resolution.getHeight()), plain);
        text.append ("\n");
    }
    // The pixel format decides which lines appear: each property it describes becomes one "name:
    // value" line, and an empty description adds nothing.
    qel::OwnedVector<qel::Property> description;
    pixelFormat.describe (description);
    for (int i = 0; i < description.size(); ++i)
    {
        text.append (description.get (i)->name.getValue() + ": ", bold);
        text.append (description.get (i)->value.getValue(), plain);
        text.append ("\n");
    }
    return text;
}

// Judges by the stored resolution alone and doesn't open the file, so the answer is only as
// current as the last resolution written. The message is left unchanged on success.
bool ImageFile::checkReadable (juce::String& message)
{
    if (resolution.getWidth() != 0 && resolution.getHeight() != 0)
        return true;
    message = "The resolution is 0, vimor probably can't read the file.";
    return false;
}

//==============================================================================
PsdImageFile::PsdImageFile() = default;

// Adds no behaviour: variables, loading and summary are inherited, and the ImageFile constructors
// already make the parentDeclaredMembers call.
PsdImageFile::PsdImageFile (const juce::File& path) : ImageFile (path) {}

} // namespace vimor
