// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as a configuration file's content, read as the program reads its
// configurations (the class defaults first, then the file) into the engine's, the data service's or
// the session's object. Nothing crashes, and what loads saves again.
//
// Input: a byte choosing the object (its value modulo 3: Engine, Data, Session), then the file.
#include "../Tool/Animation/AnimationTestSupport.h"
#include "FileTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace
{
const juce::File& getFile()
{
    static const juce::File file = [] {
        fileTestSupport::ensureFileClasses();
        animationTestSupport::ensureAnimationClasses(); // the engine's configuration
        auto folder = juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm") : juce::File::getSpecialLocation (juce::File::tempDirectory);
        return folder.getChildFile ("FuzzConfigurationContent-" + juce::Uuid().toString() + ".configuration");
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 20))
        return 0;
    const auto& file = getFile();
    if (! file.replaceWithData (data + 1, size - 1))
        return 0;
    static const char* const classNames[] = { "EngineConfiguration", "DataServiceConfiguration", "Session" };
    auto* cls = qel::findClassByName (classNames[data[0] % 3]);
    if (cls == nullptr)
    {
        std::fprintf (stderr, "class %s missing\n", classNames[data[0] % 3]);
        std::abort();
    }
    std::unique_ptr<qel::Object> object (cls->createObject (nullptr));
    if (auto* defaults = cls->getDefaultObject())
        defaults->copyTo (*object);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    if (qel::loadObjectFromStateFile (*object, context, file))
        if (auto state = qel::exportToState (*object, qel::ObjectExporter::skipDefaults | qel::ObjectExporter::savingFile))
            (void) qel::toText (*state);
    return 0;
}
