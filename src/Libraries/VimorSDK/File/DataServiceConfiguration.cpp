// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataServiceConfiguration.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/ProgramDirectories.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/File/File.h"

#include <cmath>

namespace vimor
{
// Holds the settings of the data service, reads earlier forms of them and enters the program's own
// packs as media directories. Each class declares its variables by name, gives them their parent
// in its constructor and overrides loadVariable where a stored name or form needs special
// treatment; other names go to the base class. DataServiceConfiguration owns the list of
// directories. New entries pass through addMediaDirectory, which relies on
// findMediaDirectoryConfiguration to keep names unique, and configureBuiltinMediaDirectories uses
// the same two methods after loading, so that it adjusts a stored entry instead of adding a second
// one.
void MediaDirectoryConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MediaDirectoryConfiguration::directory, "NativeDirectory", "directory");
    c.variable (&MediaDirectoryConfiguration::readOnly, "Boolean", "readOnly");
}

MediaDirectoryConfiguration::MediaDirectoryConfiguration() : qel::NameableObject (staticMetaClass, {})
{
    qel::parentDeclaredMembers (*this);
}

// Goes through the default constructor first, so the members have their parent before they receive
// values.
MediaDirectoryConfiguration::MediaDirectoryConfiguration (const juce::String& entryName, const juce::File& folder, bool isReadOnly)
    : MediaDirectoryConfiguration()
{
    name.setValue (entryName, false);
    directory.setValue (folder, false);
    readOnly.setValue (isReadOnly, false);
}

bool MediaDirectoryConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    // Returning true reports the name as handled, so a stored value is accepted and dropped
    // without reaching the base class.
    if (variableName == "decentralizedCache")
        return true;
    return qel::NameableObject::loadVariable (importer, variableName);
}

//==============================================================================
void DataAutoSaveConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DataAutoSaveConfiguration::enable, "Boolean", "enable", { { "default", "True" } });
    c.variable (&DataAutoSaveConfiguration::frequency, "StrictlyPositiveInteger", "frequency", { { "default", "5" }, { "unit", "\"min\"" } });
    c.variable (&DataAutoSaveConfiguration::maxNumberOfVersions, "StrictlyPositiveInteger", "maxNumberOfVersions", { { "default", "10" } });
}

DataAutoSaveConfiguration::DataAutoSaveConfiguration()
{
    qel::parentDeclaredMembers (*this);
    // These values repeat the defaults given as texts in declareVariables; a change has to be made
    // in both places.
    enable.setValue (true, false);
    frequency.setValue (5, false);
    maxNumberOfVersions.setValue (10, false);
}

bool DataAutoSaveConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    // The stored type tells the unit: a real number is a time in seconds, while an integer is
    // already in minutes and is left to the base class.
    if (variableName == "frequency" && importer.getCurrentKind() == qel::State::Type::realType)
    {
        double seconds = 0.0;
        if (! importer.readReal (seconds))
            return false;
        // Rounds up to whole minutes and keeps the variable strictly positive. 300.0 becomes 5,
        // 90.0 becomes 2, and 0.0 would give 0 but is raised to 1.
        frequency.setValue (std::max (1, (int) std::ceil (seconds / 60.0)), true);
        return true;
    }
    return qel::Object::loadVariable (importer, variableName);
}

//==============================================================================
void MediaDirectoriesConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MediaDirectoriesConfiguration::allowCustomStandardMediaDirectories, "Boolean", "allowCustomStandardMediaDirectories");
    c.variable (&MediaDirectoriesConfiguration::disableAutomaticCacheComputing, "Boolean", "disableAutomaticCacheComputing");
    c.variable (&MediaDirectoriesConfiguration::allowDecentralizedCache, "Boolean", "allowDecentralizedCache");
    c.variable (&MediaDirectoriesConfiguration::consolidateStandardPacks, "Boolean", "consolidateStandardPacks");
}

MediaDirectoriesConfiguration::MediaDirectoriesConfiguration()
{
    qel::parentDeclaredMembers (*this);
}

bool MediaDirectoriesConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    // Two names that may still occur in stored configurations; their values are skipped.
    if (variableName == "experimentalSupportOfAudioVideoFormats" || variableName == "bakedFilesDirectory")
        return true;
    return qel::Object::loadVariable (importer, variableName);
}

//==============================================================================
void DataServiceConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DataServiceConfiguration::mediaDirectories, "OwnedVector(MediaDirectoryConfiguration)", "mediaDirectories",
                { { "propagateChildrenChanges", "True" }, { "defaultEditor", "\"MediaDirectoryConfigurationVectorEditor\"" } });
    c.variable (&DataServiceConfiguration::autoSave, "DataAutoSaveConfiguration", "autoSave");
    c.variable (&DataServiceConfiguration::mediaDirectoriesConfiguration, "MediaDirectoriesConfiguration", "mediaDirectoriesConfiguration");
    c.variable (&DataServiceConfiguration::localServerPort, "NetworkPort", "localServerPort", { { "default", "5186" } });
}

DataServiceConfiguration::DataServiceConfiguration()
{
    qel::parentDeclaredMembers (*this);
    // The same number as the declared default of this variable, to be kept equal to it.
    localServerPort.setValue (5186, false);
}

namespace oldConfigurations
{
/** The folder text of an entry of the old list form (an owned pointer to a text), or null. */
const juce::String* folderTextOf (const qel::State::Ptr& entry)
{
    if (entry == nullptr || entry->getType() != qel::State::Type::ownedPointerType)
        return nullptr;
    const auto& pointee = entry->getOwnedPointer();
    return pointee != nullptr && pointee->getType() == qel::State::Type::stringType ? &pointee->getString() : nullptr;
}
} // namespace oldConfigurations

