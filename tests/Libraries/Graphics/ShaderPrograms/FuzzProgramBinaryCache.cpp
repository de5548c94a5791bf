// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as a program-binary cache file ("<key>.shdr": the binary format,
// the length, the driver's bytes), looked up through the program cache of a graphics context on the
// headless EGL device as the engine looks programs up. Nothing crashes; a file that does not load
// is deleted and the lookup gives no program.
//
// Seeds: hand-made headers (too short, a length past the end, Mesa's format with made-up bytes) and
// real cache files written on Mesa llvmpipe 22.3.6: mesa-fill-program.shdr by
// ShaderSourceRegistryGLTest.ABinaryWrittenByOneRunIsLoadedByTheNextWithoutCompiling, the
// mesa-engine-program files by the engine's services in the tests (their user data folder).
#include "../OpenGL/OpenGLTestSupport.h"

#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"

#include <cstdlib>

namespace
{
/** The graphics context of the fuzzing thread, made once. */
struct FuzzContext : opengltest::OpenGLContextTest
{
    FuzzContext()
    {
        SetUpTestSuite();
        SetUp();
        if (context == nullptr)
        {
            std::fprintf (stderr, "no graphics context on the headless EGL device\n");
            std::abort();
        }
        auto parent = juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm") : juce::File::getSpecialLocation (juce::File::tempDirectory);
        folder = parent.getChildFile ("FuzzProgramBinaryCache-" + juce::Uuid().toString());
        folder.createDirectory();
        cache = std::make_unique<graphics::ProgramBinaryCache> (*context);
        cache->prepareFolder (folder);
        if (! cache->isInUse())
        {
            std::fprintf (stderr, "the driver offers no program binary format\n");
            std::abort();
        }
    }
    void TestBody() override {}

    juce::File folder;
    std::unique_ptr<graphics::ProgramBinaryCache> cache;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Never destroyed: at exit the contexts it would report its release to are gone already.
    static auto& fuzz = *new FuzzContext();
    if (size > (1 << 20))
        return 0;
    static std::uint64_t key = 0;
    ++key; // a new key each time: the cache keeps what it looked up
    const auto file = fuzz.cache->getFile (key);
    if (! file.replaceWithData (data, size))
        return 0;
    graphics::ProgramDescription description;
    bool found = false;
    auto* program = fuzz.cache->lookup (key, description, found);
    if (program == nullptr && file.existsAsFile())
        std::abort(); // a file that failed stays to fail again
    fuzz.cache->clear();
    file.deleteFile();
    return 0;
}
