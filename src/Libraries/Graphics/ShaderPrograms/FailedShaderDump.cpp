// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/ShaderPrograms/FailedShaderDump.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Platform/FilePermissions.h"

#include <map>

namespace graphics
{
// Builds the text of a shader dump and writes it to disk. The source comes first and the details
// follow as GLSL comment lines, with the driver's log last, below a separator, when there is one.
// Carriage returns are stripped from the source, status and log before they are joined.
juce::String FailedShaderDump::makeDumpText (const KglslShader& shader)
{
    const juce::String newLine ("\r\n");
    juce::String text;
    text << shader.source.getValue().removeCharacters ("\r") << newLine << newLine;
    text << "// Signature: " << shader.getName() << newLine;
    text << "// Compilation Date: " << qel::Time (qel::Time::now).toString() << newLine;
    text << "// Compilation Status: " << shader.compileStatus.toString().removeCharacters ("\r") << newLine;
    text << "// Processing Time: " << shader.processingTime.toString() << newLine;
    if (shader.compileStatus.getMessage().isNotEmpty())
        text << juce::String::repeatedString ("=", 34) << newLine << newLine << shader.compileStatus.getMessage().removeCharacters ("\r") << newLine;
    return text;
}

void FailedShaderDump::dumpFailedShader (const KglslShader& shader, const juce::File& folder, qel::ExecutionContext& context)
{
    if (shader.source.getValue().isEmpty() || shader.compileStatus.isSuccess())
        return;

    // The counts last as long as the process, so a new run starts again at 1 and replaces the
    // files of an earlier one.
    static std::map<std::string, std::int64_t> counts;
    const auto* root = shader.signature != nullptr ? shader.signature->root.get() : nullptr;
    const auto structName = root != nullptr && root->structModel != nullptr ? root->structModel->name : std::string();
    // A missing entry starts at 0, so the first dump of a struct gets 1. The number advances even
    // when the file is not written.
    const auto count = ++counts[structName];

    const auto file = folder.getChildFile (juce::String (structName) + juce::String (count) + ".kglsl");
    // An empty folder, as getDumpFolder gives on failure, skips the writing, but the error below
    // is still reported. The null line ending makes JUCE keep the text's line breaks as they are.
    const bool written = folder != juce::File() && file.replaceWithText (makeDumpText (shader), false, false, nullptr);
    context.error ("Last Failed Shader generated");
    if (written)
        file.copyFileTo (folder.getChildFile ("LastFailedShader.kglsl"));
}

juce::File FailedShaderDump::getDumpFolder()
{
    auto* program = qel::getProgram();
    if (program == nullptr)
        return {};
    auto folder = program->getUserDataDirectory().getChildFile ("dumps");
    if (! platform::makePrivateDirectory (folder))
        return {};
    // Reached only once the private directory exists; otherwise callers get the empty file that
    // dumpFailedShader checks for.
    return folder;
}
} // namespace graphics
