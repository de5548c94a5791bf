// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Two measures of the shader compiler against glslang, in one run:
//
// - Compiling a generated library of kglsl sources (a common file, helper files that many
//   sources include, and a few hundred sources with structs and functions), each file once,
//   against glslang parsing the same preprocessed texts. The kglsl library compiles an
//   included file once and imports it; glslang has no such import, so each of its texts is a
//   source's own preprocessed text preceded by those of the files it imports.
// - Writing the GLSL programs of a set of shader signatures over a library of stage structs,
//   colour sources and lights, cold (every struct instantiated anew) and warm (instances
//   cached), against glslang compiling the generated programs.

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"

#include <benchmark/benchmark.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace shaderCompileBenchmark
{
// Builds shader texts in memory, times two compilers on them in five benchmarks, and prints ratios
// of the times at the end. For the first pair, generatedFiles supplies the texts: compileLibrary
// gives them to a new library on each call, and glslangTexts turns them into self-contained texts.
// For the other three, StageLibrary writes programs from signatures, and generatedPrograms keeps
// one set of them as glslang's input. RatioReporter collects each benchmark's time by name, and
// main divides them once all have run. glslang's process-wide set-up in main has to come before
// the first parse.
constexpr int numHelpers = 20;
// With 20 helpers and 300 sources, each helper is included by 15 sources. The library has 321
// files with the common one.
constexpr int numSources = 300;

// The same name serves as the library key, as the text of the #include lines and as the key in
// glslangTexts, so the three agree only while they all come from here.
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
    // Built on the first call and kept for the whole run. Both benchmarks reach this call before
    // their timed loops, so joining the strings is not measured. The order also matters:
    // glslangTexts preprocesses each file against a library holding just the earlier ones, so a
    // helper must precede the sources that include it.
    static const auto files = [] {
        std::vector<std::pair<std::string, std::string>> all;
        all.emplace_back ("Common.kglsl", "#define COMMON_GAIN 2.0\n"
                                          "#define SATURATE(x) clamp (x, 0.0, 1.0)\n"
                                          "float commonScale (float x) { return SATURATE (x * COMMON_GAIN); }\n"
                                          "vec3 commonTint (vec3 c, float amount) { return mix (c, vec3 (commonScale (amount)), 0.5); }\n");

        for (int k = 0; k < numHelpers; ++k)
        {
            const auto n = std::to_string (k);
            // The number in each name keeps macros, structs and functions distinct across files.
            // Helper 3 defines HELPER3_OFFSET as 3.5, which its own loop reads, so a helper's
            // preprocessed text has a macro to expand.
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
            // Must be the same index as in the #include below, since the source uses that helper's
            // struct and function. Source 23 takes 23 % 20 = 3, so it includes Helper3.kglsl,
            // holds a Sample3 and calls helper3.
            const auto k = std::to_string (i % numHelpers);
            // The layer count 2 + i % 5 runs from 2 to 6, so array sizes and loop bounds differ
            // between neighbouring sources: source 23 has 2 + 3 = 5 layers. The common file's
            // functions are called without an #include, which is why compileLibrary has to set the
            // common file first.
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
    // One context serves all the libraries. Being static, it outlives each of them, as they are
    // created and destroyed inside the functions below.
    static qel::ExecutionContext context;
    return context;
}

// Compiles every file once; false when one fails.
bool compileLibrary()
{
    // A new library for each call, so no file compiled by an earlier iteration can be reused. Its
    // construction, the registration of the sources and its destruction are therefore part of the
    // measured time.
    kglsl::SourceLibrary library (silentContext());

    // All texts are registered before the first is requested, so an #include can be resolved
    // whatever file is asked for first.
    for (const auto& [name, text] : generatedFiles())
        library.addSource (name, text);

    if (! library.setCommonFile ("Common.kglsl"))
        return false;

    // Asking for each file by name also covers those already compiled as another file's include. A
    // null result stops the loop, so a failing library does less work than a good one; the
    // benchmark checks for this before timing.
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
            // The text is preprocessed before it is added, and its includes are looked up among
            // the files added in earlier passes. The macros of the common file are not used by the
            // helpers or sources, only its functions, so their texts need nothing from it at this
            // step.
            kglsl::SourceFile file (name, text);
            preprocessed[name] = file.preprocess (library, text, false);
            library.addSource (name, text);
        }

        library.setCommonFile ("Common.kglsl");
        std::vector<std::string> all;
        // GLSL wants the version directive ahead of everything but comments and white space, so it
        // is put here once and not in the separate pieces.
        const std::string header = "#version 330 core\n" + preprocessed["Common.kglsl"];

        // Each helper also gets a text of its own, as the kglsl side compiles it as a file of its
        // own. The common file has none, so there are 20 + 300 = 320 texts against 321 files.
        for (int k = 0; k < numHelpers; ++k)
            all.push_back (header + preprocessed[helperName (k)]);

        // Definitions come before their uses: common, helper, then source. Source 23 is the
        // header, Helper3 and Source23, so Helper3's text is parsed again in each of its 15
        // sources.
        for (int i = 0; i < numSources; ++i)
            all.push_back (header + preprocessed[helperName (i % numHelpers)] + preprocessed[sourceName (i)]);

        return all;
    }();
    return texts;
}

