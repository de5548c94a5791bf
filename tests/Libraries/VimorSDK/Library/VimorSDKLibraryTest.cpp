// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementPreset.h"
#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/Element/ElementPresetSelector.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vimorSDKLibraryTest
{
/** The element library's class accessors, in registration order. */
std::vector<std::pair<const char*, qel::Class*>> elementClassAccessors()
{
    return { { "ElementPreset", qel::classOf<vimor::ElementPreset>() },
             { "ElementDefaultPreset", qel::classOf<vimor::ElementDefaultPreset>() },
             { "ElementPresets", qel::classOf<vimor::ElementPresets>() },
             { "ElementPresetSelector", qel::classOf<vimor::ElementPresetSelector>() },
             { "Element", qel::classOf<vimor::Element>() },
             { "AnnotatedElement", qel::classOf<vimor::AnnotatedElement>() },
             { "ElementSelection", qel::classOf<vimor::ElementSelection>() },
             { "Tool", qel::classOf<vimor::Tool>() },
             { "ExposableTool", qel::classOf<vimor::ExposableTool>() },
             { "ControlTool", qel::classOf<vimor::ControlTool>() },
             { "DescriptionTool", qel::classOf<vimor::DescriptionTool>() },
             { "ElementReferenceLocation", qel::classOf<vimor::ElementReferenceLocation>() },
             { "ElementReferencerDynamicVariableVector", qel::classOf<vimor::ElementReferencerDynamicVariableVector>() },
             { "ElementAddress", qel::classOf<vimor::ElementAddress>() },
             { "ElementReferencer", qel::classOf<vimor::ElementReferencer>() },
             { "ElementPresetsMap", qel::classOf<vimor::ElementPresetsMap>() },
             { "ElementPresetLibrary", qel::classOf<vimor::ElementPresetLibrary>() },
             { "ElementPresetLibraries", qel::classOf<vimor::ElementPresetLibraries>() } };
}

juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

/** Loads the SDK as the program does, into a process of its own, and removes it again; returns
    what went wrong, empty when nothing did. */
juce::String loadAndRemoveTheSdk()
{
    juce::StringArray problems;
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    auto* root = new vimor::VimorSDKLibrary();
    top.addChildLibrary (root);

    if (root->getName() != "VimorSDK")
        problems.add ("name " + root->getName());
    const auto names = childNames (*root);
    if (names != juce::StringArray ({ "Type", "File", "Engine", "Element", "Tool" }))
        problems.add ("children " + names.joinIntoString (","));
    for (auto& [name, cls] : elementClassAccessors())
        if (cls == nullptr || cls != qel::findClassByName (name) || ! cls->isClassInitialized())
            problems.add (juce::String ("no initialised class ") + name);

    top.removeChildLibrary (root);
    if (top.findChildLibrary ("VimorSDK") != nullptr)
        problems.add ("the root is still there");
    for (auto* name : { "Type", "File", "Engine", "Element", "Tool" })
        if (qel::getTopLevelLibrary().findLibraryByPath (juce::String ("VimorSDK/") + name) != nullptr)
            problems.add (juce::String ("component left: ") + name);
    for (auto& [name, cls] : elementClassAccessors())
        if (cls != nullptr || qel::findClassByName (name) != nullptr)
            problems.add (juce::String ("class left: ") + name);
    return problems.joinIntoString ("; ");
}

TEST (VimorSDKLibrary, CreatesTheComponentsInOrderAndRemovingItLeavesNoComponentAndNoElementClass)
{
    // A process of its own: the other suites keep their own libraries in this one.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            const auto problems = loadAndRemoveTheSdk();
            std::fputs (problems.toRawUTF8(), stderr);
            std::fflush (stderr);
            std::_Exit (problems.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

} // namespace vimorSDKLibraryTest
