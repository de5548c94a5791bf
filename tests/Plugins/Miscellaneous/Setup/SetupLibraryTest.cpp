// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up plugin's root: identity, the children and their nesting, the stage layer classes,
// the two converters to stage surfaces, and unloading.
#include "SetupTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"

namespace setupLibraryTest
{
using setupTestSupport::childNames;
using setupTestSupport::SetupSuite;

// Checks the assembled plugin through lookups by child name, library path and class name, so it
// tests what is registered and not just what compiles. The fixtures get the plugin from
// ensureSetupLibrary before their first test, and the conversion tests then go from a source
// object through a registered converter to a Surface and inspect its geometry. All tests share one
// top-level library, so the two that remove child libraries call ensureSetupLibrary afterwards,
// which adds "SetupTests" and "Setup" back where they are gone.
TEST_F (SetupSuite, TheRootIsNamedDescribedAndHoldsItsSixChildrenInOrder)
{
    // The suite has already added the plugin, so this call finds the child named "Setup" and
    // returns it without adding a second one.
    auto& root = setupTestSupport::ensureSetupLibrary();
    EXPECT_EQ (root.getName(), "Setup");
    EXPECT_EQ (root.getDescription(), "Stage Library");
    EXPECT_EQ (vimor::SetupLibrary::getDescription ("us-en"), "Stage Library");
    // The code must match exactly: "US-EN" differs from the accepted "us-en" only in case and
    // still gives an empty text, as do the bare "en" and the empty code.
    for (const char* code : { "", "en", "fr-fr", "US-EN" })
        EXPECT_EQ (vimor::SetupLibrary::getDescription (code), "") << code;

    EXPECT_EQ (childNames (root), juce::StringArray ({ "Calibration", "VirtualScreen", "LedScreen", "Fixture", "Mapper", "Layer" }));
    EXPECT_EQ (childNames (*root.findChildLibrary ("Calibration")), juce::StringArray ({ "Constraint", "Functor" }));
    EXPECT_EQ (childNames (*root.findChildLibrary ("Fixture")), juce::StringArray ({ "Type" }));
    for (const char* path : { "Setup/Calibration/Constraint", "Setup/Calibration/Functor", "Setup/Fixture/Type", "Setup/Mapper" })
        EXPECT_NE (qel::getTopLevelLibrary().findLibraryByPath (path), nullptr) << path;
    // These three exist, but one level down: "Type" under "Fixture", the other two under
    // "Calibration". The root must not find them as direct children, although the paths above
    // reach them.
    for (const char* misplaced : { "Type", "Constraint", "Functor" })
        EXPECT_EQ (root.findChildLibrary (misplaced), nullptr) << misplaced;
    // Children named here may declare classes and carry a description. A child with another name
    // must have neither, so a new child library with classes has to be added to this list as well
    // as to the order checked above.
    const juce::StringArray componentsWithClasses { "Calibration",
                                                    "Fixture",
                                                    "Layer",
                                                    "LedScreen",
                                                    "Mapper",
                                                    "VirtualScreen" };
    for (auto* child : root.getChildLibraries())
        if (! componentsWithClasses.contains (child->getName()))
        {
            EXPECT_TRUE (child->getClasses().empty()) << child->getName();
            EXPECT_EQ (child->getDescription(), "") << child->getName();
        }

    // The root's own classes come first, then those of "Layer", each written as its name, a colon
    // and the name of its base. The base is dereferenced, so these classes must have been
    // initialised with their base already known.
    juce::StringArray rows;
    for (auto* cls : root.getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    for (auto* cls : root.findChildLibrary ("Layer")->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // Order is part of the check. Bases from this list stand before the classes derived from them,
    // e.g. StageRenderable before StageSurfaceRenderable, because a class initialised before its
    // base is left without it.
    EXPECT_EQ (rows, juce::StringArray ({ "NodeGeneratorToSurface:OwnedPointerConverter({sourcePointed = NodeGenerator, targetPointed = Surface})",
                                          "PipelineLayerGenerator:ExternalResolutionLayerGenerator",
                                          "StageSurfaceNodeGenerator:NodeGenerator",
                                          "StageSurfaceMaskFragmentModifier:FragmentModifier",
                                          "StageSurfaceMask:Mask",
                                          "StageRenderable:Renderable",
                                          "StageSurfaceRenderable:StageRenderable",
                                          "StageMappingRenderable:StageRenderable",
                                          "StageLights:Light",
                                          "Stage3dRenderable:Renderable",
                                          "StagePreview3dRenderable:Stage3dRenderable",
                                          "StageSimulation3dRenderable:Stage3dRenderable",
                                          "MasterScene3dRenderable:Renderable",
                                          "Scene3dFileToSurface:Converter({source = Scene3dFile, target = OwnedPointer(Surface)})" }))
        << rows.joinIntoString (", ");
}

class SurfaceConverters : public SetupSuite
{
protected:
    static const qel::ObjectConverter& converter (const char* name)
    {
        auto* found = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (name));
        EXPECT_NE (found, nullptr) << name;
        return *found;
    }
    // A surface without a placement gives the word "none", so placements can be compared as
    // strings whether or not there is one.
    static juce::String placementClassOf (vimor::Surface& surface)
    {
        return surface.placement.get() != nullptr ? surface.placement->getClassName() : juce::String ("none");
    }
};

TEST_F (SurfaceConverters, AGeneratorBecomesTheGeometryOfASurfacePlacedOnlyForTheFileGeneratorItself)
{
    // The default placement is read from an untouched surface instead of being written as a
    // literal, so the table below stays right if that default changes.
    vimortest::Held plain (qel::classOf<vimor::Surface>()->createObject (nullptr));
    const auto defaultPlacement = placementClassOf (*plain.as<vimor::Surface>());
    struct Row
    {
        const char* generatorClass;
        juce::String placement;
    };
    // Only the exact class gets the sized placement. The derived generator would pass a
    // dynamic_cast to the file generator and still keeps the default, so the converter must not
    // choose by ancestry.
    const Row rows[] = { { "File3dNodeGenerator", "PositionOrientationSize3dPlacement" },
                         { "DerivedFile3dNodeGenerator", defaultPlacement },
                         { "TrianglesGenerator", defaultPlacement } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.generatorClass);
        auto* cls = qel::findClassByName (row.generatorClass);
        if (cls == nullptr)
            continue; // the scene test classes are not part of every run
        auto* generator = dynamic_cast<vimor::NodeGenerator*> (cls->createObject (nullptr));
        ASSERT_NE (generator, nullptr);
        generator->label.setValue ("Wall");
        qel::OwnedPointer<vimor::NodeGenerator> source;
        source.set (generator, false);
        qel::OwnedPointer<vimor::Surface> target;
        // The string is declared before the context that is given its address, so it is destroyed
        // after it and can be printed when the conversion fails.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        ASSERT_TRUE (converter ("NodeGeneratorToSurface").convert (context, source, target)) << errors;
        auto* surface = target.get();
        ASSERT_NE (surface, nullptr);
        // This check and the next belong together: an empty source alone could mean a destroyed
        // generator, and an equal address alone could mean that two pointers hold it.
        EXPECT_EQ (source.get(), nullptr) << "the generator moved";
        EXPECT_EQ (surface->geometry.get(), generator) << "not a copy";
        EXPECT_EQ (surface->label.getValue(), "Wall");
        EXPECT_EQ (placementClassOf (*surface), row.placement);
    }
    // Guards the table: if the default were the sized placement, the rows could not tell the
    // special case from the ordinary one.
    EXPECT_NE (defaultPlacement, "PositionOrientationSize3dPlacement");
}

TEST_F (SurfaceConverters, AnEmptyGeneratorPointerEmptiesTheSurfacePointer)
{
    qel::OwnedPointer<vimor::NodeGenerator> source;
    qel::OwnedPointer<vimor::Surface> target;
    // The target starts filled, so a converter that merely returned true for an empty source would
    // leave the old surface in place and fail the last check.
    target.set (new vimor::Surface(), false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (converter ("NodeGeneratorToSurface").convert (context, source, target));
    EXPECT_EQ (target.get(), nullptr);
}

TEST_F (SurfaceConverters, ASupportedSceneFileIsOfferedAsASurfaceReadingIt)
{
    const auto folder = juce::File::createTempFile ("setup-obj");
    ASSERT_TRUE (folder.createDirectory());
    const auto objPath = folder.getChildFile ("wall.obj");
    // One triangle is enough. The face line counts vertices from 1, so "f 1 2 3" uses the three
    // points listed before it.
    ASSERT_TRUE (objPath.replaceWithText ("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    vimortest::Held obj (new vimor::Scene3dFile (objPath));
    // The test writes no file of this name; the path with its extension is enough to ask the
    // registry what it offers.
    vimortest::Held unsupported (new vimor::Scene3dFile (folder.getChildFile ("wall.3ds")));
    // Stays empty: it only supplies the class of the wanted target for the registry's lookups.
    qel::OwnedPointer<vimor::Surface> request;
    auto& registry = qel::ObjectConverters::getInstance();

    EXPECT_TRUE (registry.getConverterNames (*obj.object, request.getClass(), false).contains ("Reference Scene/Mesh 3D as surface"));
    EXPECT_FALSE (registry.getConverterNames (*unsupported.object, request.getClass(), true).contains ("Reference Scene/Mesh 3D as surface"));

    auto* found = registry.findConverterByName (*obj.object, request.getClass(), "Reference Scene/Mesh 3D as surface");
    ASSERT_NE (found, nullptr);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::OwnedPointer<vimor::Surface> target;
    ASSERT_TRUE (found->convert (context, *obj.object, target)) << errors;
    ASSERT_NE (target.get(), nullptr);
    auto* generator = dynamic_cast<setupTestSupport::File3dNodeGenerator*> (target->geometry.get());
    ASSERT_NE (generator, nullptr);
    // Comparing addresses shows that the generator refers to the file object passed in and does
    // not open a second one from its path.
    EXPECT_EQ (generator->file.resolveFile (false).get(), obj.object);

    // Without the stand-in, the 3D plugin's own file generator is made, reading the file.
    qel::getTopLevelLibrary().removeChildLibrary ("SetupTests");
    // The converter found before the removal is used again. Its result changes class, so the
    // generator's class has to be looked up at each conversion and not kept from the first.
    ASSERT_TRUE (found->convert (context, *obj.object, target)) << errors;
    auto* real = dynamic_cast<vimor::File3dNodeGenerator*> (target->geometry.get());
    ASSERT_NE (real, nullptr);
    EXPECT_EQ (real->file.resolveFile (false).get(), obj.object);
    target.set (nullptr, false);
    setupTestSupport::ensureSetupLibrary();
    folder.deleteRecursively();
}

TEST (SetupUnloading, RemovingThePluginLeavesNoneOfItsClassNames)
{
    // A plain TEST has no fixture to add the plugin, so this call lets the test run alone or
    // first.
    setupTestSupport::ensureSetupLibrary();
    // Test classes derived from the plugin's go first.
    qel::getTopLevelLibrary().removeChildLibrary ("CalibrationTests");
    qel::getTopLevelLibrary().removeChildLibrary ("Setup");
    // These are the same fourteen names as in the rows of the first test; a class added there
    // belongs here too.
    for (const char* name : { "NodeGeneratorToSurface", "PipelineLayerGenerator", "StageSurfaceNodeGenerator", "StageSurfaceMaskFragmentModifier", "StageSurfaceMask",
                              "StageRenderable", "StageSurfaceRenderable", "StageMappingRenderable", "StageLights", "Stage3dRenderable",
                              "StagePreview3dRenderable", "StageSimulation3dRenderable", "MasterScene3dRenderable", "Scene3dFileToSurface" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("Setup/Layer"), nullptr);
    // Loading again shows that removal leaves nothing behind that stops a second load, and gives
    // later tests the plugin back.
    setupTestSupport::ensureSetupLibrary();
    EXPECT_NE (qel::findClassByName ("PipelineLayerGenerator"), nullptr);
}

} // namespace setupLibraryTest
