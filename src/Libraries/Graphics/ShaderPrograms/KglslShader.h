// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/GLShader.h"
#include "Libraries/ShaderLanguage/Generation/FlatUniformHandOver.h"

#include <memory>

namespace kglsl
{
class ShaderSignature;
class SourceLibrary;
} // namespace kglsl

namespace graphics
{
/**
    A shader generated from the signature of a stage object's chain: the signature names it, the
    source library writes its GLSL 3.30 text, and the driver compiles it.

    @code
    auto* shader = new graphics::KglslShader (context);
    shader->generateAndCompile (functions, 2, library, std::move (signature));
    @endcode
*/
class KglslShader : public GLShader
{
public:
    /** A shader of context, not generated yet. */
    explicit KglslShader (GLGraphicsContext& context);
    ~KglslShader() override;

    /** Takes the signature, names the shader after it, generates the stage's GLSL (stage 0 vertex,
        1 geometry, 2 fragment) and compiles it. Without text, the status is the error "Error in
        shader code generation" and the source stays empty. Whether it compiled.

        With a hand-over, a fragment stage fills it (kept as handOver) and a vertex stage feeds what
        it holds (kglsl::writeProgram). */
    bool generateAndCompile (GLFunctions& functions, int stage, kglsl::SourceLibrary& library, std::unique_ptr<kglsl::ShaderSignature> newSignature,
                             const kglsl::FlatUniformHandOver* newHandOver = nullptr);

    /** The entries of a GLShader, then "Processing Time" and an "Argument " + member entry per member of the root node. */
    void describeMemoryUsage (qel::MemoryBlockDescription& block) const;

    /** The signature the shader was generated from. */
    std::unique_ptr<kglsl::ShaderSignature> signature;
    /** The time the GLSL generation took. */
    qel::Seconds processingTime;
    /** What the stage was written with: the values a fragment stage takes as flat inputs, or
        those a vertex stage feeds; empty without a hand-over. */
    kglsl::FlatUniformHandOver handOver;
};
} // namespace graphics
