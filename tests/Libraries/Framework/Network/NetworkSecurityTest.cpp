// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The network key file and what each service accepts from peers.
#include "NetworkTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace networkSecurityTest
{
using namespace networkTestSupport;

// Exercises NetworkSecurity directly, without a socket. One fixture writes key files with chosen
// permissions into a temporary folder and loads them; the other takes a prepared security and asks
// which message States a service may receive. The key tests compare the exact error text collected
// by the context, so rewording a message breaks them. GoogleTest builds a new fixture object for
// each test, so lists and limits changed in one do not reach the next.
class NetworkSecurityFiles : public testing::Test
{
protected:
    // GoogleTest runs this after a failed ASSERT too, so the key files are removed even when a
    // test stops half way.
    void TearDown() override { folder.deleteRecursively(); }

    juce::File writeKeyFile (const juce::String& name, const juce::String& text, std::filesystem::perms permissions)
    {
        folder.createDirectory();
        auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        // Without further options this call replaces the whole mode, so the file ends with exactly
        // the given bits whatever the umask was. It comes after the write because that is what
        // creates the file.
        std::filesystem::permissions (file.getFullPathName().toStdString(), permissions);
        return file;
    }

    // createTempFile only picks an unused name; the directory appears with the first writeKeyFile.
    juce::File folder = juce::File::createTempFile ("keys");
};

TEST_F (NetworkSecurityFiles, OnlyAPrivateFileWithALongEnoughKeyServes)
{
    using std::filesystem::perms;
    // Mode 0600. The cases add one bit to it: group_read makes 0640, others_write makes 0602.
    const auto owner = perms::owner_read | perms::owner_write;
    // An empty error means that the file must load and leave the security with a key.
    struct Case
    {
        const char* name;
        juce::String text;
        perms permissions;
        juce::String error; // "%" stands for the file's path
    };
    // The short key is 15 bytes plus a line break. Counted untrimmed it would reach the minimum of
    // 16, so this case also shows that the length is taken after trimming.
    const Case cases[] = {
        { "good.key", "  a key long enough to serve\n", owner, {} },
        { "readable.key", "a key long enough to serve", owner | perms::group_read, "Network key file must be readable by its owner only: %" },
        { "writable.key", "a key long enough to serve", owner | perms::others_write, "Network key file must be readable by its owner only: %" },
        { "short.key", "fifteen bytes!!\n", owner, "Network key in % must have at least 16 bytes" },
        { "large.key", juce::String::repeatedString ("k", 1025), owner, "Network key file is too large: %" },
    };
    for (const auto& c : cases)
    {
        const auto file = writeKeyFile (c.name, c.text, c.permissions);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        qel::NetworkSecurity security;
        EXPECT_EQ (security.loadKeyFile (context, file), c.error.isEmpty()) << c.name;
        EXPECT_EQ (errors.trim(), c.error.isEmpty() ? juce::String() : "Error: " + c.error.replace ("%", file.getFullPathName())) << c.name;
        EXPECT_EQ (security.hasKey(), c.error.isEmpty()) << c.name;
        // The two files with wrong permissions hold a full key, so an error that quoted the
        // content would be caught here.
        EXPECT_FALSE (errors.contains ("a key long")) << "the key never shows";
    }

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // This security first fails on the missing file and then loads a good one: a failed load does
    // not block a later one.
    qel::NetworkSecurity security;
    const auto missing = folder.getChildFile ("missing.key");
    EXPECT_FALSE (security.loadKeyFile (context, missing));
    EXPECT_EQ (errors.trim(), "Error: Network key file does not exist: " + missing.getFullPathName());

    // Surrounding white space is not part of the key.
    ASSERT_TRUE (security.loadKeyFile (context, writeKeyFile ("trimmed.key", "\t a key long enough to serve \r\n", owner)));
    EXPECT_EQ (security.getKey().toString(), "a key long enough to serve");
}

class NetworkSecurityLists : public serviceTestSupport::ServiceSuite<NetworkTestClasses>
{
protected:
    // The class name is handed out for accepted and refused messages alike, so tests can check
    // what a refusal would report.
    bool accepts (const juce::String& service, const std::shared_ptr<qel::State>& message, juce::String* name = nullptr)
    {
        juce::String className;
        const bool accepted = security->acceptsMessage (service, *message, className);
        if (name != nullptr)
            *name = className;
        return accepted;
    }

    // Not const, so that a test can add lists or lower limits after construction.
    std::shared_ptr<qel::NetworkSecurity> security = makeSecurity();
};

TEST_F (NetworkSecurityLists, AServiceAcceptsExactlyTheClassesListedForIt)
{
    const auto ping = stateOf (NetPingMessage ("x", false));
    const auto echo = stateOf (NetEchoCall ("x"));
    EXPECT_TRUE (accepts ("data", ping));
    EXPECT_TRUE (accepts ("data", echo));
    EXPECT_FALSE (accepts ("session", echo)) << "listed for another service";
    EXPECT_FALSE (accepts ("unknown", ping));

    // A listed base class does not let its subclasses in.
    security->acceptMessages ("calls", { "RemoteCall" });
    // NetEchoCall is declared with RemoteCall as its base. The service "calls" is used because
    // "data" already lists NetEchoCall by name.
    EXPECT_FALSE (accepts ("calls", echo));

    // The framework's mirroring messages come only when listed.
    for (const char* name : { "MirroringRequestRemoteCall", "MirroringMessage", "ClearObjectSpaceMessage", "DiffObjectSpaceMessage" })
    {
        // A State with a class and no content is enough, as the decision rests on the class.
        auto state = std::make_shared<qel::State>();
        state->setClass (qel::findClassByName (name));
        EXPECT_FALSE (accepts ("data", state)) << name;
        security->acceptMessages ("mirror", { name });
        EXPECT_TRUE (accepts ("mirror", state)) << name;
    }

    // The client's hello goes to any service.
    EXPECT_TRUE (accepts ("anything", stateOf (qel::NetworkClientHelloMessage ("me"))));
}

TEST_F (NetworkSecurityLists, OnlyPlainNamesOfRegisteredClassesAreLookedAt)
{
    // Both names are listed on purpose: the refusals below then cannot come from a name that is
    // absent from the list.
    security->acceptMessages ("data", { "NoSuchMessage", "OwnedVector(NetPingMessage)" });
    juce::String name;

    auto unknown = std::make_shared<qel::State>();
    unknown->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("NoSuchMessage"));
    EXPECT_FALSE (accepts ("data", unknown, &name));
    EXPECT_EQ (name, "NoSuchMessage");

    auto generated = std::make_shared<qel::State>();
    // The expression prints exactly as the listed text, yet a template instance is no plain class
    // name and stays refused.
    generated->setClassExpression (qel::ClassRegistry::getInstance().internTemplateInstanceOf ("OwnedVector", qel::findClassByName ("NetPingMessage")));
    EXPECT_FALSE (accepts ("data", generated, &name));
    EXPECT_EQ (name, "OwnedVector(NetPingMessage)");

    // A State holding a bare number has no class, so a placeholder is reported instead of a name.
    EXPECT_FALSE (accepts ("data", std::make_shared<qel::State> (3), &name));
    EXPECT_EQ (name, "<no class>");
}

TEST_F (NetworkSecurityLists, NestingIsCappedAtTheLimit)
{
    security->limits.maxNestingDepth = 4;
    // The innermost value counts as a level: nest (4) wraps "bottom" three times, as owned
    // pointer, variable, owned pointer. Alternating the two makes the limit cover both ways of
    // nesting.
    auto nest = [] (int levels) {
        auto state = std::make_shared<qel::State> ("bottom");
        for (int i = 1; i < levels; ++i)
        {
            auto outer = std::make_shared<qel::State>();
            if (i % 2 == 0)
                outer->addVariable ("x", state);
            else
                outer->setOwnedPointer (state);
            state = outer;
        }
        return state;
    };
    EXPECT_TRUE (security->isWithinNestingLimit (*nest (4)));
    EXPECT_FALSE (security->isWithinNestingLimit (*nest (5)));
}

} // namespace networkSecurityTest
