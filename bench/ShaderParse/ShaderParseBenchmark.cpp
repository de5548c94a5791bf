// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Parses a set of GLSL shaders into a syntax tree with the kglsl parser and with glslang's
// front end, and prints the throughput ratio of the two.

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <benchmark/benchmark.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The stage matters to glslang alone, since the kglsl parser is given just the text. The name goes
// into the path and the error messages.
struct Shader
{
    std::string name, text;
    EShLanguage stage;
};

const std::vector<Shader>& shaders()
{
    // The files are read once, on the first call. That call comes from the check loop of a
    // benchmark, so no disk access falls into the timed loop.
    static const std::vector<Shader> all = [] {
        std::vector<Shader> result;
        const Shader files[] { { "Lighting.frag", {}, EShLangFragment }, { "Blur.frag", {}, EShLangFragment }, { "Particles.vert", {}, EShLangVertex } };
        for (const auto& file : files)
        {
            std::string path = VIMOR_SHADER_DIR "/";
            path += file.name;
            std::ifstream in (path, std::ios::binary);
            std::ostringstream text;
            // A file that cannot be opened gives an empty text here, and it is then up to the
            // parsers whether the check loops report it.
            text << in.rdbuf();
            result.push_back ({ file.name, text.str(), file.stage });
        }
        return result;
    }();
    return all;
}

int64_t totalBytes()
{
    // Counts the text as read from disk, without the version line added for glslang, so both
    // benchmarks report the same bytes per iteration.
    int64_t bytes = 0;
    for (auto& s : shaders())
        bytes += (int64_t) s.text.size();
    return bytes;
}

// Stream, type names and parser are new on each call, so no shader sees what an earlier one
// declared. The tree is also freed in here, so its destruction is part of the measured time.
bool parseWithKglsl (const Shader& shader)
{
    std::istringstream stream (shader.text);
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLParser parser (stream, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());
    return root != nullptr;
}

bool parseWithGlslang (const Shader& shader)
{
    // glslang needs the version directive, which the kglsl text leaves to its preprocessor.
    const std::string text = "#version 330 core\n" + shader.text;
    // The shader object keeps these pointers rather than a copy, so the text must live until parse
    // returns.
    const char* strings[] = { text.c_str() };
    glslang::TShader glsl (shader.stage);
    glsl.setStrings (strings, 1);
    return glsl.parse (GetDefaultResources(), 330, ECoreProfile, false, false, EShMsgDefault);
}

// The untimed first pass checks that every shader parses. After SkipWithError the timed loop does
// not run, so failed parses never yield a time.
void kglslParse (benchmark::State& state)
{
    for (auto& s : shaders())
        if (! parseWithKglsl (s))
            state.SkipWithError (("kglsl cannot parse " + s.name).c_str());
    for (auto _ : state)
        for (auto& s : shaders())
            benchmark::DoNotOptimize (parseWithKglsl (s));
    state.SetBytesProcessed (state.iterations() * totalBytes());
}

void glslangParse (benchmark::State& state)
{
    for (auto& s : shaders())
        if (! parseWithGlslang (s))
            state.SkipWithError (("glslang cannot parse " + s.name).c_str());
    for (auto _ : state)
        for (auto& s : shaders())
            benchmark::DoNotOptimize (parseWithGlslang (s));
    state.SetBytesProcessed (state.iterations() * totalBytes());
}

// Both benchmarks need the same unit, because the recorded times are expressed in it and main
// divides one by the other.
BENCHMARK (kglslParse)->Unit (benchmark::kMicrosecond);
BENCHMARK (glslangParse)->Unit (benchmark::kMicrosecond);

/** The console output plus the time per iteration of each benchmark, for the ratio. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        // Aggregates such as means are left out, and with repetitions the last run of a name
        // replaces the earlier ones.
        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                timePerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    std::map<std::string, double> timePerIteration;
};

} // namespace

int main (int argc, char** argv)
{
    glslang::InitializeProcess();
    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    const auto& t = reporter.timePerIteration;
    // A filter or an error can leave one time out, and then no ratio is printed. With equal bytes,
    // the throughput ratio is the inverse time ratio: 600 µs for glslang against 200 µs for kglsl
    // prints 3.00.
    if (t.count ("kglslParse") != 0 && t.count ("glslangParse") != 0)
        std::printf ("kglsl parse throughput / glslang parse throughput: %.2f\n", t.at ("glslangParse") / t.at ("kglslParse"));

    benchmark::Shutdown();
    glslang::FinalizeProcess();
    return 0;
}
