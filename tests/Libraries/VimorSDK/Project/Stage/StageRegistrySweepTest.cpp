// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

namespace stageRegistrySweepTest
{
using StageRegistrySweep = stagetest::StageTest;

// Looked up anew on each call and null while the library is removed. A kept pointer would dangle
// once the last test has taken the component out and put it back.
qel::Library* stageLibrary()
{
    return qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Project/Stage");
}

TEST_F (StageRegistrySweep, TheComponentRegistersItsClassesInOrderWithTheirBasesAndVersions)
{
    ASSERT_NE (stageLibrary(), nullptr);
    juce::StringArray names;
    // Writes one class as name, "*" if abstract, base in angle brackets and version: the abstract
    // StageElement with base Placed3dElement at version 0 gives
    // "StageElement*<Placed3dElement>v0".
    for (auto* cls : stageLibrary()->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : "") + "<" + cls->getBaseClass()->getName() + ">v" + juce::String (cls->getVersion()));
    // The order is part of the check, as are bases and versions. Adding a class, moving one or
    // raising a version has to be matched here.
    EXPECT_EQ (names.joinIntoString (" "), "StageRenderingMode<Enumeration>v0 StageRenderingOptions<Object>v0 StageElement*<Placed3dElement>v0 StageDisplay*<StageElement>v0 StageDisplayColorizer*<FragmentColorShader>v0 SurfaceLightShader<LightShader>v0 FixtureType*<Element>v0 FixtureStageElement*<StageElement>v0 StageNode<StageElement>v1 RootStageNode<StageNode>v1 PixelLocator<Object>v0 ColorStoredPixelLocator<PixelLocator>v0 LedScreen*<StageDisplay>v0 Surface<StageDisplay>v0 Surface3dMappingFragmentColorShader<FragmentColorShader>v0 MappingStageElement<StageDisplay>v0 VideoProjectorFrustum<PerspectiveFrustum>v2 VideoProjectorLuminance<Object>v0 VideoProjector<StageElement>v0 Locator*<StageElement>v0 PlacementsState<Map({key = WeakPointer(Element), value = Object})>v0 TrackerIdentifier*<ControllerIdentifier>v0 Tracker<Placed3dElement>v0 TrackingSystem<StageElement>v0");
    auto* node = qel::findClassByName ("StageNode");
    EXPECT_EQ (node->getString ("extension", {}), "stage");
    EXPECT_EQ (node->getString ("friendlyName", {}), "Group");
    auto* root = qel::findClassByName ("RootStageNode");
    EXPECT_EQ (root->getString ("friendlyName", {}), "Stage");
    // Asserted because the next line reads the value; the attribute must be present and false, not
    // merely absent.
    ASSERT_NE (root->getState ("creatableInteractively"), nullptr);
    EXPECT_FALSE (root->getState ("creatableInteractively")->getBoolean());
    // The path of a shader source follows from the class name, so renaming a class means renaming
    // its file: PixelLocator belongs to PixelLocator.kglsl.
    for (auto* name : { "PixelLocator", "ColorStoredPixelLocator", "StageDisplayColorizer", "Surface3dMappingFragmentColorShader", "SurfaceLightShader" })
        EXPECT_EQ (qel::findClassByName (name)->getString ("shaderSourceCodeOrigin", {}), juce::String ("src/Libraries/VimorSDK/Project/Stage/") + name + ".kglsl");
}

// Runs over whatever is registered, so a newly added class is covered without a change here.
TEST_F (StageRegistrySweep, AbstractClassesCreateNothingAndTheOthersRoundTripThroughText)
{
    for (auto* cls : stageLibrary()->getClasses())
    {
        vimortest::Held object (cls->createObject (nullptr));
        if (cls->isAbstract())
        {
            // Creating an abstract class yields null and does not fail; there is nothing to copy,
            // so the loop moves on.
            EXPECT_EQ (object.object, nullptr) << cls->getName();
            continue;
        }
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls);
        juce::String errors;
        // Writes the object as text and reads it back. A variable that cannot be read again shows
        // up in errors even if the copy has the right class.
        auto copy = vimortest::roundTripThroughText (*object.object, errors);
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (copy.object->getClass(), cls);
        EXPECT_EQ (errors, "") << cls->getName();
    }
}

TEST_F (StageRegistrySweep, PlacementDefaultsFollowTheKind)
{
    layer3dtest::Held<vimor::StageNode> node ("StageNode");
    layer3dtest::Held<vimor::RootStageNode> root ("RootStageNode");
    layer3dtest::Held<stagetest::TestSurface> surface ("TestSurface");
    ASSERT_NE (node->placement.get(), nullptr);
    // A group can be scaled, so its default placement includes a size; the surface's default below
    // has none.
    EXPECT_EQ (node->placement.get()->getClass()->getName(), "PositionOrientationSize3dPlacement");
    ASSERT_NE (surface->placement.get(), nullptr);
    EXPECT_EQ (surface->placement.get()->getClass()->getName(), "PositionOrientation3dPlacement");
    // The root defines the space the others are placed in: it has no placement, and the variable
    // is hidden as well. The group keeps the same variable visible.
    EXPECT_EQ (root->placement.get(), nullptr);
    // isVariableVisible wants a declarator for the variables its answer depends on; this one
    // ignores them.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (root->isVariableVisible (&root->placement, declarator));
    EXPECT_TRUE (root->isVariableVisible (&root->elements, declarator));
    EXPECT_TRUE (node->isVariableVisible (&node->placement, declarator));
}

TEST_F (StageRegistrySweep, RemovingTheProjectComponentRemovesTheStageClasses)
{
    // The test kinds derive from stage classes: they go first (as unloading does), else they would
    // keep deleted bases for the suite's later tests.
    qel::getTopLevelLibrary().removeChildLibrary ("StageTests");
    // The Stage library is a child of Project and goes with it.
    qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Project");
    EXPECT_EQ (qel::findClassByName ("RootStageNode"), nullptr);
    // Puts the library back for the tests that run later in this process.
    stagetest::ensureStageLibrary();
    // Asks by C++ type, not by name: the type has to be tied to the newly registered class again.
    EXPECT_NE (qel::classOf<vimor::StageNode>(), nullptr);
}

} // namespace stageRegistrySweepTest
