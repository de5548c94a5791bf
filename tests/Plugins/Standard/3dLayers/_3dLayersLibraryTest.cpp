// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D layer plugin's root: identity, children, the ReferentialChoice enumeration, removal, and a
// sweep of its concrete classes.
#include "_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"
#include "Support/RegistrySweep.h"

namespace _3dLayersLibraryTest
{
using _3dLayersTestSupport::childNames;
using _3dLayersTestSupport::PluginSuite;

// Checks the plugin's root library as the rest of the program sees it, through its names, paths
// and global class lookups. The comparison of child names is sensitive to order, so reordering the
// registrations fails it just as a missing child does. The suite shares one loaded plugin between
// its tests, which is why the test that unloads it has to load it again.
TEST_F (PluginSuite, TheRootIsNamedDescribedAndHoldsItsThirteenChildrenInOrder)
{
    auto& root = _3dLayersTestSupport::ensure3dLayersLibrary();
    EXPECT_EQ (root.getName(), "3dLayers");
    EXPECT_EQ (root.getDescription(), "3d Layer Library");
    EXPECT_EQ (vimor::_3dLayersLibrary::getDescription ("us-en"), "3d Layer Library");
    // Only the exact code "us-en" has a description here: an empty code, another language and even
    // the same code in capitals each give an empty string.
    for (const char* code : { "", "fr-fr", "US-EN" })
        EXPECT_EQ (vimor::_3dLayersLibrary::getDescription (code), "") << code;

    EXPECT_EQ (childNames (root), juce::StringArray ({ "Sampler", "Collider", "Colorizer", "Particle", "Generator", "Mask", "Modifier", "DirectionalMap", "Light",
                                                       "Renderer", "Placement", "Mapping", "FileFormat" }));
    for (auto* child : root.getChildLibraries())
    {
        // The path lookup from the top-level library must return the very same object as the child
        // list, not merely one of the same name.
        EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/" + child->getName()), child);
        if (child->getName() != "Generator" && child->getName() != "Mask" && child->getName() != "Modifier" && child->getName() != "Renderer" && child->getName() != "Colorizer" && child->getName() != "DirectionalMap" && child->getName() != "Placement" && child->getName() != "Mapping" && child->getName() != "Light" && child->getName() != "FileFormat" && child->getName() != "Sampler" && child->getName() != "Collider" && child->getName() != "Particle") // the components still to come are empty
        {
            EXPECT_TRUE (child->getClasses().empty() && child->getChildLibraries().empty()) << child->getName();
        }
    }
    auto* generator = root.findChildLibrary ("Generator");
    ASSERT_NE (generator, nullptr);
    EXPECT_EQ (childNames (*generator), juce::StringArray ({ "Animation", "Points", "Spline", "Mesh" }));
    EXPECT_NE (qel::findClassByName ("ReferencedGeometryNodeGenerator"), nullptr);
}

// The names and values are checked through the registered class, and the last value also through
// the C++ enumeration, so that the two cannot drift apart unnoticed. Each value equals its index,
// from vertex at 0 to sphericalCamera at 3.
TEST_F (PluginSuite, ReferentialChoiceHasItsFourValues)
{
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("ReferentialChoice"));
    ASSERT_NE (cls, nullptr);
    ASSERT_EQ (cls->getNumElements(), 4);
    const char* names[] = { "vertex", "world", "camera", "sphericalCamera" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (cls->getElementName (i), names[i]);
        EXPECT_EQ (cls->getElementValue (i), i);
    }
    EXPECT_EQ ((int) vimor::ReferentialChoice::sphericalCamera, 3);
}