// Parses one text as a fragment shader and returns whether it succeeded. It stops after the front
// end: nothing is linked and no SPIR-V is generated.
bool parseWithGlslang (const std::string& text)
{
    // The shader object keeps these pointers and does not copy the text, so the array and the
    // string must stay alive until parse returns.
    const char* strings[] = { text.c_str() };
    glslang::TShader shader (EShLangFragment);
    shader.setStrings (strings, 1);
    // Version 330 core is the default for a text with no version directive. The first false leaves
    // a text's own directive in force.
    return shader.parse (GetDefaultResources(), 330, ECoreProfile, false, false, EShMsgDefault);
}

void kglslCompileLibrary (benchmark::State& state)
{
    // This first call checks the library and fills the static texts outside the timed loop. After
    // SkipWithError the loop below runs no iterations, so a failed compile is never reported as a
    // fast one.
    if (! compileLibrary())
        state.SkipWithError ("the generated library does not compile");

    for (auto _ : state)
        benchmark::DoNotOptimize (compileLibrary());

    state.counters["files"] = (double) generatedFiles().size();
}

void glslangParseTexts (benchmark::State& state)
{
    // The first pass builds the static texts and checks that each parses, so the loop below times
    // parsing alone. One iteration covers all 320 texts, to be set against one whole library
    // compile.
    for (const auto& text : glslangTexts())
        if (! parseWithGlslang (text))
            state.SkipWithError ("glslang cannot parse a generated text");

    for (auto _ : state)
        for (const auto& text : glslangTexts())
            benchmark::DoNotOptimize (parseWithGlslang (text));

    state.counters["texts"] = (double) glslangTexts().size();
}

