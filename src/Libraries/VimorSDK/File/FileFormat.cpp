// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/FileFormat.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/File.h"

namespace vimor
{
// Decides whether a format accepts a file and turns an accepted file into a content object. Both
// canConvertTyped and convertTyped build a short-lived FileLoadContext on the stack, which the
// format's canLoad or loadFileContent reads through. The context opens its stream on first demand
// and shares it among later requests. The acceptance test compares extensions first, so files with
// other endings are turned down without being opened.
FileLoadContext::FileLoadContext (File& fileToRead, qel::ExecutionContext* executionContext)
    : nativeFile (fileToRead.getNativeFile()), file (fileToRead), fileName (nativeFile.getFileName()), context (executionContext)
{
}

FileLoadContext::~FileLoadContext() = default;

juce::InputStream* FileLoadContext::getInputStream()
{
    if (! streamRequested)
    {
        // Set before the attempt, so a missing or unreadable file is tried once and later calls
        // return the same null.
        streamRequested = true;
        if (nativeFile.existsAsFile())
            if (auto opened = nativeFile.createInputStream(); opened != nullptr && opened->openedOk())
                stream = std::move (opened);
    }
    return stream.get();
}

qel::ExecutionContext& FileLoadContext::getExecutionContext() const
{
    // Without a context of its own, the calling thread must have one, as the result is
    // dereferenced.
    return context != nullptr ? *context : *qel::getExecutionContext();
}

//==============================================================================
juce::String FileFormat::toString() const
{
    auto* cls = getClass();
    auto* content = cls != nullptr ? cls->getClassAttribute ("fileContent", nullptr) : nullptr;
    return "Import " + (content != nullptr ? content : qel::Object::staticMetaClass)->getFriendlyName();
}

bool FileFormat::convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const
{
    // The context takes a non-const File, hence the cast. The extension is not tested again here.
    FileLoadContext load (const_cast<File&> (file), &context);
    auto* content = loadFileContent (load);
    // On failure target keeps what it held before.
    if (content == nullptr)
        return false;
    target.set (content, true);
    return true;
}

bool FileFormat::canConvertTyped (const File& file) const
{
    const auto name = file.getNativeFile().getFileName();
    // "Photo.PNG" gives "png" and "a.tar.gz" gives "gz". The dot test matters because
    // fromLastOccurrenceOf returns the whole text when nothing matches, so a file named just "png"
    // would otherwise pass as one.
    const auto extension = name.containsChar ('.') ? name.fromLastOccurrenceOf (".", false, false).toLowerCase() : juce::String();
    bool listed = false;
    if (const auto* const* extensions = getFileExtensions())
        for (; *extensions != nullptr && ! listed; ++extensions)
            listed = extension == *extensions;
    if (! listed)
        return false;
    // The null execution context sends messages from canLoad to the calling thread's context.
    FileLoadContext load (const_cast<File&> (file), nullptr);
    return canLoad (load);
}

juce::String FileFormat::getFormatName() const
{
    return getClassName();
}

bool FileFormat::canLoad (FileLoadContext&) const
{
    return false;
}

bool DummyFileFormat::canLoad (FileLoadContext&) const
{
    return false;
}

//==============================================================================
class FileFormatClassGenerator::FileFormatClass : public qel::TemplateGeneratedClass
{
public:
    bool isAbstract() const override { return true; }
    qel::Class* getBaseClass() const override { return findClassByName ("Converter({source=File, target=OwnedPointer(fileContent)})"); }
    qel::Object* createInstance() const override { return nullptr; }
};

qel::TemplateGeneratedClass* FileFormatClassGenerator::createGeneratedClass()
{
    return new FileFormatClass();
}

void FileFormatClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("fileContent", "Object");
}

} // namespace vimor