// The two enumerations are sampled at one entry each besides their size, while the cube faces are
// checked in full.
TEST_F (PluginSuite, TheMeshValueClassesFollowTheirTables)
{
    auto* uv = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("BoxUVMode"));
    ASSERT_NE (uv, nullptr);
    EXPECT_EQ (uv->getString ("friendlyName", {}), "Box UV Mode");
    ASSERT_EQ (uv->getNumElements(), 4);
    EXPECT_EQ (uv->getElementName (2), "verticalSplit");
    EXPECT_EQ (uv->getElementValue (2), 2);
    auto* axis = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("AxisWireframe"));
    ASSERT_NE (axis, nullptr);
    ASSERT_EQ (axis->getNumElements(), 4);
    EXPECT_EQ (axis->getElementName (3), "xZAxisWireframe");

    layer3dtest::Held<vimor::CubeFacesActivation> faces ("CubeFacesActivation");
    ASSERT_NE (faces.get(), nullptr);
    juce::StringArray names;
    auto* facesClass = faces->getClass();
    for (int i = 0; i < facesClass->getNumVariableSignatures(); ++i)
        names.add (facesClass->getVariableSignature (i)->getName());
    // This order defines the face index used by isFaceActive: positiveX is 0, negativeX is 1, and
    // so on to negativeZ at 5. Switching off negativeY below must therefore turn off face 3.
    EXPECT_EQ (names, juce::StringArray ({ "positiveX", "negativeX", "positiveY", "negativeY", "positiveZ", "negativeZ" }));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE (faces->isFaceActive (i)) << i;
    faces->negativeY.setValue (false, true);
    EXPECT_FALSE (faces->isFaceActive (3));
}

// Converters are named SourceToTarget ("TorusGeometry" is not one).
bool isConverterName (const juce::String& name)
{
    // An index above 0 demands some source name before "To", so "TorusGeometry", with its match at
    // 0, ends the loop at once. In "NodeGeneratorToNode" the match is at 13 and the character at
    // 15 is the capital N, so it counts as a converter. A match followed by a lowercase letter
    // moves the search on by one character.
    for (int i = name.indexOf ("To"); i > 0; i = name.indexOf (i + 1, "To"))
        if (i + 2 < name.length() && juce::CharacterFunctions::isUpperCase (name[i + 2]))
            return true;
    return false;
}

TEST_F (PluginSuite, EveryConcreteClassInstantiatesAndSurvivesText)
{
    auto& root = _3dLayersTestSupport::ensure3dLayersLibrary();
    std::vector<qel::Class*> classes;
    // The walker is a std::function because it calls itself, which a lambda held in an auto
    // variable cannot do by name. It takes a library's own classes first, then descends into its
    // children.
    std::function<void (const qel::Library&)> gather = [&] (const qel::Library& library) {
        for (auto* cls : library.getClasses())
            classes.push_back (cls);
        for (auto* child : library.getChildLibraries())
            gather (*child);
    };
    gather (root);
    // Converters are kept by the converter registry; an element named "…ToCamera…" is not one.
    const int swept = testSupport::sweepClasses (classes, { .match = testSupport::SweepMatch::none,
                                                            .writesBinary = false,
                                                            .skip = [] (const qel::Class& cls) {
                                                                // The name test alone would also drop elements that
                                                                // happen to have "To" and a capital in their name,
                                                                // so whatever inherits from Element stays in the
                                                                // sweep.
                                                                return cls.getName().endsWith ("Document") || (isConverterName (cls.getName()) && ! cls.inheritsFrom (qel::findClassByName ("Element")));
                                                            } });
    // The exact total guards against classes silently leaving the sweep; adding or removing a
    // swept class means updating it.
    EXPECT_EQ (swept, 364);
}

// The names come from different levels of the plugin, so removing the root must also unregister
// what its child libraries brought in. The lookup by C++ type is checked separately from the one
// by name.
TEST_F (PluginSuite, UnloadingRemovesEveryClassOfThePlugin)
{
    auto& top = qel::getTopLevelLibrary();
    _3dLayersTestSupport::ensure3dLayersLibrary();
    top.removeChildLibrary ("3dLayers");
    for (const char* name : { "ReferentialChoice", "NodeGeneratorToNode", "Placement3dOwnedPointerToMatrix4d", "ReferencedGeometryNodeGenerator", "BoxUVMode",
                              "CubeFacesActivation" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::classOf<vimor::CubeFacesActivation>(), nullptr);
    _3dLayersTestSupport::ensure3dLayersLibrary(); // for the suites that follow
    EXPECT_NE (qel::classOf<vimor::CubeFacesActivation>(), nullptr);
}

} // namespace _3dLayersLibraryTest
