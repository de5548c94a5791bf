// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/SoftwareVersion.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>
#include <climits>

namespace qel
{
namespace
{
/** Splits at every separator, keeping empty tokens; an empty text gives none. */
juce::StringArray splitVersionText (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray tokens;
    if (text.isEmpty())
        return tokens;
    int start = 0;
    for (;;)
    {
        const int next = text.indexOfChar (start, separator);
        if (next < 0)
        {
            tokens.add (text.substring (start));
            return tokens;
        }
        tokens.add (text.substring (start, next));
        start = next + 1;
    }
}

/** The decimal number text begins with; 0 when it begins with none. */
int versionNumber (const juce::String& text)
{
    int64_t value = 0;
    for (auto p = text.getCharPointer(); p.isDigit(); ++p)
    {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return (int) value;
}

struct ParsedVersion
{
    juce::String programName, branchName, commitHash, targetPlatform;
    int major = 0, minor = 0, buildRevision = 0;
};

ParsedVersion parseVersionText (const juce::String& text)
{
    ParsedVersion v;
    const auto tokens = splitVersionText (text, '-');
    v.programName = tokens[0];
    v.branchName = tokens[1];
    if (tokens.size() >= 3)
    {
        const auto parts = splitVersionText (tokens[2], '.');
        v.major = versionNumber (parts[0]);
        v.minor = versionNumber (parts[1]);
        v.buildRevision = versionNumber (parts[2]);
        v.commitHash = parts[3];
    }
    if (tokens.size() >= 4)
        v.targetPlatform = tokens[3].upToFirstOccurrenceOf (".", false, false);
    return v;
}

bool isBelow (int aMajor, int aMinor, int aBuild, int bMajor, int bMinor, int bBuild) noexcept
{
    if (aMajor != bMajor)
        return aMajor < bMajor;
    if (aMinor != bMinor)
        return aMinor < bMinor;
    return aBuild < bBuild;
}

SoftwareVersionListingEntry makeEntry (const juce::URL& url, const juce::String& fileName)
{
    const auto parsed = parseVersionText (fileName);
    SoftwareVersionListingEntry entry;
    entry.url = url;
    entry.programName = parsed.programName;
    entry.branchName = parsed.branchName;
    entry.commitHash = parsed.commitHash;
    entry.targetPlatform = parsed.targetPlatform;
    entry.major = parsed.major;
    entry.minor = parsed.minor;
    entry.buildRevision = parsed.buildRevision;
    return entry;
}

/** "+" as a space and "%XX" as that byte. */
juce::String decodeFileName (const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    const auto utf8 = text.toStdString();
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const char c = utf8[i];
        if (c == '+')
            bytes.writeByte (' ');
        else if (c == '%' && i + 2 < utf8.size() && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (uint8_t) utf8[i + 1]) >= 0 && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (uint8_t) utf8[i + 2]) >= 0)
        {
            bytes.writeByte ((char) (juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (uint8_t) utf8[i + 1]) * 16 + juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (uint8_t) utf8[i + 2])));
            i += 2;
        }
        else
            bytes.writeByte (c);
    }
    return bytes.toUTF8();
}
} // namespace

//==============================================================================
SoftwareVersion::SoftwareVersion()
    : SoftwareVersion ({}, {}, 0, 0, 0, {}) {}

SoftwareVersion::SoftwareVersion (const juce::String& program, const juce::String& branch, int major, int minor, int build,
                                  const juce::String& hash)
    : Object (staticMetaClass),
      programName (program),
      branchName (branch),
      majorVersion (major),
      minorVersion (minor),
      buildRevision (build),
      commitHash (hash)
{
    parentDeclaredMembers (*this);
}

void SoftwareVersion::declareVariables (DeclarationContext& c)
{
    c.variable (&SoftwareVersion::programName, "String", "programName");
    c.variable (&SoftwareVersion::branchName, "String", "branchName");
    c.variable (&SoftwareVersion::majorVersion, "PositiveInteger", "majorVersion");
    c.variable (&SoftwareVersion::minorVersion, "PositiveInteger", "minorVersion");
    c.variable (&SoftwareVersion::buildRevision, "PositiveInteger", "buildRevision");
    c.variable (&SoftwareVersion::commitHash, "String", "commitHash");
    c.variable (&SoftwareVersion::targetPlatform, "String", "targetPlatform");
}

void SoftwareVersion::setNumbers (int major, int minor, int build)
{
    majorVersion.setValue (major, true);
    minorVersion.setValue (minor, true);
    buildRevision.setValue (build, true);
}

void SoftwareVersion::set (const juce::String& program, const juce::String& branch, int major, int minor, int build,
                           const juce::String& hash)
{
    programName.setValue (program, true);
    branchName.setValue (branch, true);
    setNumbers (major, minor, build);
    commitHash.setValue (hash, true);
}

void SoftwareVersion::setTargetPlatform (const juce::String& platform)
{
    targetPlatform.setValue (platform, true);
}

juce::String SoftwareVersion::getVersionString (const juce::String& separator) const
{
    return juce::String (getMajorVersion()) + separator + juce::String (getMinorVersion()) + separator + juce::String (getBuildRevision());
}

