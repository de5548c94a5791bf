// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace qel
{
/**
    The identity of a build: program, branch, three version numbers, commit hash and
    target platform. Its full text form names dumps and update files, its short form
    ("2.5.17") names configurations, and its order (numbers only) picks the newest.

    @code
    qel::SoftwareVersion v;
    v.parse ("Vimor-master-2.5.17.3fa81c07d2-win64.zip");   // true
    v.toString();                                         // "Vimor-master-2.5.17.3fa81c07d2-win64"
    v.getVersionString ("_");                             // "2_5_17"
    @endcode
*/
class SoftwareVersion : public Object
{
    QEL_OBJECT (SoftwareVersion, Object)

public:
    /** Empty texts, version 0.0.0. */
    SoftwareVersion();

    /** The given identity; the target platform empty. */
    SoftwareVersion (const juce::String& programName, const juce::String& branchName, int major, int minor, int buildRevision,
                     const juce::String& commitHash);

    /** Declares the seven variables. */
    static void declareVariables (DeclarationContext& c);

    /** Sets the names, numbers and commit hash, each notifying when it changes; the platform is kept. */
    void set (const juce::String& programName, const juce::String& branchName, int major, int minor, int buildRevision,
              const juce::String& commitHash);

    /** Sets the target platform, notifying when it changes. */
    void setTargetPlatform (const juce::String& platform);

    /** "<major><separator><minor><separator><build revision>". */
    juce::String getVersionString (const juce::String& separator) const;

    /**
        Reads the full text form (for example a file name "P-master-2.5.17.hash-win64.zip");
        missing parts become empty or 0. True only when all three numbers are non-zero.
    */
    bool parse (const juce::String& text);

    /** Ordered by major, minor, then build revision; names, hash and platform play no part. */
    bool operator<(const SoftwareVersion& other) const noexcept;

    /** All seven fields equal (texts exactly). */
    bool operator== (const SoftwareVersion& other) const;

    /** The three numbers are all 0. */
    bool isNull() const noexcept;

    /** The branch name holds only ".0123456789" (the empty name included). */
    bool hasNumericBranchName() const;

    /** The negation of hasNumericBranchName. */
    bool hasNonNumericBranchName() const { return ! hasNumericBranchName(); }

    const juce::String& getProgramName() const noexcept { return programName.getValue(); }
    const juce::String& getBranchName() const noexcept { return branchName.getValue(); }
    int getMajorVersion() const noexcept { return majorVersion.getValue(); }
    int getMinorVersion() const noexcept { return minorVersion.getValue(); }
    int getBuildRevision() const noexcept { return buildRevision.getValue(); }
    const juce::String& getCommitHash() const noexcept { return commitHash.getValue(); }
    const juce::String& getTargetPlatform() const noexcept { return targetPlatform.getValue(); }

    /** Full text form: program-branch-major.minor.build.hash-platform, empty parts left out. */
    juce::String toString() const override;

    /** The version string with ".". */
    juce::String getFriendlyName() const override;

    /** Loads the older name "revisionString" into the commit hash. */
    bool loadVariable (ObjectImporter& importer, const juce::String& name) override;

    /**
        Looks through the locations (local folders as file URLs, or directory-listing pages
        over HTTP or HTTPS) for entries matching the wildcard pattern and fills the outputs
        with the newest. False, with the outputs untouched, when nothing was found. Only
        reads listings: nothing is downloaded or run.
    */
    static bool findLatestVersion (const juce::Array<juce::URL>& locations, SoftwareVersion& latest, juce::URL& latestUrl,
                                   const juce::String& pattern, int whatToLookFor);

private:
    void setNumbers (int major, int minor, int buildRevision);

    StringObject programName;
    StringObject branchName;
    PositiveInteger majorVersion;
    PositiveInteger minorVersion;
    PositiveInteger buildRevision;
    StringObject commitHash;
    StringObject targetPlatform;
};

/** A listing entry: where it is and the version its name carries. */
struct SoftwareVersionListingEntry
{
    juce::URL url;
    juce::String programName, branchName, commitHash, targetPlatform;
    int major = 0, minor = 0, buildRevision = 0;
};

/**
    Appends the entries of one location matching pattern: a local folder ("file" URL) or a
    web page ("http", "https"). False when the location is neither a readable folder nor a
    readable page.
*/
bool collectSoftwareVersions (const juce::URL& location, const juce::String& pattern, int whatToLookFor,
                              std::vector<SoftwareVersionListingEntry>& entries);

/** Appends every href link of a page; false when the page could not be read or was empty. */
bool readHtmlLinks (const juce::URL& page, juce::Array<juce::URL>& links, bool skipQueryLinks);

/** Appends every href link of pageText, resolved against pageUrl (the part of readHtmlLinks after the download). */
void parseHtmlLinks (const juce::String& pageText, const juce::URL& pageUrl, juce::Array<juce::URL>& links, bool skipQueryLinks);

} // namespace qel
