// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as the cache file of a directory ("media/.vimor/cache.dat",
// as a media directory carries it) populate a directory object. Nothing crashes, every child
// populated is a plain name inside the directory, and nothing is written or created outside it.
#include "FileTestSupport.h"

#include "Libraries/VimorSDK/File/Directory.h"

#include <cstdlib>

namespace
{
const juce::File& getOuterFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-cache", "");
        f.createDirectory();
        return f;
    }();
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        fileTestSupport::ensureFileClasses();
        return true;
    }();
    (void) done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    ensureClasses();

    const auto& outer = getOuterFolder();
    const auto media = outer.getChildFile ("media");
    media.deleteRecursively();
    media.getChildFile ("a.txt").replaceWithText ("a");
    const auto cacheFile = media.getChildFile (".vimor/cache.dat");
    cacheFile.getParentDirectory().createDirectory();
    cacheFile.replaceWithData (data, size);

    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    {
        auto* directory = new vimor::Directory (media);
        directory->enableReferenceCounting();
        directory->addReference();
        directory->cache.populate (context, cacheFile);
        for (int i = 0; i < directory->getNumChildren(); ++i)
            if (auto* child = directory->getChild (i); child == nullptr || ! vimor::isPlainFileName (child->getFriendlyName()) || child->getNativeFile().getParentDirectory() != media)
                std::abort();
        directory->releaseReference();
    }

    const auto outside = outer.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    if (outside.size() != 1 || outside[0] != media)
        std::abort();
    return 0;
}
