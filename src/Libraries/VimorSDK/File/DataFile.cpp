// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataFile.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/ScopedErrorCapture.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Platform/FilePermissions.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace vimor
{
namespace dataFileHelpers
{
/** The ".bin" companion of a state file. */
juce::File getCompanion (const juce::File& path)
{
    return path.getSiblingFile (path.getFileName() + ".bin");
}

/** Closes a log section when it goes out of scope. */
struct ScopedSection
{
    ScopedSection (qel::ExecutionContext& context, const juce::String& name) : context (context) { context.beginSection (name); }
    ~ScopedSection() { context.endSection(); }
    qel::ExecutionContext& context;
};

/** The contents every data file of the process holds, by native path and version. The data
    service and the rendering service each hold a copy of a file and each loads its content: the
    second one copies the first one's instead of reading the file again. An entry leaves before
    its content is released, under the same lock as the copy is made. */
class LoadedContents
{
public:
    using Version = std::pair<juce::int64, juce::int64>;

    static LoadedContents& getInstance()
    {
        static LoadedContents instance;
        return instance;
    }

    void add (const DataFile& file, const juce::File& path, Version version, qel::Object& content)
    {
        const std::lock_guard<std::mutex> guard (lock);
        entries.push_back ({ &file, path.getFullPathName(), version, &content });
    }

    void remove (const DataFile& file)
    {
        const std::lock_guard<std::mutex> guard (lock);
        entries.erase (std::remove_if (entries.begin(), entries.end(), [&file] (const Entry& entry) { return entry.file == &file; }), entries.end());
    }

    /** A copy of a content of contentClass that another file holds for the same version of
        path; null when none does. */
    qel::Object* copy (const DataFile& file, const juce::File& path, Version version, qel::Class* contentClass)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto name = path.getFullPathName();
        for (const auto& entry : entries)
            if (entry.file != &file && entry.version == version && entry.path == name && entry.content->getClass() != nullptr && entry.content->isInstanceOf (contentClass))
                return entry.content->clone (nullptr);
        return nullptr;
    }

private:
    struct Entry
    {
        const DataFile* file;
        juce::String path;
        Version version;
        qel::Object* content;
    };
    std::mutex lock;
    std::vector<Entry> entries;
};
} // namespace dataFileHelpers

void DataFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&DataFile::size, "MemorySize", "size", { { "unit", "\"Kb\"" } });
    c.variable (&DataFile::status, "SuccessStatus", "status");
}

DataFile::DataFile()
{
    qel::parentDeclaredMembers (*this);
    contentPointer.setParent (this);
}

DataFile::DataFile (const juce::File& path) : File (path)
{
    qel::parentDeclaredMembers (*this);
    contentPointer.setParent (this);
}

DataFile::~DataFile()
{
    releaseContent (false);
}

//==============================================================================
bool DataFile::loadContent()
{
    if (isContentLoaded())
        return true;
    // A file whose content could not be read is tried again only once it has changed: each
    // new user would otherwise read it and report the same error again.
    const auto native = getNativeFile();
    const FileVersion version { native.getLastModificationTime().toMilliseconds(), native.getSize() };
    if (failedVersion.has_value() && *failedVersion == version)
        return false;

    auto& context = *qel::getExecutionContext();
    auto* contentClass = getFileContentClass (this);
    if (contentClass == nullptr)
        return false;

    qel::ObjectOwnedPointer loaded;
    loaded.setTargetClass (contentClass);
    auto* requested = loaded.getClass();
    if (requested == nullptr || loaded.getTargetClass() != contentClass)
        return false;

    std::vector<qel::ObjectConverter*> converters;
    qel::ObjectConverters::getInstance().findConvertersTo (*this, requested, converters);
    const qel::ObjectConverter* format = nullptr;
    for (auto* converter : converters)
        if (dynamic_cast<FileFormat*> (converter) != nullptr)
        {
            format = converter;
            break;
        }

    // Without a format the file's own conversion is tried; when it has none, nothing is reported.
    if (format == nullptr && ! canConvertTo (loaded))
        return false;

    auto& loadedContents = dataFileHelpers::LoadedContents::getInstance();
    qel::Object* content = nullptr;
    if (auto* fileFormat = dynamic_cast<const FileFormat*> (format); fileFormat != nullptr && fileFormat->isContentCopyComplete())
        content = loadedContents.copy (*this, native, version, contentClass);
    if (content == nullptr)
    {
        const dataFileHelpers::ScopedSection section (context, "Opening " + native.getFullPathName());
        const qel::ScopedErrorCapture capture (context);
        if (! qel::convertObjectWith (*this, context, loaded, format) || ! loaded.hasPointedObject())
        {
            failedVersion = version;
            loadError = capture.getFirstError();
            return false;
        }
        content = loaded.release();
    }
    failedVersion.reset();
    loadError.clear();

    {
        const std::lock_guard<std::mutex> lock (contentLock);
        contentPointer.set (content, false);
    }
    if (auto* space = getSpace())
        content->initialize (space, nullptr, &contentPointer);
    loadedContents.add (*this, native, version, *content);
    contentPointer.changed();
    return true;
}

void DataFile::unloadContent()
{
    releaseContent (true);
}

