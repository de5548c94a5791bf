// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Compiles a generated library of kglsl sources (a common file, helper files that many sources
// include, and a few hundred sources with structs and functions), each file once, and parses
// the same preprocessed texts with glslang's front end; prints the ratio of the two.
//
// The kglsl library compiles an included file once and imports it; glslang has no such
// import, so each of its texts is a source's own preprocessed text preceded by those of the
// files it imports (as a text-pasting preprocessor would give it).

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"

#include <benchmark/benchmark.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shaderCompileBenchmark
{
constexpr int numHelpers = 20;
constexpr int numSources = 300;

std::string helperName (int k)
{
    return "Helper" + std::to_string (k) + ".kglsl";
}

std::string sourceName (int i)
{
    return "Source" + std::to_string (i) + ".kglsl";
}

// The generated library: (name, text) pairs, the common file first.
const std::vector<std::pair<std::string, std::string>>& generatedFiles()
{
    static const auto files = [] {
        std::vector<std::pair<std::string, std::string>> all;
        all.emplace_back ("Common.kglsl", "#define COMMON_GAIN 2.0\n"
                                          "#define SATURATE(x) clamp (x, 0.0, 1.0)\n"
                                          "float commonScale (float x) { return SATURATE (x * COMMON_GAIN); }\n"
                                          "vec3 commonTint (vec3 c, float amount) { return mix (c, vec3 (commonScale (amount)), 0.5); }\n");

        for (int k = 0; k < numHelpers; ++k)
        {
            const auto n = std::to_string (k);
            all.emplace_back (helperName (k), "#define HELPER" + n + "_OFFSET " + n + ".5\n"
                                                                                      "struct Sample" +
                                                  n + "\n{\n    vec4 color;\n    float weight;\n    vec2 uv;\n};\n"
                                                      "vec4 helper" +
                                                  n + " (Sample" + n + " s, float t)\n{\n"
                                                                       "    vec4 c = s.color * s.weight;\n"
                                                                       "    for (int i = 0; i < 4; ++i)\n        c += vec4 (s.uv, t, HELPER" +
                                                  n + "_OFFSET) * float (i);\n"
                                                      "    return c / 4.0;\n}\n");
        }

        for (int i = 0; i < numSources; ++i)
        {
            const auto n = std::to_string (i);
            const auto k = std::to_string (i % numHelpers);
            all.emplace_back (sourceName (i), "#include \"" + helperName (i % numHelpers) + "\"\n"
                                                                                            "#define LAYERS" +
                                                  n + " " + std::to_string (2 + i % 5) + "\n"
                                                                                         "struct Material" +
                                                  n + "\n{\n"
                                                      "    vec3 albedo;\n    float roughness;\n    float metallic;\n    Sample" +
                                                  k + " detail;\n"
                                                      "    float layers[LAYERS" +
                                                  n + "];\n};\n"
                                                      "uniform Material" +
                                                  n + " material" + n + ";\n"
                                                                        "vec4 shade" +
                                                  n + " (Material" + n + " m, vec3 normal, vec3 light)\n{\n"
                                                                         "    float diffuse = max (dot (normal, light), 0.0);\n"
                                                                         "    float sum = 0.0;\n"
                                                                         "    for (int l = 0; l < LAYERS" +
                                                  n + "; ++l)\n        sum += m.layers[l];\n"
                                                      "    vec3 tinted = commonTint (m.albedo, m.roughness);\n"
                                                      "    if (m.metallic > 0.5)\n        tinted *= commonScale (m.metallic);\n"
                                                      "    else\n        tinted += vec3 (sum);\n"
                                                      "    return vec4 (tinted * diffuse, 1.0) + helper" +
                                                  k + " (m.detail, sum);\n}\n");
        }

        return all;
    }();
    return files;
}

qel::ExecutionContext& silentContext()
{
    static qel::ExecutionContext context;
    return context;
}

// Compiles every file once; false when one fails.
bool compileLibrary()
{
    kglsl::SourceLibrary library (silentContext());

    for (const auto& [name, text] : generatedFiles())
        library.addSource (name, text);

    if (! library.setCommonFile ("Common.kglsl"))
        return false;

    for (const auto& [name, text] : generatedFiles())
        if (library.getFile (juce::String (name)) == nullptr)
            return false;

    return true;
}

// The glslang texts: each source's preprocessed text after those of the files it imports.
const std::vector<std::string>& glslangTexts()
{
    static const auto texts = [] {
        kglsl::SourceLibrary library (silentContext());
        std::map<std::string, std::string> preprocessed;

        for (const auto& [name, text] : generatedFiles())
        {
            kglsl::SourceFile file (name, text);
            preprocessed[name] = file.preprocess (library, text, false);
            library.addSource (name, text);
        }

        library.setCommonFile ("Common.kglsl");
        std::vector<std::string> all;
        const std::string header = "#version 330 core\n" + preprocessed["Common.kglsl"];

        for (int k = 0; k < numHelpers; ++k)
            all.push_back (header + preprocessed[helperName (k)]);

        for (int i = 0; i < numSources; ++i)
            all.push_back (header + preprocessed[helperName (i % numHelpers)] + preprocessed[sourceName (i)]);

        return all;
    }();
    return texts;
}

bool parseWithGlslang (const std::string& text)
{
    const char* strings[] = { text.c_str() };
    glslang::TShader shader (EShLangFragment);
    shader.setStrings (strings, 1);
    return shader.parse (GetDefaultResources(), 330, ECoreProfile, false, false, EShMsgDefault);
}

void kglslCompileLibrary (benchmark::State& state)
{
    if (! compileLibrary())
        state.SkipWithError ("the generated library does not compile");

    for (auto _ : state)
        benchmark::DoNotOptimize (compileLibrary());

    state.counters["files"] = (double) generatedFiles().size();
}

void glslangParseTexts (benchmark::State& state)
{
    for (const auto& text : glslangTexts())
        if (! parseWithGlslang (text))
            state.SkipWithError ("glslang cannot parse a generated text");

    for (auto _ : state)
        for (const auto& text : glslangTexts())
            benchmark::DoNotOptimize (parseWithGlslang (text));

    state.counters["texts"] = (double) glslangTexts().size();
}

BENCHMARK (kglslCompileLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (glslangParseTexts)->Unit (benchmark::kMillisecond);

/** The console output plus the time per iteration of each benchmark, for the ratio. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                timePerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    std::map<std::string, double> timePerIteration;
};
} // namespace shaderCompileBenchmark

int main (int argc, char** argv)
{
    using namespace shaderCompileBenchmark;
    glslang::InitializeProcess();
    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    const auto& t = reporter.timePerIteration;

    if (t.count ("kglslCompileLibrary") != 0 && t.count ("glslangParseTexts") != 0)
        std::printf ("kglsl library compile time / glslang parse time: %.2f\n", t.at ("kglslCompileLibrary") / t.at ("glslangParseTexts"));

    benchmark::Shutdown();
    glslang::FinalizeProcess();
    return 0;
}