bool DataServiceConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    if (variableName == "projectFile")
        return true;

    // The old form listed parent folders whose sub-folders were all media directories.
    if (auto* state = importer.getCurrentState(); variableName == "mediaDirectories" && state != nullptr && state->getType() == qel::State::Type::variablesType && ! state->getVariables().empty() && oldConfigurations::folderTextOf (state->getVariables().front().value) != nullptr)
    {
        for (const auto& entry : state->getVariables())
        {
            const auto* text = oldConfigurations::folderTextOf (entry.value);
            // An unusable entry is skipped and the rest are still read. The absolute-path test
            // comes before the juce::File is made, since that class expects an absolute path.
            if (text == nullptr || ! juce::File::isAbsolutePath (*text) || qel::NativeFile::isWindowsPath (*text))
                continue;
            const juce::File folder (*text);
            if (! folder.isDirectory())
                continue;
            for (const auto& sub : folder.findChildFiles (juce::File::findDirectories, false, "*"))
                if (! sub.getFileName().containsChar ('.') && findMediaDirectoryConfiguration (sub.getFileName()) == nullptr)
                    addMediaDirectory (sub.getFileName(), sub, false);
        }
        // Handled even if no folder was found; the list then keeps the entries it had.
        return true;
    }
    return qel::Object::loadVariable (importer, variableName);
}

bool DataServiceConfiguration::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Hides the port by comparing addresses; it remains a declared variable and the rest is
    // decided by the base class.
    return variable != &localServerPort && qel::Object::isVariableVisible (variable, declarator);
}

// The comparison is exact, including case, and the first match is returned.
MediaDirectoryConfiguration* DataServiceConfiguration::findMediaDirectoryConfiguration (const juce::String& entryName) const
{
    for (int i = 0; i < mediaDirectories.size(); ++i)
        if (auto* entry = mediaDirectories.get (i); entry->getName() == entryName)
            return entry;
    return nullptr;
}

juce::String DataServiceConfiguration::makeUniqueMediaDirectoryName (const juce::String& entryName) const
{
    if (findMediaDirectoryConfiguration (entryName) == nullptr)
        return entryName;
    // Numbers start at 2: with Clips and Clips 2 present, the result is Clips 3. The loop ends
    // because the list is finite and some number is always free.
    for (int n = 2;; ++n)
        if (const auto candidate = entryName + " " + juce::String (n); findMediaDirectoryConfiguration (candidate) == nullptr)
            return candidate;
}

void DataServiceConfiguration::addMediaDirectory (const juce::String& entryName, const juce::File& folder, bool readOnly)
{
    // Goes to the front, so the latest addition is listed first, and the list owns the new object.
    mediaDirectories.insert (0, new MediaDirectoryConfiguration (makeUniqueMediaDirectoryName (entryName), folder, readOnly), true);
}

void DataServiceConfiguration::configureBuiltinMediaDirectories (qel::ExecutionContext& context, const juce::StringArray& names, const juce::File& packsFolder)
{
    context.beginSection ("Configure Builtin Media Directories");

    auto packs = packsFolder;
    // An empty folder, as DataService passes it, or one that does not exist leads to the search
    // for the program's own packs.
    if (packs == juce::File() || ! packs.isDirectory())
    {
        packs = qel::findProgramResource ("packs");
        // The result counts if it really is a directory with that name. Otherwise no pack is
        // configured and the stored entries stay untouched.
        if (packs.getFileName() != "packs" || ! packs.isDirectory())
            packs = juce::File();
    }

    if (packs != juce::File())
    {
        const bool allowCustom = mediaDirectoriesConfiguration.allowCustomStandardMediaDirectories.getValue();
        auto folders = packs.findChildFiles (juce::File::findDirectories, false, "*");
        // Sorting makes the order independent of the file system. Each new entry goes to the
        // front, so adding Examples, Features and Standard Pack in turn lists Standard Pack first.
        folders.sort();
        for (const auto& folder : folders)
        {
            const auto folderName = folder.getFileName();
            if (! names.contains (folderName))
                continue;

            // Decided by whether the folder can be written to, not by where it lies.
            const bool inProgramFiles = ! isWritableLocation (folder);
            if (auto* entry = findMediaDirectoryConfiguration (folderName))
            {
                // A stored entry that points elsewhere is redirected to the program's pack, for
                // instance after the program was moved. With custom directories allowed, both its
                // folder and its read-only setting are left as stored.
                if (entry->directory.getFile() != folder && ! allowCustom)
                {
                    context.information ("Replacing standard media directory " + entry->directory.getPath() + " by " + folder.getFullPathName());
                    entry->directory.setValue (folder, true);
                }
                // Read-only is switched on here but never off, so an entry marked by the user
                // stays marked when the folder is writable.
                if (inProgramFiles && ! entry->readOnly.getValue() && ! allowCustom)
                {
                    context.information ("enforce standard media directory " + entry->directory.getPath() + "to be read only");
                    entry->readOnly.setValue (true, true);
                }
            }
            else
            {
                context.information ("Auto-adding standard media directory " + folder.getFullPathName());
                addMediaDirectory (folderName, folder, inProgramFiles);
            }
        }
    }
    // The branches above have no early return, so the section opened at the top is closed even
    // when no pack was found.
    context.endSection();
}

} // namespace vimor
