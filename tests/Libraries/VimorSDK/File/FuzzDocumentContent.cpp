// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as a document's content file, in a directory document or as a
// single-file document, go through readContentState and open (legacy forms included: wrapped
// content, bare owned pointers, legacy projects whose items are written out as files). Nothing
// crashes, and nothing is written outside the document's own folder.
//
// Input: a form byte (bit 0: directory document, bit 1: ask for a version), then the file's bytes.
#include "DocumentTestSupport.h"

#include <cstdlib>

namespace
{
const juce::File& getOuterFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-document", "");
        f.createDirectory();
        return f;
    }();
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        documentTestSupport::ensureDocumentClasses();
        return true;
    }();
    (void) done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 20))
        return 0;
    ensureClasses();

    const auto& outer = getOuterFolder();
    const auto inner = outer.getChildFile ("media");
    inner.deleteRecursively();
    inner.createDirectory();

    const bool directory = (data[0] & 1) != 0;
    const juce::String version = (data[0] & 2) != 0 ? "v1" : "";
    const auto documentPath = inner.getChildFile ("fuzz.compo");
    juce::File contentFile;
    if (directory)
    {
        documentPath.createDirectory();
        contentFile = version.isEmpty() ? documentPath.getChildFile (".content") : documentPath.getChildFile (".versions/v1");
        contentFile.getParentDirectory().createDirectory();
    }
    else
    {
        contentFile = documentPath;
    }
    contentFile.replaceWithData (data + 1, size - 1);

    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = vimor::Document::readContentState (context, documentPath, version);
    if (state != nullptr && state->getType() != qel::State::Type::variablesType)
        std::abort(); // a result is always a variables State

    {
        vimor::Document document (documentPath, qel::findClassByName ("LayerGenerator"));
        document.open (version);
        document.content.set (nullptr, false);
    }

    // Everything written stays inside the document's folder, itself inside "media".
    const auto outside = outer.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*");
    if (outside.size() != 1 || outside[0] != inner)
        std::abort();
    if (! directory && inner.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size() > 2)
        std::abort(); // a single-file document and at most its companion
    return 0;
}
