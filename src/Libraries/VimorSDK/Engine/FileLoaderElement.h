// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace vimor
{
/**
    An element class Base extended with a reference to a file of the data root and that file's
    decoded content (an object of class Content), kept in step with the file: the content is
    fetched through the data service at preload and at every post-update until it is there,
    fetched again when the reference designates another file or the file changes on disk, and
    dropped at unload. A missing or unreadable file shows in the element's validity status.

    The concrete class declares the reference as its variable "file" of type
    "FileReference(<Content class>)"; it has no meta-class of its own.

    @code
    class ReferencedImage : public FileLoaderElement<ImageLayerGenerator, graphics::Color2dBuffer>
    {
        void onContentChanged() override { uploadAgain(); }
    };
    @endcode

    Threads: the content is fetched and used on the rendering service's thread; reference changes
    keep the file's users on the data service's thread and the watching on the rendering thread.
*/
template <class Base, class Content>
class FileLoaderElement : public Base, public qel::View
{
public:
    /** No content; the content must be fetched. The concrete class declares and parents the
        file reference; the content is no variable. */
    FileLoaderElement() { content.setParent (this); }

    /** Stops watching. */
    ~FileLoaderElement() override { detachFromAll(); }

    //==============================================================================
    /** Runs when new content is stored (or the same object was loaded again); nothing here. */
    virtual void onContentChanged() {}

    /** The loaded content, or null. */
    Content* getContent() const noexcept { return content.get(); }
    /** Whether the content must be fetched again. */
    bool isContentDirty() const noexcept { return contentDirty; }
    /** The pointer holding the loaded content (its change counter counts new contents). */
    const qel::SharedPointer<Content>& getContentPointer() const noexcept { return content; }

    /** Fetches the content when it is dirty and the element lies in a data root; loadIfNeeded asks
        the data service to load it on the calling thread when it is not loaded yet. */
    void updateContent (bool loadIfNeeded)
    {
        file.updateFileUser();
        if (! contentDirty || findDataRootDirectory (this) == nullptr)
            return;
        // The previous content survives until the new one is stored.
        qel::ObjectReference previous (content.get());
        auto* resolved = file.resolveFile (true).get();
        // A reference resolved here without a change notification (a mirrored one) is watched too.
        if (resolved != watchedFile.get() && isRenderingServiceThread())
            watch (resolved);
        // The rendering side's copy of a file changed on disk holds the old pixels: decode again.
        if (fileModified && isRenderingServiceThread())
            if (auto* modified = qel::dynamicCast<DataFile> (resolved); modified != nullptr && modified->isContentLoaded())
                modified->unloadContent();
        fileModified = false;
        auto* newContent = resolved != nullptr ? qel::dynamicCast<Content> (getFileContent (resolved, loadIfNeeded)) : nullptr;
        content.set (newContent, true);
        dataFile.set (qel::dynamicCast<DataFile> (resolved), false);
        // A file reloaded into the same object is new content all the same.
        if (newContent != nullptr && previous.get() == newContent)
            content.changed();
        const bool noPath = file.path.getValue().isEmpty();
        if (noPath == (newContent == nullptr))
            contentDirty = false;
        if (auto* data = dataFile.get())
            data->updateStatus();
    }

    //==============================================================================
    /** A change of the watched file's lastModificationTime dirties the content. */
    void objectChanged (qel::Object* viewed, qel::Object* origin) override
    {
        if (auto* watched = watchedFile.get(); watched != nullptr && (viewed == &watched->lastModificationTime || origin == &watched->lastModificationTime))
            contentDirty = fileModified = true;
    }

    /** A new designated file: users kept on the data thread; content dirtied and the new file
        watched on the rendering thread. New content runs onContentChanged. Then the base. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (origin == &file.file)
        {
            if (isDataServiceThread())
            {
                file.updateFileUser();
            }
            else if (isRenderingServiceThread())
            {
                contentDirty = true;
                watch (file.file.get());
            }
        }
        else if (origin == &content)
        {
            onContentChanged();
        }
        Base::childChanged (child, origin);
    }

    /** The reference's path, then the base's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override
    {
        declarator.declareDependency (&file.path);
        Base::declareVariableDependencies (declarator);
    }

    /** updateContent with the frame's synchronous flag, then the base's post-update. */
    void postUpdate (FrameInformation& frame) override
    {
        updateContent (frame.synchronous.getValue());
        Base::postUpdate (frame);
    }

    /** "No selected file" without path; once activated, "Could not find file " + path without a
        file, or the data file's error or warning; else the base's check. */
    bool checkValidity (qel::SuccessStatus& result) override
    {
        const auto& path = file.path.getValue();
        if (path.isEmpty())
        {
            result.setError ("No selected file");
            return false;
        }
        if (! this->isActive())
            return Base::checkValidity (result);
        if (file.resolveFile (true).get() == nullptr)
        {
            result.setError ("Could not find file " + path);
            return false;
        }
        auto* data = dataFile.get();
        if (data == nullptr)
            return Base::checkValidity (result);
        if (data->status.isError() || data->status.isWarning())
        {
            result.setState (data->status.getState(), data->status.getMessage());
            return false;
        }
        return Base::checkValidity (result);
    }

    /** The referenced file's name; the base's label without one. */
    juce::String getDefaultLabel() const override
    {
        const auto name = file.getFileName();
        return name.isNotEmpty() ? name : Base::getDefaultLabel();
    }

    /** The base's preload, then the content update; false only when the base refuses. */
    bool preload() override
    {
        if (! Base::preload())
            return false;
        updateContent (isSynchronousFrame());
        return true;
    }

    /** Drops the content and stops watching, then the base's unload. */
    void unload() override
    {
        content.set (nullptr, true);
        contentDirty = true;
        watch (nullptr);
        Base::unload();
    }

    //==============================================================================
    /** The referenced file. */
    FileReference file;

protected:
    /** The synchronous flag of the element's current frame; false without one. */
    bool isSynchronousFrame()
    {
        auto* frame = this->getFrameInformation();
        return frame != nullptr && frame->synchronous.getValue();
    }

private:
    /** Watches designated's lastModificationTime (none for null) instead of the previous file's. */
    void watch (File* designated)
    {
        if (auto* watched = watchedFile.get())
            detachFrom (&watched->lastModificationTime);
        if (designated != nullptr)
            attachTo (&designated->lastModificationTime, false);
        watchedFile.set (designated, false);
    }

    qel::WeakPointer<File> watchedFile;
    qel::SharedPointer<Content> content;
    bool contentDirty = true;
    bool fileModified = false;
    qel::WeakPointer<DataFile> dataFile;
};

/**
    A FileLoaderElement that also follows, on the data service's thread, the content object the
    referenced data file holds there: fileContent points at it while the file holds content of
    class Content, and changes (reaching childChanged with fileContent as origin) when the file's
    users or modification time change.

    Threads: fileContent is read and written on the data service's thread only.
*/
template <class Base, class Content>
class FileLoaderElementWithFileContent : public FileLoaderElement<Base, Content>
{
public:
    /** Follows no data file. */
    FileLoaderElementWithFileContent() { fileContent.setParent (this); }

    /** On the data service's thread, a change of the file reference follows the data file it now
        resolves to (its numUsers watched). Then the file loader's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (child == &this->file && isDataServiceThread())
            track (qel::dynamicCast<DataFile> (this->file.resolveFile (true).get()));
        FileLoaderElement<Base, Content>::childChanged (child, origin);
    }

    /** On the data service's thread, a change of a file's property takes the followed data file's
        content into fileContent. Then the file loader's reaction. */
    void objectChanged (qel::Object* viewed, qel::Object* origin) override
    {
        if (viewed != nullptr && isDataServiceThread() && qel::dynamicCast<File> (viewed->getParent()) != nullptr)
        {
            auto* tracked = trackedDataFile.get();
            fileContent.set (tracked != nullptr ? qel::dynamicCast<Content> (tracked->getContent()) : nullptr, true);
        }
        FileLoaderElement<Base, Content>::objectChanged (viewed, origin);
    }

    /** The content the followed data file holds on the data service's side, or none. */
    qel::WeakPointer<Content> fileContent;

private:
    void track (DataFile* designated)
    {
        if (designated == trackedDataFile.get())
            return;
        if (auto* tracked = trackedDataFile.get())
            this->detachFrom (&tracked->numUsers);
        if (designated != nullptr)
            this->attachTo (&designated->numUsers, false);
        trackedDataFile.set (designated, false);
    }

    qel::WeakPointer<DataFile> trackedDataFile;
};

} // namespace vimor
