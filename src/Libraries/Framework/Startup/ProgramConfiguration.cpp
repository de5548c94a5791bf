// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Program configurations: state files in "configs", one per software version.
#include "Libraries/Framework/Startup/Program.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"

#include <algorithm>

namespace qel
{
namespace
{
struct VersionedFile
{
    juce::File file;
    int major = 0, minor = 0, buildRevision = 0;

    bool operator<(const VersionedFile& other) const noexcept
    {
        if (major != other.major)
            return major < other.major;
        if (minor != other.minor)
            return minor < other.minor;
        return buildRevision < other.buildRevision;
    }
};

/** The decimal number text begins with; 0 when it begins with none. */
int configurationNumber (const juce::String& text)
{
    int64_t value = 0;
    for (auto p = text.getCharPointer(); p.isDigit(); ++p)
        value = juce::jmin<int64_t> (value * 10 + (*p - '0'), std::numeric_limits<int>::max());
    return (int) value;
}
} // namespace

bool Program::readConfigurationVersion (const juce::String& fileName, const juce::String& name, int& major, int& minor, int& buildRevision)
{
    const auto prefix = name + "_";
    const auto withoutExtension = fileName.containsChar ('.') ? fileName.upToLastOccurrenceOf (".", false, false) : fileName;
    if (! withoutExtension.startsWith (prefix))
        return false;

    juce::StringArray tokens;
    tokens.addTokens (withoutExtension.substring (prefix.length()), "_", "");
    major = configurationNumber (tokens[0]);
    minor = configurationNumber (tokens[1]);
    buildRevision = tokens.size() >= 3 ? configurationNumber (tokens[2]) : 0;
    return true;
}

juce::File Program::getConfigurationFile (const juce::String& name) const
{
    return getUserDataDirectory().getChildFile ("configs/" + name + "_" + softwareVersion.getVersionString ("_") + ".configuration");
}

juce::File Program::findConfigurationFile (ExecutionContext& c, const juce::String& name) const
{
    const auto exact = getConfigurationFile (name);
    if (exact.existsAsFile())
        return exact;

    // The wildcard also matches longer names that begin with this one ("EngineAudio_..." for
    // "Engine"): only files of this name followed by the separator are versions of it.
    std::vector<VersionedFile> versions;
    for (const auto& file : getUserDataDirectory ("configs").findChildFiles (juce::File::findFiles, false, name + "*_*_*configuration"))
    {
        VersionedFile version { file };
        if (readConfigurationVersion (file.getFileName(), name, version.major, version.minor, version.buildRevision))
            versions.push_back (version);
    }
    if (versions.empty())
        return {};

    c.information ("Could not find configuration with software version " + softwareVersion.getVersionString ("."));

    const VersionedFile running { {}, softwareVersion.getMajorVersion(), softwareVersion.getMinorVersion(), softwareVersion.getBuildRevision() };
    std::vector<VersionedFile> candidates;
    bool discarded = false;

    for (const auto& version : versions)
    {
        if (version < running)
            candidates.push_back (version);
        else
            discarded = true;
    }

    if (discarded)
        c.information ("A file higher than your version was discarded");

    if (candidates.empty())
        return {};

    std::stable_sort (candidates.begin(), candidates.end());
    const auto& chosen = candidates.back();
    const SoftwareVersion chosenVersion ({}, {}, chosen.major, chosen.minor, chosen.buildRevision, {});
    c.information ("Loading the " + chosenVersion.toString() + " file version instead");
    return chosen.file;
}

bool Program::loadConfiguration (ExecutionContext& c, const juce::String& name, Object& object)
{
    c.beginSection ("Loading " + name + " Configuration");

    // Variables missing from the file keep their defaults.
    if (auto* cls = object.getClass())
        if (auto* defaults = cls->getDefaultObject())
            defaults->copyTo (object);

    bool result = true;
    const auto file = findConfigurationFile (c, name);
    if (file == juce::File())
        c.information ("No existing " + getConfigurationFile (name).getFileName() + " file");
    else
        result = loadObjectFromStateFile (object, c, file);

    c.endSection();
    return result;
}

bool Program::saveConfiguration (ExecutionContext& c, const juce::String& name, const State& state)
{
    c.information (name + " configuration saved");
    const auto file = getConfigurationFile (name);
    file.getParentDirectory().createDirectory();
    return saveToFile (state, c, file);
}

bool Program::saveConfigurationObject (ExecutionContext& c, const juce::String& name, const Object& object)
{
    const auto state = exportToState (object, ObjectExporter::skipDefaults | ObjectExporter::savingFile);
    return state != nullptr && saveConfiguration (c, name, *state);
}

} // namespace qel
