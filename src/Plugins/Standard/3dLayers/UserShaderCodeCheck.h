// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLTreeForward.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace vimor::userShaderCode
{
/** Whether the type is the one named, without brackets. */
bool isPlainType (const kglsl::GLSLTypeSpecifier* type, const char* name);

/** Whether the parameter is of the type named, no array, with the qualifier wanted ("in" also
    accepts no qualifier). */
bool isParameter (const kglsl::GLSLParameter* parameter, const char* type, const char* qualifier);

/** What a check says when the front end gives no error of its own. */
struct Refusals
{
    /** The code does not parse. */
    juce::String doesNotCompile;
    /** A main exists but isMain refuses every one. */
    juce::String wrongMain;
    /** No function main. */
    juce::String noMain;
};

/** Runs the shader front end over user code, read as the file named, as its program sees it: with
    the standard includes and the sources of the interfaces named. Empty when the code compiles and defines a main that
    isMain accepts; otherwise the front end's errors, one a line, or the matching refusal. */
juce::String check (const juce::String& code, const char* fileName, const juce::StringArray& interfaceNames, const std::function<bool (kglsl::GLSLFunctionPrototype&)>& isMain,
                    const Refusals& refusals);

/** The refusal of the last code checked. Texts that arrive with a loaded or mirrored state bring
    no change notice, so each request compares the code with the last one instead. */
class CheckedCode
{
public:
    /** The refusal of code: check's answer, asked again only when code is not the last one checked. */
    const juce::String& getRefusal (const juce::String& code, juce::String (*check) (const juce::String&));

private:
    juce::String checkedCode, refusal;
    bool checked = false;
};
} // namespace vimor::userShaderCode
