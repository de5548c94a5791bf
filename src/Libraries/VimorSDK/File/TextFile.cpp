// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/TextFile.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Defines three data files that differ only in the type name they declare for the attribute
// fileContent: String, Xml or State. The constructors add no state of their own and hand a given
// path straight to DataFile.
void TextFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "String");
}

TextFile::TextFile() = default;

TextFile::TextFile (const juce::File& path) : DataFile (path) {}

void XmlFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "Xml");
}

XmlFile::XmlFile() = default;

XmlFile::XmlFile (const juce::File& path) : DataFile (path) {}

void ZelbaFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "State");
}

ZelbaFile::ZelbaFile() = default;

ZelbaFile::ZelbaFile (const juce::File& path) : DataFile (path) {}

} // namespace vimor
