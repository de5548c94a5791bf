// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"

#include <algorithm>

namespace kglsl
{
namespace sourceLibraryDetail
{
// The byte count is passed along, so the conversion to UTF-8 does not depend on a terminating
// zero.
juce::String toJuceString (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace sourceLibraryDetail

using namespace sourceLibraryDetail;

SourceLibrary::SourceLibrary (qel::ExecutionContext& contextToUse) : context (contextToUse)
{
}

SourceLibrary::~SourceLibrary()
{
    // commonFile only borrows from files and is dropped first. The struct models go after the
    // files although they point into their trees: a model deletes its declaration only when it
    // owns it.
    commonFile = nullptr;
    files.clear();
    keptFiles.clear();
    structs.clear();
    typeNames.clear();
}

void SourceLibrary::reportError (const std::string& text) const
{
    context.error (toJuceString (text));
}

void SourceLibrary::reportWarning (const std::string& text) const
{
    context.warning (toJuceString (text));
}

void SourceLibrary::reportInformation (const std::string& text) const
{
    context.information (toJuceString (text));
}

bool SourceLibrary::addSource (const std::string& name, const std::string& text)
{
    // Tested before a SourceFile is built, so a duplicate leaves the registered file, and pointers
    // already handed out to it, untouched.
    if (files.count (name) != 0)
    {
        reportError ("Shader name conflict: " + name + ", keeping only the first occurence");
        return false;
    }

    files.emplace (name, std::make_unique<SourceFile> (name, text));
    return true;
}

SourceFile* SourceLibrary::getFile (const juce::String& nameToFind)
{
    const std::string name = nameToFind.toStdString();
    auto found = files.find (name);

    if (found == files.end())
    {
        reportError ("Could not find file " + name);
        return nullptr;
    }

    auto* file = found->second.get();

    // The syntax tree is the only mark of a finished compilation. A failed file has none and falls
    // through to be compiled again.
    if (file->getSyntaxTree() != nullptr)
        return file;

    // A file whose compilation is under way is reached again only through an include cycle.
    if (auto open = std::find (compiling.begin(), compiling.end(), file); open != compiling.end())
    {
        // The chain starts where the cycle does: with A, B and C open and C including B, it reads
        // "B -> C -> B" and leaves out A.
        std::string chain;

        for (auto it = open; it != compiling.end(); ++it)
            chain += (*it)->getName() + " -> ";

        reportError ("Include cycle: " + chain + name);
        return nullptr;
    }

    // The outermost file counts too: with 32 files open, a 33rd is refused.
    if ((int) compiling.size() >= maxIncludeDepth)
    {
        reportError ("Includes nested more than " + std::to_string (maxIncludeDepth) + " levels deep at " + name);
        return nullptr;
    }

    // compile may come back here for includes, so compiling works as a stack. Nested calls pop
    // what they push, and pop_back therefore removes this very file; an entry left behind would
    // make a later request look like a cycle.
    compiling.push_back (file);
    const bool compiled = file->compile (*this, true);
    compiling.pop_back();

    return compiled ? file : nullptr;
}

bool SourceLibrary::setCommonFile (const juce::String& name)
{
    // While this file compiles, the previous common file, if there is one, is still in force. A
    // failure clears it.
    commonFile = getFile (name);
    return commonFile != nullptr;
}

void SourceLibrary::keepFile (std::unique_ptr<SourceFile> file)
{
    if (file != nullptr)
        keptFiles.push_back (std::move (file));
}

StructModel* SourceLibrary::findStruct (const std::string& name) const
{
    auto found = structs.find (name);
    return found != structs.end() ? found->second.get() : nullptr;
}

StructModel& SourceLibrary::declareStruct (const std::string& name)
{
    // Indexing inserts a null entry for a missing name, which is filled at once. An existing model
    // comes back with its contents unchanged.
    auto& model = structs[name];

    if (model == nullptr)
        model = std::make_unique<StructModel> (this);

    return *model;
}
} // namespace kglsl