bool SoftwareVersion::parse (const juce::String& text)
{
    const auto v = parseVersionText (text);
    set (v.programName, v.branchName, v.major, v.minor, v.buildRevision, v.commitHash);
    setTargetPlatform (v.targetPlatform);
    return v.major != 0 && v.minor != 0 && v.buildRevision != 0;
}

bool SoftwareVersion::operator<(const SoftwareVersion& other) const noexcept
{
    return isBelow (getMajorVersion(), getMinorVersion(), getBuildRevision(), other.getMajorVersion(), other.getMinorVersion(),
                    other.getBuildRevision());
}

bool SoftwareVersion::operator== (const SoftwareVersion& other) const
{
    return getProgramName() == other.getProgramName() && getBranchName() == other.getBranchName() && getMajorVersion() == other.getMajorVersion() && getMinorVersion() == other.getMinorVersion() && getBuildRevision() == other.getBuildRevision() && getCommitHash() == other.getCommitHash() && getTargetPlatform() == other.getTargetPlatform();
}

bool SoftwareVersion::isNull() const noexcept
{
    return getMajorVersion() == 0 && getMinorVersion() == 0 && getBuildRevision() == 0;
}

bool SoftwareVersion::hasNumericBranchName() const
{
    return getBranchName().containsOnly (".0123456789");
}

juce::String SoftwareVersion::toString() const
{
    juce::String text = getProgramName();
    if (getBranchName().isNotEmpty())
    {
        if (text.isNotEmpty())
            text << "-";
        text << getBranchName();
    }
    if (text.isNotEmpty())
        text << "-";
    text << getVersionString (".");
    if (getCommitHash().isNotEmpty())
        text << "." << getCommitHash();
    if (getTargetPlatform().isNotEmpty())
        text << "-" << getTargetPlatform();
    return text;
}

juce::String SoftwareVersion::getFriendlyName() const
{
    return getVersionString (".");
}

bool SoftwareVersion::loadVariable (ObjectImporter& importer, const juce::String& name)
{
    return Object::loadVariable (importer, name == "revisionString" ? juce::String ("commitHash") : name);
}

//==============================================================================
bool SoftwareVersion::findLatestVersion (const juce::Array<juce::URL>& locations, SoftwareVersion& latest, juce::URL& latestUrl,
                                         const juce::String& pattern, int whatToLookFor)
{
    std::vector<SoftwareVersionListingEntry> entries;
    for (const auto& location : locations)
        collectSoftwareVersions (location, pattern, whatToLookFor, entries);

    if (entries.empty())
        return false;

    const auto newest = std::max_element (entries.begin(), entries.end(), [] (const auto& a, const auto& b) { return isBelow (a.major, a.minor, a.buildRevision, b.major, b.minor, b.buildRevision); });

    latest.set (newest->programName, newest->branchName, newest->major, newest->minor, newest->buildRevision, newest->commitHash);
    latest.setTargetPlatform (newest->targetPlatform);
    latestUrl = newest->url;
    return true;
}

bool collectSoftwareVersions (const juce::URL& location, const juce::String& pattern, int whatToLookFor,
                              std::vector<SoftwareVersionListingEntry>& entries)
{
    const auto scheme = location.getScheme();
    if (scheme == "file")
    {
        const auto folder = location.getLocalFile();
        if (! folder.isDirectory())
            return false;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, pattern, whatToLookFor))
            entries.push_back (makeEntry (juce::URL (entry.getFile()), entry.getFile().getFileName()));
        return true;
    }

    if (scheme == "http" || scheme == "https")
    {
        juce::Array<juce::URL> links;
        if (! readHtmlLinks (location, links, true))
            return false;
        for (const auto& link : links)
        {
            const auto name = decodeFileName (link.toString (false).fromLastOccurrenceOf ("/", false, false));
            if (name.matchesWildcard (pattern, false))
                entries.push_back (makeEntry (link, name));
        }
        return true;
    }

    return false;
}

bool readHtmlLinks (const juce::URL& page, juce::Array<juce::URL>& links, bool skipQueryLinks)
{
    // Only the listing text is read; no link is followed.
    const auto text = page.readEntireTextStream (false);
    if (text.isEmpty())
        return false;
    parseHtmlLinks (text, page, links, skipQueryLinks);
    return true;
}

void parseHtmlLinks (const juce::String& pageText, const juce::URL& pageUrl, juce::Array<juce::URL>& links, bool skipQueryLinks)
{
    auto base = pageUrl.toString (false);
    if (! base.endsWithChar ('/'))
        base << "/";
    const juce::URL baseUrl (base);
    auto origin = baseUrl.getScheme() + "://" + baseUrl.getDomain();
    if (baseUrl.getPort() != 0)
        origin << ":" << baseUrl.getPort();
    const juce::String marker ("href=\"");

    for (int found = pageText.indexOf (marker); found >= 0; found = pageText.indexOf (found + marker.length(), marker))
    {
        const int start = found + marker.length();
        int end = pageText.indexOfChar (start, '"');
        if (end < 0)
            end = pageText.length();
        const auto link = pageText.substring (start, end);

        if (link.startsWithChar ('/'))
            links.add (juce::URL (origin + link));
        else if (link.startsWithChar ('?'))
        {
            if (! skipQueryLinks)
                links.add (juce::URL (base + link));
        }
        else
            links.add (baseUrl.getChildURL (link));
    }
}

} // namespace qel
