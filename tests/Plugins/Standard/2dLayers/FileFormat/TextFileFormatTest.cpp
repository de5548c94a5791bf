// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ImageFileTestSupport.h"

#include "Plugins/Standard/2dLayers/FileFormat/TextFileFormat.h"

namespace textFileFormatTest
{
using namespace imageFileTestSupport;

// The two sample files exist and hold text, so the refusals checked below come from the format
// itself and not from a missing or empty file.
TEST (TextFileFormat, NamesTheTextExtensionsAndLoadsNothingWithoutAnError)
{
    ensureReaderClasses();
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("TextFileFormat"));
    const auto* format = dynamic_cast<const vimor::TextFileFormat*> (converter);
    ASSERT_NE (format, nullptr);
    EXPECT_EQ (format->getFormatName(), "TextFileFormat");
    juce::StringArray extensions;
    // The extension list has no stored length and ends at a null pointer, which stops the walk.
    for (auto* const* e = format->getFileExtensions(); *e != nullptr; ++e)
        extensions.add (*e);
    // Comparing whole arrays fixes the order of the extensions as well as their names.
    EXPECT_EQ (extensions, juce::StringArray ({ "txt", "nfo", "xnfo" }));

    fileTestSupport::TemporaryFolder folder;
    for (const char* name : { "readme.nfo", "scene.xnfo" })
    {
        const auto file = folder.root.getChildFile (name);
        file.replaceWithText ("some text");
        const vimor::ImageFile dataFile (file);
        vimor::FileLoadContext loadContext (const_cast<vimor::ImageFile&> (dataFile), nullptr);
        EXPECT_FALSE (format->canLoad (loadContext)) << name;
        EXPECT_EQ (format->loadFileContent (loadContext), nullptr) << name;

        // A refused conversion must also be silent: it returns false, leaves target null and
        // writes nothing to reports, which the context is given to collect messages.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        qel::ObjectOwnedPointer target;
        EXPECT_FALSE (format->convert (context, dataFile, target)) << name;
        EXPECT_EQ (target.get(), nullptr);
        EXPECT_TRUE (reports.isEmpty()) << reports;
    }
}

} // namespace textFileFormatTest