// Both are reported in milliseconds, and main divides the reported numbers directly, so the two
// units must stay the same.
BENCHMARK (kglslCompileLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (glslangParseTexts)->Unit (benchmark::kMillisecond);

//==============================================================================
constexpr int numColourSources = 24;
// Signature i picks its parts by taking i modulo these counts, so changing one changes which
// combinations are written.
constexpr int numLights = 6;
constexpr int numStages = 8;
constexpr int numSignatures = 48;

// A library of fragment stage structs with an interface member and an interface array.
std::vector<std::pair<std::string, std::string>> stageLibraryFiles()
{
    // Eleven files: the common one, one for all colour sources, one for all lights and eight
    // stages. The stages name just the interfaces from the common file, so they need no #include
    // of the structs that implement them.
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back ("Common.kglsl", "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                        "struct FragmentOutput { vec4 color; };\n"
                                        "interface ColorSource { vec4 color (vec2 uv); };\n"
                                        "interface LightShader { vec3 light (vec3 normal); };\n"
                                        "float saturate (float x) { return clamp (x, 0.0, 1.0); }\n"
                                        "vec3 tonemap (vec3 c) { return c / (c + vec3 (1.0)); }\n");
    std::string sources;

    for (int k = 0; k < numColourSources; ++k)
    {
        const auto n = std::to_string (k);
        // The number goes into the wave's factor, so the bodies differ as well as the names:
        // Source3 computes sin (t * 3.0). Each color calls wave, which calls the common saturate,
        // giving a chain of functions to be written out.
        sources += "struct Source" + n + " : ColorSource\n{\n    float amount;\n    vec2 scale;\n"
                                         "    float wave (float t) { return saturate (sin (t * " +
                   n + ".0) * amount); }\n"
                       "    vec4 color (vec2 uv) { vec2 p = uv * scale; return vec4 (wave (p.x), wave (p.y), amount * 2.0, 1.0); }\n};\n";
    }

    files.emplace_back ("Sources.kglsl", sources);
    std::string lights;

    for (int k = 0; k < numLights; ++k)
    {
        const auto n = std::to_string (k);
        lights += "struct Light" + n + " : LightShader\n{\n    vec3 direction;\n    float intensity;\n"
                                       "    vec3 light (vec3 normal) { return vec3 (saturate (dot (normal, normalize (direction))) * intensity * " +
                  n + ".5); }\n};\n";
    }

    files.emplace_back ("Lights.kglsl", lights);

    for (int i = 0; i < numStages; ++i)
    {
        const auto n = std::to_string (i);
        // The fields source and lights are interfaces, and lights has no size: the signature
        // supplies the concrete structs and the number of lights. The member names here must match
        // the strings passed in StageLibrary::signature.
        files.emplace_back ("Stage" + n + ".kglsl", "struct Stage" + n + "\n{\n    ColorSource source;\n    LightShader lights[];\n    float gain;\n    bool tonemapped;\n"
                                                                         "    FragmentOutput kglslMain (VertexToFragment v)\n    {\n"
                                                                         "        vec3 sum = vec3 (0.0);\n"
                                                                         "        for (int i = 0; i < lights.length; ++i)\n            sum += lights[i].light (vec3 (v.uv, 1.0));\n"
                                                                         "        vec4 c = source.color (v.uv) * vec4 (sum * gain, 1.0);\n"
                                                                         "        if (tonemapped)\n            c.rgb = tonemap (c.rgb);\n"
                                                                         "        FragmentOutput o;\n        o.color = c;\n        return o;\n    }\n};\n");
    }

    return files;
}

// A library with all stage files already requested, so what remains to be timed is writing
// programs. Its age decides between cold and warm: a new one has written nothing yet, while a kept
// one has what earlier writeAll calls left in it.
struct StageLibrary
{
    StageLibrary() : library (silentContext())
    {
        for (const auto& [name, text] : stageLibraryFiles())
            library.addSource (name, text);

        library.setCommonFile ("Common.kglsl");

        // No stage includes the sources or the lights, so each file is requested by name. This
        // comes before signature, which looks the structs up by name.
        for (const auto& [name, text] : stageLibraryFiles())
            library.getFile (juce::String (name));
    }

    // Builds the tree that fills in a stage's interfaces. For i = 5 it is Stage5 with Source5 and
    // amount 0.25 * (5 % 4) = 0.25, three lights (5 % 3 = 2, so l runs from 0 to 2) and tonemapped
    // false. The light indices wrap: 5, 6 % 6 = 0 and 7 % 6 = 1. Only amount and tonemapped are
    // given values. The choices repeat after 24 values of i.
    std::unique_ptr<kglsl::ShaderSignature> signature (int i)
    {
        auto root = std::make_unique<kglsl::SignatureNode> (library.findStruct ("Stage" + std::to_string (i % numStages)));
        auto source = std::make_unique<kglsl::SignatureNode> (library.findStruct ("Source" + std::to_string (i % numColourSources)));
        source->addFloat ("amount", 0.25 * (i % 4));
        root->addNode ("source", std::move (source));
        std::vector<std::unique_ptr<kglsl::SignatureNode>> lights;

        for (int l = 0; l <= i % 3; ++l)
            lights.push_back (std::make_unique<kglsl::SignatureNode> (library.findStruct ("Light" + std::to_string ((i + l) % numLights))));

        root->addNodeList ("lights", std::move (lights));
        root->addBool ("tonemapped", i % 2 == 0);
        return std::make_unique<kglsl::ShaderSignature> (std::move (root), false, nullptr, true);
    }

    // Writes every signature's program; false when one fails.
    bool writeAll (std::vector<std::string>* texts = nullptr)
    {
        // Signatures are rebuilt on each call and not cached, so making them counts in both the
        // cold and the warm time. With no texts vector the program is still written in full to the
        // stream and then dropped.
        for (int i = 0; i < numSignatures; ++i)
        {
            std::ostringstream text;

            // On failure, texts keeps the programs written so far, so its size shows whether the
            // run was complete.
            if (! kglsl::writeProgram (library, *signature (i), kglsl::fragmentStage, text))
                return false;

            if (texts != nullptr)
                texts->push_back (text.str());
        }

        return true;
    }

    kglsl::SourceLibrary library;
};

void kglslWriteProgramsCold (benchmark::State& state)
{
    for (auto _ : state)
    {
        // Compiling the stage files is set-up, so the clock is stopped while the library is made.
        // Each iteration needs its own library, as a reused one would already hold instances.
        state.PauseTiming();
        auto library = std::make_unique<StageLibrary>();
        state.ResumeTiming();

        if (! library->writeAll())
            state.SkipWithError ("a program could not be written");

        state.PauseTiming();
        // Destroyed here by hand with the clock stopped. Left to the end of the loop body, the
        // destructor would run in measured time.
        library.reset();
        state.ResumeTiming();
    }

    state.counters["programs"] = numSignatures;
}

void kglslWriteProgramsWarm (benchmark::State& state)
{
    StageLibrary library;

    // This untimed pass fills the library's caches. The loop then writes the same signatures with
    // the same library, so its first iteration is as warm as the later ones.
    if (! library.writeAll())
        state.SkipWithError ("a program could not be written");

    for (auto _ : state)
        benchmark::DoNotOptimize (library.writeAll());

    state.counters["programs"] = numSignatures;
}

const std::vector<std::string>& generatedPrograms()
{
    // The texts are copies, so they outlive the local library. They are made here and not taken
    // from the kglsl benchmarks, so this input exists even when a filter leaves those out.
    static const auto programs = [] {
        std::vector<std::string> texts;
        StageLibrary library;
        library.writeAll (&texts);
        return texts;
    }();
    return programs;
}

void glslangCompilePrograms (benchmark::State& state)
{
    // The result of writeAll is not kept by generatedPrograms, so a failure is recognised by there
    // being fewer than 48 texts. This call also generates the programs before the timing starts.
    if (generatedPrograms().size() != (size_t) numSignatures)
        state.SkipWithError ("the programs could not be written");

    for (const auto& text : generatedPrograms())
        if (! parseWithGlslang (text))
            state.SkipWithError ("glslang cannot compile a generated program");

    for (auto _ : state)
        for (const auto& text : generatedPrograms())
            benchmark::DoNotOptimize (parseWithGlslang (text));

    state.counters["programs"] = numSignatures;
}

BENCHMARK (kglslWriteProgramsCold)->Unit (benchmark::kMillisecond);
BENCHMARK (kglslWriteProgramsWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (glslangCompilePrograms)->Unit (benchmark::kMillisecond);

/** The console output plus the time per iteration of each benchmark, for the ratio. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        // Repetitions add aggregate rows such as the mean, and a skipped benchmark has no usable
        // time; both are left out. With several repetitions the map keeps the last one's time. The
        // adjusted time is per iteration, in the benchmark's own unit.
        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                timePerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // Keyed by the full reported name. An option set at registration that adds to the name, such
    // as an argument, would make the lookups in main miss.
    std::map<std::string, double> timePerIteration;
};
} // namespace shaderCompileBenchmark

int main (int argc, char** argv)
{
    using namespace shaderCompileBenchmark;
    // Must precede the first TShader, and FinalizeProcess must follow the last. The parses all
    // happen inside RunSpecifiedBenchmarks, which these two calls enclose.
    glslang::InitializeProcess();
    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    const auto& t = reporter.timePerIteration;

    // A filter on the command line or a skipped benchmark leaves names out of the map, and at
    // would throw on a missing one. The line is printed only when both times are there.
    if (t.count ("kglslCompileLibrary") != 0 && t.count ("glslangParseTexts") != 0)
        std::printf ("kglsl library compile time / glslang parse time: %.2f\n", t.at ("kglslCompileLibrary") / t.at ("glslangParseTexts"));

    // Times are per iteration in milliseconds; each iteration handles every signature.
    if (t.count ("kglslWriteProgramsCold") != 0 && t.count ("kglslWriteProgramsWarm") != 0 && t.count ("glslangCompilePrograms") != 0)
    {
        // One iteration writes all 48 programs, so 96 ms per iteration is 2 ms per program. The
        // glslang time is divided by the same count, so the ratios equal those of the undivided
        // times.
        const double cold = t.at ("kglslWriteProgramsCold") / numSignatures, warm = t.at ("kglslWriteProgramsWarm") / numSignatures;
        const double glslang = t.at ("glslangCompilePrograms") / numSignatures;
        std::printf ("ms per program: cold %.3f, warm %.3f, glslang compile %.3f; cold / glslang %.2f, warm / glslang %.2f\n",
                     cold, warm, glslang, cold / glslang, warm / glslang);
    }

    benchmark::Shutdown();
    glslang::FinalizeProcess();
    return 0;
}
