// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"

#include <sstream>

namespace graphics
{
// Takes a stage from signature to compiled shader: the signature gives the name, the library
// writes the text, and the base class compiles what was put into source. The signature and
// hand-over stay with the shader, so the memory description can still list the root's parameters
// afterwards.
KglslShader::KglslShader (GLGraphicsContext& context) : GLShader (context, {})
{
}

KglslShader::~KglslShader() = default;

bool KglslShader::generateAndCompile (GLFunctions& functions, int stage, kglsl::SourceLibrary& library, std::unique_ptr<kglsl::ShaderSignature> newSignature,
                                      const kglsl::FlatUniformHandOver* newHandOver)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    // Ownership moves in first, as the later steps use the member. The signature must not be null.
    signature = std::move (newSignature);
    setName (juce::String (signature->toString()));

    std::ostringstream text;
    // Works on a copy, so the caller's hand-over stays unchanged.
    handOver = newHandOver != nullptr ? *newHandOver : kglsl::FlatUniformHandOver();

    if (! kglsl::writeProgram (library, *signature, (kglsl::ShaderStage) stage, text, newHandOver != nullptr ? &handOver : nullptr))
    {
        compileStatus.setError ("Error in shader code generation");
        return false;
    }

    source.setValue (juce::String (text.str()), false);
    // Taken before compile, so the driver's time isn't included; milliseconds become seconds.
    processingTime.setValue ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, false);
    // stage is the index: 2 selects GL_FRAGMENT_SHADER, and values outside 0 to 2 aren't allowed.
    static constexpr GLenum types[] = { GL_VERTEX_SHADER, GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER };
    return compile (functions, types[stage]);
}

void KglslShader::describeMemoryUsage (qel::MemoryBlockDescription& block) const
{
    GLShader::describeMemoryUsage (block);
    block.addProperty ("Processing Time", juce::String (processingTime.getValue(), 6));
    // A shader not generated yet has no signature.
    if (signature != nullptr && signature->root != nullptr)
        for (const auto& parameter : signature->root->parameters)
            block.addProperty ("Argument " + juce::String (parameter->name), juce::String (parameter->toString()));
}
} // namespace graphics
