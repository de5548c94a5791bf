// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Space/VariableAddress.h"

namespace fileMessagesTest
{
using namespace fileTestSupport;

/** An origin that is no service of this program, as a peer's connection is. */
struct PeerOrigin : qel::MessageOrigin
{
    qel::ObjectSpaceScope* getObjectSpaceScope (qel::Service& receiver) override { return &receiver; }
    juce::String getName() override { return "peer"; }
};

using FileMessages = DataServiceFixture;

bool isCached (vimor::DataService& data)
{
    // The lambda writes this local by reference, so runOnService has to finish the lambda before
    // it returns.
    bool cached = false;
    runOnService (data, [&] {
        auto* directory = qel::dynamicCast<vimor::MediaDirectory> (data.getDataRoot()->findFile ("Show", nullptr, false));
        // A name that finds nothing, or something other than a media directory, counts as not
        // cached.
        cached = directory != nullptr && directory->cached.getValue();
    });
    return cached;
}

TEST_F (FileMessages, CachingAMediaDirectoryActsOnlyOnAnExistingOneAskedByThisProgram)
{
    start();
    PeerOrigin peer;
    vimor::CacheMediaDirectoryMessage message;
    message.mediaDirectoryName.setValue ("Show", false);
    data.postMessage (message, &peer);
    // The empty call serves as a barrier: the check below relies on the data thread having dealt
    // with the message posted before it.
    onData ([] {});
    EXPECT_FALSE (isCached (data)) << "a peer's message is not processed";

    // An unknown name, an absolute path, a folder inside a media directory and an empty name must
    // each leave everything as it was.
    for (auto* name : { "Nope", "/etc", "Show/sub", "" })
    {
        vimor::CacheMediaDirectoryMessage other;
        other.mediaDirectoryName.setValue (name, false);
        data.postMessage (other, nullptr);
    }
    onData ([] {});
    EXPECT_FALSE (isCached (data));
    onData ([&] {
        EXPECT_FALSE (data.getDataRoot()->findFile ("Show/sub")->hasFlag (qel::Object::flagDestroying));
        // The request for "/etc" must not have brought a folder from outside the media directories
        // into the tree.
        EXPECT_EQ (data.getDataRoot()->externalFiles.getNumChildren(), 0);
    });

    data.postMessage (message, nullptr);
    onData ([] {});
    EXPECT_TRUE (isCached (data));
    // Other threads may add reports, so the list is read under its lock. The refused requests must
    // not have logged errors either.
    const juce::ScopedLock sl (reportsLock);
    for (auto& line : reports)
        EXPECT_FALSE (line.startsWith ("Error: ")) << line;
}

TEST_F (FileMessages, StandardPacksAreCachedWhenEveryNamedMediaDirectoryIsFoundAndCached)
{
    start();
    auto evaluate = [&] (std::vector<juce::String> names) {
        bool result = false;
        onData ([&] {
            // The predicate reads the data tree, so it is built and evaluated on the data thread,
            // and its result is carried out by reference.
            vimor::StandardPacksCached predicate (std::move (names));
            result = predicate.evaluate (data.getDataRoot());
        });
        return result;
    };
    EXPECT_FALSE (evaluate ({ "Show" }));
    // With no names there is nothing left to be uncached, so the answer is true.
    EXPECT_TRUE (evaluate ({}));

    vimor::CacheMediaDirectoryMessage message;
    message.mediaDirectoryName.setValue ("Show", false);
    data.postMessage (message, nullptr);
    onData ([] {});
    EXPECT_TRUE (evaluate ({ "Show" }));
    EXPECT_FALSE (evaluate ({ "Show", "Nope" }));
    EXPECT_FALSE (evaluate ({ "Show/sub" })) << "a folder inside is no media directory";

    vimor::StandardPacksCached onOther ({ "Show" });
    EXPECT_FALSE (onOther.evaluate (nullptr));
}

TEST_F (FileMessages, AUserMessageWhoseFileNeverArrivesGivesUpWithAnError)
{
    start();
    onData ([&] {
        vimor::AddUserFileMessage add;
        // The test puts no file at this address, so the message cannot find its target.
        add.file.setVariableAddress (qel::VariableAddress ("data", 0x7777), false);
        // The failure count starts high, so that the message gives up within the three seconds
        // allowed below.
        add.numFailures.setValue (9998, false);
        data.postMessage (add, nullptr);
    });
    const auto error = juce::String ("Error: Something went wrong while trying to synchronize number of users in data service");
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (! getReports().contains (error) && juce::Time::getMillisecondCounter() < end)
        onData ([] {});
    EXPECT_TRUE (getReports().contains (error));
    // Counts equal lines, because contains would also pass if the error were reported more than
    // once.
    int numErrors = 0;
    for (auto& line : getReports())
        numErrors += line == error ? 1 : 0;
    EXPECT_EQ (numErrors, 1);
}

} // namespace fileMessagesTest