void DataFile::releaseContent (bool notify)
{
    auto* content = getContent();
    if (content == nullptr)
        return;
    // No other file copies it from here on.
    dataFileHelpers::LoadedContents::getInstance().remove (*this);
    content->deinitialize();
    {
        const std::lock_guard<std::mutex> lock (contentLock);
        contentPointer.set (nullptr, false);
    }
    if (notify)
        contentPointer.changed();
}

bool DataFile::isContentLoaded() const
{
    return getContent() != nullptr;
}

qel::Object* DataFile::getContent() const
{
    const std::lock_guard<std::mutex> lock (contentLock);
    return contentPointer.get();
}

juce::Time DataFile::getLastModificationTime() const
{
    platform::FileStatus status;
    if (! findStatusSeenByListing (status.modificationMilliseconds, status.regularFileSize))
        status = platform::readFileStatus (getNativeFile());
    if (const auto check = getModificationCheckInProgress(); check != 0)
    {
        sizeReadWithTime.store (status.regularFileSize, std::memory_order_relaxed);
        sizeReadForCheck.store (check, std::memory_order_relaxed);
    }
    return juce::Time ((juce::int64) status.modificationMilliseconds);
}

void DataFile::refreshFileInformation (qel::ExecutionContext&)
{
    // The refresh of a check takes the size read with the time that check compared (one status
    // query for both); elsewhere it asks once (the toolkit's existence test and size ask three
    // times). A folder or a missing path has no size.
    const auto check = getModificationCheckInProgress();
    if (check != 0 && sizeReadForCheck.load (std::memory_order_relaxed) == check)
        size.setValue (sizeReadWithTime.load (std::memory_order_relaxed), true);
    else
    {
        std::error_code error;
        const auto bytes = std::filesystem::file_size (getNativeFile().getFullPathName().toStdString(), error);
        size.setValue (error ? (std::uint64_t) 0 : (std::uint64_t) bytes, true);
    }
    sizeReadForCheck.store (0, std::memory_order_relaxed);

    // Without a root that computes caches the preview is not asked for: the root is found (once)
    // before the picture is looked for on disk.
    auto* root = findDataRoot();
    if (root == nullptr || root->configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.getValue())
        return;
    if (getPreviewFile (*this, false, root).existsAsFile())
        return;

    bool hasVisualizer = root->findFile ("Standard Pack/Visualizer/" + getClassName() + ".compo", nullptr, true, false) != nullptr;
    if (! hasVisualizer)
        if (auto* target = qel::findClassByName ("OwnedPointer(LayerGenerator)"))
            hasVisualizer = qel::ObjectConverters::getInstance().hasConverter (*this, target);
    juce::String message;
    if (hasVisualizer && checkFormatSupport (message))
        root->requestPreview (this);
}

void DataFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    File::declareVariableDependencies (declarator);
    declarator.declareDependency (&size);
    declarator.declareDependency (&status);
}

juce::AttributedString DataFile::getInformationText() const
{
    auto text = File::getInformationText();
    text.append ("Size: ", juce::Font (12.0f, juce::Font::bold));
    text.append (juce::String ((juce::int64) (size.getValue() / 1024)) + " Kb", juce::Font (12.0f));
    text.append ("\n");
    return text;
}

bool DataFile::moveNativeFile (const juce::File& target, CompositeFile*, qel::ExecutionContext& context)
{
    const auto source = getNativeFile();
    if (! source.moveFileTo (target))
    {
        context.error ("Could not move document " + getFriendlyName());
        return false;
    }
    if (const auto companion = dataFileHelpers::getCompanion (source); companion.existsAsFile())
        if (! companion.moveFileTo (dataFileHelpers::getCompanion (target)))
        {
            context.error ("Could not move document " + companion.getFileName());
            target.moveFileTo (source); // the pair stays together
            return false;
        }
    return true;
}

bool DataFile::cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper*, CompositeFile*)
{
    const auto source = getNativeFile();
    if (! source.copyFileTo (target))
    {
        context.error ("Could not clone file " + getFriendlyName());
        return false;
    }
    if (const auto companion = dataFileHelpers::getCompanion (source); companion.existsAsFile())
        if (! companion.copyFileTo (dataFileHelpers::getCompanion (target)))
        {
            context.error ("Could not clone file " + companion.getFileName());
            return false;
        }
    return true;
}

//==============================================================================
bool DataFile::checkFormatSupport (juce::String&)
{
    return true;
}

bool DataFile::checkRecommendations (juce::String&)
{
    return true;
}

bool DataFile::checkReadable (juce::String&)
{
    return true;
}

void DataFile::updateStatus()
{
    const qel::VolatileTransactionBuilder transaction (*this);
    juce::String message;
    if (size.getValue() == 0)
        status.setError (getNativeFile().getFileName() + " is empty");
    else if (getClass() == DataFile::staticMetaClass)
        status.setError (getNativeFile().getFileName() + " is an unknown file type.");
    else if (! checkFormatSupport (message))
        status.setWarning (message);
    else if (! checkReadable (message))
        status.setError (message);
    else if (checkRecommendations (message))
        status.setSuccess ({});
    else
        status.setWarning (message);
}

juce::String DataFile::getLowerCaseExtension() const
{
    const auto name = getNativeFile().getFileName();
    return name.containsChar ('.') ? name.fromLastOccurrenceOf (".", false, false).toLowerCase() : juce::String();
}

} // namespace vimor
