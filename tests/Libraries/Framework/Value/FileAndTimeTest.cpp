// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Framework/Value/Time.h"

namespace fileAndTimeTest
{
using valuetest::ChangeCounter;
using NativeFiles = valuetest::ValueTest;

TEST_F (NativeFiles, PathsCompareByForm)
{
    qel::NativeFile file;
    ChangeCounter counter (file);

    // Windows forms compare as Windows does, ignoring case.
    EXPECT_TRUE (file.setPath ("c:\\data\\A.TXT", true));
    // The result tells whether the path changed. A path that differs only in case counts as the
    // same, so the first spelling stays and nobody is notified.
    EXPECT_FALSE (file.setPath ("C:\\Data\\a.txt", true));
    EXPECT_EQ (file.toString(), "c:\\data\\A.TXT") << "kept exactly as written";
    // A Windows path stays available as text, but gives an empty juce::File here.
    EXPECT_EQ (file.getFile(), juce::File());

    // Native paths are case-sensitive.
    EXPECT_TRUE (file.setValue (juce::File ("/data/show.compo"), true));
    EXPECT_TRUE (file.setValue (juce::File ("/data/Show.compo"), true));
    EXPECT_FALSE (file.setPath ("/data/other/../Show.compo", true)) << "normalised first";
    EXPECT_EQ (file.getFile().getFullPathName(), "/data/Show.compo");
    // One change for the Windows path and one for each of the two native paths; the two calls that
    // returned false add nothing.
    EXPECT_EQ (counter.count, 3);

    EXPECT_TRUE (qel::NativeFile::isWindowsPath ("D:/media"));
    EXPECT_FALSE (qel::NativeFile::isWindowsPath ("/media/d:"));
    // A letter and a colon at the start are enough, and so is a backslash anywhere, even after a
    // leading slash.
    for (auto* windows : { "c:", "z:\\", "\\\\server\\share", "media\\a.png", "/caf\xc3\xa9\\x" })
        EXPECT_TRUE (qel::NativeFile::isWindowsPath (juce::CharPointer_UTF8 (windows))) << windows;
    // A colon counts only as the second character after a plain letter: a digit, an accented word
    // or a slash before the letter leaves the path native.
    for (auto* native : { "", "c", "1:/x", ":/x", "/c:/x", "caf\xc3\xa9:/x" })
        EXPECT_FALSE (qel::NativeFile::isWindowsPath (juce::CharPointer_UTF8 (native))) << native;
}

TEST_F (NativeFiles, TheFileOfANativePathIsTheToolkitsFileOfThatPath)
{
    // Whatever form was set, the file read back is the one the toolkit makes of the stored text,
    // through every way a path gets in.
    for (auto* text : { "/data/show.compo", "/data/./a/../b/", "//server/share", "/a//b", "/a/b.", "/", "~/shows/demo.compo", "/a/b/", "/a/./b", "/a/b/..", "/a/b/.", "/./a", "/a.b/c", "/a./b", "/a/b//" })
    {
        SCOPED_TRACE (text);
        qel::NativeFile set;
        set.setPath (text, false);
        EXPECT_EQ (set.getFile().getFullPathName(), juce::File (set.getPath()).getFullPathName());
        EXPECT_EQ (set.getFile().getFullPathName(), juce::File (text).getFullPathName());
        // With round brackets in place of the braces this line would declare a function and not an
        // object.
        const qel::NativeFile made (juce::File { juce::String (text) });
        EXPECT_EQ (made.getFile().getFullPathName(), juce::File (text).getFullPathName());
        qel::NativeFile unparsed;
        // This file still carries the raw text, such as "/data/./a/../b/", so setValue has to
        // normalise it as setPath does.
        unparsed.setValue (juce::File::createFileWithoutCheckingPath (text), false);
        EXPECT_EQ (unparsed.getFile().getFullPathName(), juce::File (text).getFullPathName()) << "a toolkit file made without parsing";
        qel::NativeFile copied;
        set.copyTo (copied);
        EXPECT_EQ (copied.getFile().getFullPathName(), juce::File (text).getFullPathName());
    }
}

TEST_F (NativeFiles, SaveAndLoadKeepThePathText)
{
    qel::NativeFile file;
    file.setPath ("C:\\Shows\\Demo.compo", false);

    auto state = qel::saveObjectToState (file, false);
    EXPECT_EQ (state->getString(), "C:\\Shows\\Demo.compo");

    // The bare path text loads into a directory as well.
    state->setClassExpression (nullptr);
    qel::NativeDirectory directory;
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    EXPECT_TRUE (qel::loadObjectFromState (directory, context, state, qel::importEveryState)) << messages;
    EXPECT_EQ (directory.getPath(), "C:\\Shows\\Demo.compo");
    // An integer State is no path, and loading has to report that by returning false.
    EXPECT_FALSE (qel::loadObjectFromState (directory, context, std::make_shared<qel::State> (3), qel::importEveryState));
}

TEST_F (NativeFiles, Extensions)
{
    struct Case
    {
        const char* path;
        const char* extension;
    };
    // Only the last dot of the last path part counts, with both kinds of slash ending a part, so
    // the dot in old.dir is ignored. A leading dot does start an extension, a trailing one gives
    // none, and the case is kept.
    const Case cases[] = {
        { "archive.tar.gz", "gz" },
        { "C:\\old.dir\\file", "" },
        { "/old.dir/file", "" },
        { ".hidden", "hidden" },
        { "name.", "" },
        { "/media/clip.MOV", "MOV" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::getPathExtension (c.path), c.extension) << c.path;

    EXPECT_EQ (qel::getFileExtension (juce::File ("/tmp/a.png")), "png");
}

TEST_F (NativeFiles, FileUtilities)
{
    // A TemporaryFile only picks an unused name and creates nothing, so the name can be used for a
    // directory.
    const juce::TemporaryFile temporary;
    const auto root = temporary.getFile();
    root.createDirectory();

    const auto deep = root.getChildFile ("b").getChildFile ("c");
    qel::createDirectoryWithParents (deep);
    EXPECT_TRUE (deep.isDirectory());

    const auto text = root.getChildFile ("text.txt");
    // The zero byte ends the text: seven bytes are written, and four characters come back.
    const char bytes[] = { 'a', 'b', 'c', 'd', 0, 'e', 'f' };
    text.replaceWithData (bytes, sizeof (bytes));
    EXPECT_EQ (qel::loadFileAsText (text), "abcd");
    EXPECT_EQ (qel::loadFileAsText (root.getChildFile ("missing")), "");

    // Asking must not alter the file, so the size is compared afterwards. A directory and a
    // missing file both count as not writable.
    EXPECT_TRUE (qel::isFileWritable (text));
    EXPECT_EQ (text.getSize(), (juce::int64) sizeof (bytes)) << "not truncated";
    EXPECT_FALSE (qel::isFileWritable (deep));
    EXPECT_FALSE (qel::isFileWritable (root.getChildFile ("missing")));

    // The clean-up of TemporaryFile does not delete a directory that has contents, so the tree is
    // removed here.
    root.deleteRecursively();
}

using TimeValues = valuetest::ValueTest;

TEST_F (TimeValues, TextForms)
{
    qel::Time unset;
    EXPECT_EQ (unset.toString(), "N/A");
    EXPECT_EQ (unset.toFileNameString(), "_");

    // Months count from 0 in juce::Time, so 11 is December.
    const juce::Time local (2026, 11, 3, 7, 5, 9, 250, true); // 3 December 2026, local time
    qel::Time time (local);
    EXPECT_EQ (time.toString(), "2026/12/03 07:05:09");
    // The file name form has no slashes or colons and does not pad the time with zeros.
    EXPECT_EQ (time.toFileNameString(), "2026-12-3_7-5-9");
    EXPECT_EQ (time.toShortString(), "03/12/2026 07:05");

    // From 9.250 to 9.750 seconds the text stays the same, but equality compares milliseconds.
    qel::Time sameSecond (juce::Time (local.toMilliseconds() + 500));
    EXPECT_EQ (sameSecond.toString(), time.toString());
    EXPECT_FALSE (sameSecond.equals (time));

    ChangeCounter counter (time);
    time.setValue (local, true);
    EXPECT_EQ (counter.count, 0);

    auto state = qel::saveObjectToState (time, false);
    // The State holds milliseconds and not the text, so saving and loading keeps the 250 that
    // toString drops.
    EXPECT_EQ (state->getInteger(), local.toMilliseconds());
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    EXPECT_TRUE (qel::loadObjectFromState (unset, context, state, qel::importEveryState));
    EXPECT_TRUE (unset.equals (time));
}

TEST_F (TimeValues, SeedsConvertToIntegers)
{
    qel::Seed seed (42);
    qel::Integer target;
    EXPECT_TRUE (seed.canConvertTo (target));
    seed.convertTo (target);
    EXPECT_EQ (target.getValue(), 42);
}

TEST_F (TimeValues, HeldObjectSlots)
{
    qel::Object* slot = nullptr;
    EXPECT_EQ (qel::heldObjectToString (slot), "<null>");
    EXPECT_EQ (qel::getHeldObjectClass (slot), nullptr);

    qel::Integer parent;
    // The result is the class the slot held before the call, not the new object: null for an empty
    // slot, and Integer on the second call below, which creates nothing.
    EXPECT_EQ (qel::createHeldObject (slot, qel::classOf<qel::Integer>(), &parent), nullptr);
    ASSERT_NE (slot, nullptr);
    EXPECT_TRUE (slot->isOwned());
    EXPECT_EQ (slot->getParent(), &parent);
    EXPECT_EQ (qel::heldObjectToString (slot), "0");

    auto* held = slot;
    EXPECT_EQ (qel::createHeldObject (slot, qel::classOf<qel::Integer>(), &parent), qel::classOf<qel::Integer>());
    EXPECT_EQ (slot, held) << "an occupied slot is left alone";
    // The slot is passed by reference and set to null, so no dangling pointer remains.
    qel::Object::destroyHeldObject (slot);
    EXPECT_EQ (slot, nullptr);
}
} // namespace fileAndTimeTest
