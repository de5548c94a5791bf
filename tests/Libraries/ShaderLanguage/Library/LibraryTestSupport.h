// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Helpers of the source library and compiler tests: a library on a context that collects its
// reports, and parsing of small texts.
#pragma once

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace libraryTestSupport
{
/** A context counting the sections it opens, besides collecting its reports as text. */
class RecordingContext : public qel::ToStringExecutionContext
{
public:
    explicit RecordingContext (juce::String* target) : qel::ToStringExecutionContext (target) {}

    void beginSection (const juce::String& name) override
    {
        sections.push_back (name.toStdString());
        qel::ToStringExecutionContext::beginSection (name);
    }

    std::vector<std::string> sections;
};

/**
    A source library whose reports are collected: "Error: " + text, "Warning: " + text and
    ">" + text (information), each ended by a line feed.
*/
struct TestLibrary
{
    /** An empty library. */
    TestLibrary() = default;

    /** A library holding the (name, text) files. */
    explicit TestLibrary (const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& [name, text] : files)
            library.addSource (name, text);
    }

    /** A library holding the (name, text) files. */
    TestLibrary (std::initializer_list<std::pair<std::string, std::string>> files)
        : TestLibrary (std::vector<std::pair<std::string, std::string>> (files))
    {
    }

    /** The reports so far; they are cleared. */
    std::string takeMessages()
    {
        auto text = messages.toStdString();
        messages.clear();
        return text;
    }

    juce::String messages;
    RecordingContext context { &messages };
    kglsl::SourceLibrary library { context };
};

/** The tree of a GLSL text parsed without preprocessing, or null (the log is added to the test's failure). */
inline std::unique_ptr<kglsl::GLSLTranslation> parseTranslation (const std::string& text)
{
    std::istringstream source (text);
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLParser parser (source, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());

    if (root == nullptr || root->as<kglsl::GLSLTranslation>() == nullptr)
    {
        ADD_FAILURE() << "cannot parse:\n"
                      << text << "\n"
                      << parser.getLog();
        return nullptr;
    }

    return std::unique_ptr<kglsl::GLSLTranslation> (static_cast<kglsl::GLSLTranslation*> (root.release()));
}

/** The first function definition of a translation, or null. */
inline kglsl::GLSLFunctionDefinition* firstFunction (kglsl::GLSLTranslation* translation)
{
    if (translation != nullptr)
        for (auto* declaration : translation->declarations)
            if (auto* function = declaration != nullptr ? declaration->as<kglsl::GLSLFunctionDefinition>() : nullptr)
                return function;

    return nullptr;
}

/** The expression of the first statement of the first function: `void f() { <expression>; }`. */
inline kglsl::GLSLExpression* firstExpression (kglsl::GLSLTranslation* translation)
{
    auto* function = firstFunction (translation);

    if (function == nullptr || function->body == nullptr || function->body->statements == nullptr || function->body->statements->statements.empty())
        return nullptr;

    auto* statement = function->body->statements->statements.front();
    auto* expressionStatement = statement != nullptr ? statement->as<kglsl::GLSLExpressionStatement>() : nullptr;
    return expressionStatement != nullptr ? expressionStatement->expression : nullptr;
}
} // namespace libraryTestSupport
