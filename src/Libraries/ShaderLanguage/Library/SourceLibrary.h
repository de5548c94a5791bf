// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/Token.h" // the type-name table holds tokens by value
#include "Libraries/ShaderLanguage/Lexer/TypeNameMap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
class String;
}

namespace qel
{
class ExecutionContext;
}

namespace kglsl
{
class SourceFile;
class StructModel;

/**
    Every kglsl source of a program under its file name. A file is compiled the first time it
    is asked for; includes are resolved through the library, so an included file is compiled
    once, as a file of its own, and imported by every file that includes it. The library
    also keeps the registry of the struct models that compiled files declare and the table
    of type names that all its GLSL lexers share.

    @code
    qel::ToStringExecutionContext context (&messages);
    SourceLibrary library (context);
    library.addSource ("Common.kglsl", commonText);
    library.addSource ("Blur.kglsl", blurText);
    library.setCommonFile ("Common.kglsl");
    if (auto* file = library.getFile ("Blur.kglsl"))          // compiled on first use
        auto* blur = library.findStruct ("Blur");
    @endcode

    Every failure is reported on the execution context given at construction and signalled
    by the result (false or null); nothing throws. Not thread-safe: one thread at a time uses
    a library and everything compiled from it.
*/
class SourceLibrary
{
public:
    /** An empty library reporting to the context, which must outlive it. */
    explicit SourceLibrary (qel::ExecutionContext& context);
    /** Destroys the files, then the struct models, then the type names. */
    ~SourceLibrary();

    SourceLibrary (const SourceLibrary&) = delete;
    SourceLibrary& operator= (const SourceLibrary&) = delete;

    /** Deepest chain of files including each other that compiles. */
    static constexpr int maxIncludeDepth = 32;

    /**
        Registers an uncompiled file. When the name is taken the first text stays, the error
        "Shader name conflict: <name>, keeping only the first occurence" is reported and the
        result is false.
    */
    bool addSource (const std::string& name, const std::string& text);

    /**
        The file of that name (case-sensitive), compiled now if it has not been. Null, with
        errors reported, when the name is unknown ("Could not find file <name>"), when the
        compilation fails (a failed file is compiled and reported again when asked again), or
        when the file is already being compiled further up the chain of includes ("Include
        cycle: A.kglsl -> B.kglsl -> A.kglsl").
    */
    SourceFile* getFile (const juce::String& name);

    /** Makes the compiled file of that name the common file, which every file compiled later imports first. */
    bool setCommonFile (const juce::String& name);

    /** The common file, or null. */
    SourceFile* getCommonFile() const noexcept { return commonFile; }

    /** The registered struct model of that name, or null. */
    StructModel* findStruct (const std::string& name) const;
    /** Whether a struct model of that name is registered. */
    bool hasStruct (const std::string& name) const { return findStruct (name) != nullptr; }
    /** The struct model of that name, created empty (and registered for good) when missing. */
    StructModel& declareStruct (const std::string& name);

    /** The names of structs and interfaces the library's lexers have met; shared by all its parsers. */
    TypeNameMap& getTypeNames() noexcept { return typeNames; }

    /** The context that receives every report. */
    qel::ExecutionContext& getExecutionContext() const noexcept { return context; }

    /** Reports an error. */
    void reportError (const std::string& text) const;
    /** Reports a warning. */
    void reportWarning (const std::string& text) const;
    /** Reports information. */
    void reportInformation (const std::string& text) const;

    /**
        Keeps a file compiled outside the library (custom code merged into a struct) for the
        library's lifetime: the structs it declared stay registered and point into its tree.
    */
    void keepFile (std::unique_ptr<SourceFile> file);

    /** Every file by name. */
    const std::map<std::string, std::unique_ptr<SourceFile>>& getFiles() const noexcept { return files; }

private:
    qel::ExecutionContext& context;
    TypeNameMap typeNames;
    std::map<std::string, std::unique_ptr<StructModel>> structs;
    std::map<std::string, std::unique_ptr<SourceFile>> files;
    std::vector<std::unique_ptr<SourceFile>> keptFiles;
    SourceFile* commonFile = nullptr;
    std::vector<SourceFile*> compiling;
};
} // namespace kglsl
