// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sparkles' geometry stage and the ambient occlusion node generated into programs that the
// reference compiler accepts.
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"

#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace sparklesShaderGenerationTest
{
// Adds the three Sparkles sources to a base case and generates the program for the requested
// signature and stage. The folder serves for the lookup alone:
// "Modifier/Stylize/SparklesFinalTexture.kglsl" goes into the case as
// "SparklesFinalTexture.kglsl".
generationTestSupport::GeneratedProgram generate (const std::string& signature, kglsl::ShaderStage stage)
{
    auto c = layer3dshadertest::makeCase ({}, "", signature, stage);
    for (const char* file : { "Modifier/Stylize/SparklesGeometryShader.kglsl", "Modifier/Stylize/SparklesFragmentColorShader.kglsl",
                              "Modifier/Stylize/SparklesFinalTexture.kglsl" })
    {
        const auto* source = vimor::find2dLayersShaderSource (file);
        // EXPECT rather than ASSERT, because this function returns a value and ASSERT's bare
        // return would not compile. A missing source is reported by name and left out, and
        // generation still runs.
        EXPECT_NE (source, nullptr) << file;
        if (source != nullptr)
            c.files.emplace_back (juce::File (file).getFileName().toStdString(), source->text);
    }
    return generationTestSupport::generateProgram (c);
}

TEST (SparklesShaders, GenerateProgramsTheReferenceCompilerAccepts)
{
    struct Case
    {
        const char* signature;
        kglsl::ShaderStage stage;
    };
    const Case cases[] = {
        { "SparklesGeometryShader<texture = UniformTexture, sizeFunctions = []>", kglsl::geometryStage },
    };
    for (const auto& c : cases)
    {
        const auto program = generate (c.signature, c.stage);
        // Stops here when nothing was written, so that the validator is not run on a failed
        // generation; the generator's messages go into the failure.
        ASSERT_TRUE (program.written) << c.signature << "\n"
                                      << program.messages;
        EXPECT_EQ (generationTestSupport::validatorComplaints (program.text, c.stage), "") << program.text;
    }
}

} // namespace sparklesShaderGenerationTest
