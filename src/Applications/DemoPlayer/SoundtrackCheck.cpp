// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/SoundtrackCheck.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/MissingFilesDirectory.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

namespace vimor
{
namespace soundtrackCheck
{
/** Collects the active music elements of a tree. */
class MusicCollector : public AllElementVisitor
{
public:
    // Adds the element when it is an OggMusic and passes over other types, for which the cast
    // gives null.
    void visitAnyElement (Element& element) override
    {
        if (auto* music = dynamic_cast<OggMusic*> (&element))
            musics.add (music);
    }

    // Plain pointers into the visited tree, in visiting order; they hold only as long as its
    // elements do.
    juce::Array<OggMusic*> musics;
};

/** Why the file of music gave no music. */
juce::String findReason (OggMusic& music)
{
    // The tests run from the most specific cause to the least: no file, a load error of its own,
    // no read access, and decoding as what remains.
    auto* file = music.file.resolveFile (false).get();
    if (file == nullptr || qel::dynamicCast<MissingFile> (file) != nullptr)
        return "the file is missing";
    // Only the first line of the load error is kept, because the text ends up on one terminal
    // line.
    if (auto* data = qel::dynamicCast<DataFile> (file); data != nullptr && data->getLoadError().isNotEmpty())
        return data->getLoadError().upToFirstOccurrenceOf ("\n", false, false);
    if (! file->getNativeFile().hasReadAccess())
        return "permission denied";
    return "its content could not be decoded";
}
} // namespace soundtrackCheck

juce::StringArray findUnreadableSoundtracks (Element& show)
{
    soundtrackCheck::MusicCollector collector;
    show.accept (collector);
    juce::StringArray texts;
    for (auto* music : collector.musics)
    {
        const auto path = music->file.path.getValue();
        // An element without a path names no file, so it is not reported.
        if (path.isEmpty() || music->getLoadedMusicBuffer() != nullptr)
            continue;
        // Keeps the file name only: "music/a.ogg" gives "a.ogg", and a path without a slash stays
        // whole.
        texts.add (path.fromLastOccurrenceOf ("/", false, false) + " could not be read: " + soundtrackCheck::findReason (*music));
    }
    return texts;
}

} // namespace vimor
