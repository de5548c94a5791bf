// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementBaker.h"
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
    // The list is built anew at each call, so calling it after the SDK is removed reads the
    // accessors again. That is how the second use below can expect null from each of them.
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
             { "ElementPresetLibraryFile", qel::classOf<vimor::ElementPresetLibraryFile>() },
             { "ElementPresetsMap", qel::classOf<vimor::ElementPresetsMap>() },
             { "ElementPresetLibrary", qel::classOf<vimor::ElementPresetLibrary>() },
             { "ElementPresetLibraries", qel::classOf<vimor::ElementPresetLibraries>() },
             { "ElementBaker", qel::classOf<vimor::ElementBaker>() } };
}

// Keeps the order of the child libraries, because the caller compares the result with the expected
// creation order.
juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

/** Every class of library and its children, depth first. */
void collectClasses (const qel::Library& library, std::vector<qel::Class*>& classes)
{
    // A library's own classes go in before those of its children, and the children follow in
    // creation order. The results are added to the list passed in, which the recursion shares.
    classes.insert (classes.end(), library.getClasses().begin(), library.getClasses().end());
    for (auto* child : library.getChildLibraries())
        collectClasses (*child, classes);
}

// Serves two checks: the exact list of children after loading, order included, and the paths that
// must no longer be found after removal.
const juce::StringArray& componentNames()
{
    static const juce::StringArray names { "Type", "Graphics", "File", "Engine", "Element", "Tool", "Layer", "Project" };
    return names;
}

/** Classes of the components created only from the root, one per component. */
const char* const componentClasses[] = { "Transform2d", "UniformTexture", "Renderable", "Layer", "LayerGenerator", "RenderCompoGraphicsOutputCallback", "ImageExportTask", "PixelizedTexture" };

/** Loads the SDK as the program does, into a process of its own, and removes it again; returns
    what went wrong, empty when nothing did. */
juce::String loadAndRemoveTheSdk()
{
    // Problems are gathered as text and not as test assertions, since this runs in a child process
    // that hands back just its exit code and error output. One run can thus report several
    // problems.
    juce::StringArray problems;
    auto& top = qel::initializeClassSystem();
    // The graphics library is added before the SDK and beside it. It stays when the SDK root is
    // removed, so the checks at the end concern the SDK alone.
    top.addChildLibrary (new graphics::GraphicsLibrary());
    auto* root = new vimor::VimorSDKLibrary();
    top.addChildLibrary (root);

    if (root->getName() != "VimorSDK")
        problems.add ("name " + root->getName());
    const auto names = childNames (*root);
    if (names != componentNames())
        problems.add ("children " + names.joinIntoString (","));
    if (auto* layer = root->findChildLibrary ("Layer"); layer == nullptr || layer->findChildLibrary ("2d") == nullptr)
        problems.add ("no 2d layer library");
    // An accessor has to give a class, the same one that the registry finds by name, and that
    // class must be initialised. A class registered under another name fails the second condition.
    for (auto& [name, cls] : elementClassAccessors())
        if (cls == nullptr || cls != qel::findClassByName (name) || ! cls->isClassInitialized())
            problems.add (juce::String ("no initialised class ") + name);
    // Each component finds the classes it derives from in the components created before it.
    std::vector<qel::Class*> classes;
    collectClasses (*root, classes);
    // "Object" is the one class allowed to have no initialised base, being the root of the
    // hierarchy.
    for (auto* cls : classes)
        if (! cls->isClassInitialized() || (cls->getInitializedBaseClass() == nullptr && cls->getName() != "Object"))
            problems.add ("class without its base: " + cls->getName());
    for (auto* name : componentClasses)
        if (qel::findClassByName (name) == nullptr)
            problems.add (juce::String ("no class ") + name);
    // Variables typed by classes of later components resolve once the whole SDK is there.
    auto* session = qel::findClassByName ("Session");
    // A missing session gives -1 just like a missing variable. The test for a negative index comes
    // first in the condition below, so session is not dereferenced when it is null.
    const int projectFile = session != nullptr ? session->findVariableIndex ("projectFile") : -1;
    if (projectFile < 0 || session->getVariableSignature (projectFile)->variableClass->getName() != "FileReference(Project)")
        problems.add ("the session's projectFile is not a reference to a project");
    // The project component's classes, with the document of a project.
    if (auto* document = qel::findClassByName ("ProjectDocument");
        document == nullptr || qel::findClassByName ("Project") == nullptr || ! document->inheritsFrom (qel::findClassByName ("Document")))
        problems.add ("no project document");

    // From here on root is just an address that must not be used, so the checks below go by name
    // through the top-level library and the registry.
    top.removeChildLibrary (root);
    if (top.findChildLibrary ("VimorSDK") != nullptr)
        problems.add ("the root is still there");
    for (auto& name : componentNames())
        if (qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/" + name) != nullptr)
            problems.add ("component left: " + name);
    for (auto* name : componentClasses)
        if (qel::findClassByName (name) != nullptr)
            problems.add (juce::String ("class left: ") + name);
    // Both ways to a class are checked, because an accessor could keep a pointer to a class that
    // the registry has already dropped.
    for (auto& [name, cls] : elementClassAccessors())
        if (cls != nullptr || qel::findClassByName (name) != nullptr)
            problems.add (juce::String ("class left: ") + name);
    return problems.joinIntoString ("; ");
}

// Loads and removes the SDK in a child process and turns the collected problems into its exit
// code: 0 when there are none, otherwise 1 with the text on the error output.
TEST (VimorSDKLibrary, CreatesTheComponentsInOrderAndRemovingItLeavesNoComponentAndNoElementClass)
{
    // A process of its own: the other suites keep their own libraries in this one.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // In the threadsafe style the child starts the test program afresh and runs just this test, so
    // libraries loaded by other suites are not present. The statement leaves through std::_Exit,
    // which skips static destructors and exit handlers, so the exit code depends on the checks
    // alone; the error output is flushed before that.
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
