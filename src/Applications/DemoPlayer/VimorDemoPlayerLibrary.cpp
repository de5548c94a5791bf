// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/VimorDemoPlayerLibrary.h"

#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Applications/DemoPlayer/LoadDemoFilesTask.h"
#include "Applications/DemoPlayer/LoadDemoShadersTask.h"
#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the player's generator, its two loading tasks and its program class under the names
// given here. startShow creates both tasks through their classes, so it depends on these
// declarations having been made.
VimorDemoPlayerLibrary::VimorDemoPlayerLibrary()
{
    qel::declareClass<EmbeddedImageLayerGenerator> (*this, "EmbeddedImageLayerGenerator", "JuceBasedLayerGenerator");
    qel::declareClass<LoadDemoFilesTask> (*this, "LoadDemoFilesTask", "Task");
    qel::declareClass<LoadDemoShadersTask> (*this, "LoadDemoShadersTask", "Task");
    qel::declareClass<VimorDemoPlayerProgram> (*this, "VimorDemoPlayerProgram", "VimorProgram");
}

VimorDemoPlayerLibrary::~VimorDemoPlayerLibrary()
{
    // The list is held in a local variable, so the loop does not walk the library's own list while
    // removeClass changes it.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorDemoPlayerLibrary::getName() const
{
    // unloadLibraries removes the library by this text, so the two have to stay the same.
    return "VimorDemoPlayer";
}

juce::String VimorDemoPlayerLibrary::getDescription() const
{
    return {};
}

} // namespace vimor
