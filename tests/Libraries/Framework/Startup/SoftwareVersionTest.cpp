// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/SoftwareVersion.h"

#include <gtest/gtest.h>

namespace softwareVersionTest
{
struct Expected
{
    const char* text;
    const char* program;
    const char* branch;
    int major, minor, build;
    const char* hash;
    const char* platform;
    bool result;
};

TEST (SoftwareVersion, ParsesTheFullTextForm)
{
    // A failed parse still fills the fields it could read: "P-master-2.5" returns false but leaves
    // 2, 5 and a build of 0. Numbers take leading digits only, so "12abc" gives 12, while "x"
    // gives 0 and fails. The platform ends at its first dot, which drops ".zip", and in the last
    // row turns "2.5.17" into "2".
    const Expected cases[] = {
        { "P-master-2.5.17.3fa81c07d2-win64.zip", "P", "master", 2, 5, 17, "3fa81c07d2", "win64", true },
        { "P-master-2.5", "P", "master", 2, 5, 0, "", "", false },
        { "P-master-2.5.17", "P", "master", 2, 5, 17, "", "", true },
        { "", "", "", 0, 0, 0, "", "", false },
        { "P", "P", "", 0, 0, 0, "", "", false },
        { "P--1.2.3", "P", "", 1, 2, 3, "", "", true },
        { "P-b-x.2.3", "P", "b", 0, 2, 3, "", "", false },
        { "P-b-12abc.4.5-linux64-extra", "P", "b", 12, 4, 5, "", "linux64", true },
        { "My-Program-master-2.5.17", "My", "Program", 0, 0, 0, "", "2", false },
    };
    for (auto& c : cases)
    {
        qel::SoftwareVersion v;
        EXPECT_EQ (v.parse (c.text), c.result) << c.text;
        EXPECT_EQ (v.getProgramName(), c.program) << c.text;
        EXPECT_EQ (v.getBranchName(), c.branch) << c.text;
        EXPECT_EQ (v.getMajorVersion(), c.major) << c.text;
        EXPECT_EQ (v.getMinorVersion(), c.minor) << c.text;
        EXPECT_EQ (v.getBuildRevision(), c.build) << c.text;
        EXPECT_EQ (v.getCommitHash(), c.hash) << c.text;
        EXPECT_EQ (v.getTargetPlatform(), c.platform) << c.text;
    }
}

TEST (SoftwareVersion, PrintsTheFullAndShortTextForms)
{
    qel::SoftwareVersion full ("P", "master", 2, 5, 17, "3fa81c07d2");
    full.setTargetPlatform ("win64");
    EXPECT_EQ (full.toString(), "P-master-2.5.17.3fa81c07d2-win64");
    EXPECT_EQ (full.getVersionString ("_"), "2_5_17");
    EXPECT_EQ (full.getFriendlyName(), "2.5.17");

    // The three numbers are printed even when they are zero, while an empty program, branch, hash
    // or platform goes together with its separator.
    EXPECT_EQ (qel::SoftwareVersion().toString(), "0.0.0");
    EXPECT_EQ (qel::SoftwareVersion ("", "master", 1, 2, 3, "").toString(), "master-1.2.3");
    EXPECT_EQ (qel::SoftwareVersion ("P", "", 1, 2, 3, "").toString(), "P-1.2.3");
    EXPECT_EQ (qel::SoftwareVersion ("", "", 2, 4, 9, "").toString(), "2.4.9");
}

TEST (SoftwareVersion, FullTextFormRoundTripsUnlessTheNameHoldsADash)
{
    qel::SoftwareVersion original ("Vimor", "master", 3, 1, 4, "abc");
    original.setTargetPlatform ("linux64");
    qel::SoftwareVersion read;
    EXPECT_TRUE (read.parse (original.toString()));
    EXPECT_TRUE (read == original);

    // The text is "Vimor-Player-master-3.1.4", so "master" lands where the numbers belong and the
    // parse fails, with the two wrong names already stored.
    qel::SoftwareVersion dashed ("Vimor-Player", "master", 3, 1, 4, "");
    EXPECT_FALSE (read.parse (dashed.toString()));
    EXPECT_EQ (read.getProgramName(), "Vimor");
    EXPECT_EQ (read.getBranchName(), "Player");
}

TEST (SoftwareVersion, OrdersByNumbersOnly)
{
    const qel::SoftwareVersion v2517 ("P", "master", 2, 5, 17, "");
    const qel::SoftwareVersion v24999 ("P", "master", 2, 4, 999, "");
    const qel::SoftwareVersion v2100 ("P", "master", 2, 10, 0, "");
    // Same numbers as v2517, but another program, branch and hash. Neither is less than the other
    // and yet they are not equal, so equality must not be derived from operator<.
    const qel::SoftwareVersion v2517b ("Q", "2.5", 2, 5, 17, "x");

    EXPECT_TRUE (v24999 < v2517);
    EXPECT_FALSE (v2517 < v24999);
    // Numbers are compared as numbers: as text, "2.10.0" would sort before "2.5.17".
    EXPECT_TRUE (v2517 < v2100);
    EXPECT_FALSE (v2517 < v2517b);
    EXPECT_FALSE (v2517b < v2517);
    EXPECT_FALSE (v2517 == v2517b);
}

TEST (SoftwareVersion, NullAndNumericBranchTests)
{
    EXPECT_TRUE (qel::SoftwareVersion().isNull());
    EXPECT_FALSE (qel::SoftwareVersion ("", "", 0, 0, 1, "").isNull());
    EXPECT_TRUE (qel::SoftwareVersion ("", "2.5", 0, 0, 0, "").hasNumericBranchName());
    // An empty branch name counts as numeric.
    EXPECT_TRUE (qel::SoftwareVersion().hasNumericBranchName());
    EXPECT_FALSE (qel::SoftwareVersion ("", "master", 0, 0, 0, "").hasNumericBranchName());
    EXPECT_TRUE (qel::SoftwareVersion ("", "master", 0, 0, 0, "").hasNonNumericBranchName());
}

TEST (SoftwareVersion, SetNotifiesOnlyChangedFields)
{
    qel::SoftwareVersion v ("P", "master", 1, 2, 3, "h");
    // The counter is compared with its value after construction, so the test does not depend on
    // where it starts.
    const auto before = v.getNumChanges();
    v.set ("P", "master", 1, 2, 3, "h");
    EXPECT_EQ (v.getNumChanges(), before);
    v.set ("P", "master", 1, 2, 4, "h");
    EXPECT_EQ (v.getNumChanges(), before + 1);
}

TEST (SoftwareVersion, DirectoryListingLinksResolveAgainstThePage)
{
    juce::Array<juce::URL> links;
    // The last argument being true drops the link that is only a query. The relative link resolves
    // below "latest" although the page address has no closing slash.
    qel::parseHtmlLinks ("<a href=\"?C=N;O=D\">Name</a> <a href=\"/builds/\">Parent</a>"
                         " <a href=\"P-master-2.5.17.3fa81c07d2-win64.zip\">zip</a>",
                         juce::URL ("http://example.com/builds/latest"), links, true);
    ASSERT_EQ (links.size(), 2);
    EXPECT_EQ (links[0].toString (false), "http://example.com/builds/");
    EXPECT_EQ (links[1].toString (false), "http://example.com/builds/latest/P-master-2.5.17.3fa81c07d2-win64.zip");

    links.clear();
    // With false the query link is kept, and an href without a closing quote runs to the end of
    // the text.
    qel::parseHtmlLinks ("<a href=\"?C=N\"> <a href=\"unterminated", juce::URL ("http://example.com:8080/x/"), links, false);
    ASSERT_EQ (links.size(), 2);
    EXPECT_EQ (links[0].toString (true), "http://example.com:8080/x/?C=N");
    EXPECT_EQ (links[1].toString (false), "http://example.com:8080/x/unterminated");
}

TEST (SoftwareVersion, FindsTheNewestBuildInLocalFolders)
{
    // TemporaryFile only picks an unused path here; the folders are created at those paths below.
    const juce::TemporaryFile folderA, folderB;
    const auto a = folderA.getFile(), b = folderB.getFile();
    ASSERT_TRUE (a.createDirectory() && b.createDirectory());
    a.getChildFile ("P-master-2.5.17.aaa-win64.zip").create();
    a.getChildFile ("P-master-2.4.999.bbb-win64.zip").create();
    b.getChildFile ("P-master-2.10.0.ccc-win64.zip").create();
    b.getChildFile ("Q-master-9.9.9.ddd-win64.zip").create();
    b.getChildFile ("P-master-3.0.0.eee-win64.txt").create();

    qel::SoftwareVersion latest;
    juce::URL url;
    // The ftp address and the missing folder contribute no build, and they do not end the search:
    // the winner lies in b, which comes after the ftp address.
    const juce::Array<juce::URL> locations { juce::URL (a), juce::URL ("ftp://example.com/"), juce::URL (b),
                                             juce::URL (a.getChildFile ("missing")) };
    ASSERT_TRUE (qel::SoftwareVersion::findLatestVersion (locations, latest, url, "P-*.zip", juce::File::findFiles));
    EXPECT_EQ (latest.toString(), "P-master-2.10.0.ccc-win64");
    EXPECT_EQ (url.getLocalFile(), b.getChildFile ("P-master-2.10.0.ccc-win64.zip"));

    // A search without a match must leave both output arguments as they were.
    qel::SoftwareVersion untouched ("keep", "me", 1, 1, 1, "");
    juce::URL untouchedUrl ("http://keep/");
    EXPECT_FALSE (qel::SoftwareVersion::findLatestVersion ({ juce::URL (a) }, untouched, untouchedUrl, "Z-*.zip", juce::File::findFiles));
    EXPECT_EQ (untouched.toString(), "keep-me-1.1.1");
    EXPECT_EQ (untouchedUrl.toString (false), "http://keep/");

    // The contents have to go first, since a TemporaryFile deletes its path without recursing into
    // a folder.
    a.deleteRecursively();
    b.deleteRecursively();
}
} // namespace softwareVersionTest
