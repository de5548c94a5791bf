// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The distort library's registration, the hosting of the transforms' variables by their
// modifiers, and their states.
#include "DistortTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Support/RegistrySweep.h"

namespace distortLibraryTest
{
using namespace distortTestSupport;

// Fixture for the tests below, which look classes up by name and so need the plugin and the test
// classes registered first.
class DistortLibrary : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The helper adds its own library only if no
    // child library of that name is present, so calling it again from another suite registers
    // nothing twice.
    static void SetUpTestSuite() { ensureDistortTestClasses(); }
};

// Lists the variables a class declares itself, in signature order. Counting starts at the class's
// first own index, so signatures at lower indices are left out, and a class without own variables
// gives an empty array.
juce::StringArray ownVariableNames (qel::Class& cls)
{
    juce::StringArray names;
    for (int i = cls.getFirstOwnVariable(); i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    return names;
}

// Pins the registration as a whole: names, base classes and order, then a few attributes that are
// easy to lose.
TEST_F (DistortLibrary, HoldsItsTwentyOneClassesInOrderWithTheirBases)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Distort");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
    {
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
        // A class without a base gives "Name:" with nothing after the colon, so a missing base
        // shows up in the comparison instead of crashing here.
        names.add (cls->getName() + ":" + (cls->getBaseClass() != nullptr ? cls->getBaseClass()->getName() : juce::String()));
    }
    // One joined string is compared, so adding, removing, reordering or rebasing a class fails
    // here. Each transform stands before the modifier whose base names it in parentheses.
    EXPECT_EQ (names.joinIntoString (" "),
               "Transform2dLayerModifier:LayerModifier Flip2dTransform:Transform2d FlipLayerModifier:ShaderPositionLayerModifier(Flip2dTransform) "
               "Kaleidoscope2dTransform:Transform2d KaleidoscopeLayerModifier:ShaderPositionLayerModifier(Kaleidoscope2dTransform) "
               "Scroll2dTransform:Transform2d ScrollLayerModifier:ShaderPositionLayerModifier(Scroll2dTransform) "
               "Swirl2dTransform:Transform2d SwirlLayerModifier:ShaderPositionLayerModifier(Swirl2dTransform) DisplacementMapType:Enumeration "
               "Displace2dTransform:Transform2d DisplaceLayerModifier:ShaderPositionLayerModifier(Displace2dTransform) "
               "PolarCoordinates2dTransform:Transform2d PolarCoordinatesLayerModifier:ShaderPositionLayerModifier(PolarCoordinates2dTransform) "
               "Droste2dTransform:Transform2d DrosteLayerModifier:ShaderPositionLayerModifier(Droste2dTransform) "
               "RadialDistortion2dTransform:Transform2d RadialDistortionLayerModifier:ShaderPositionLayerModifier(RadialDistortion2dTransform) "
               "Warp2dPoint:Object WarpFragmentColorShader:FragmentColorShader WarpLayerModifier:LayerModifier");

    auto* mapType = qel::findClassByName ("DisplacementMapType");
    // The value is created and read without being set, so this checks the enumeration's default.
    vimortest::Held value (mapType->createObject (nullptr));
    EXPECT_EQ (value.object->toString(), "heightMap");
    EXPECT_EQ (qel::findClassByName ("Transform2dLayerModifier")->getFriendlyName(), "2D Transform");
    // The second argument is the fallback for an absent attribute. Being false, it makes the check
    // fail if the attribute is not declared at all.
    EXPECT_TRUE (qel::findClassByName ("ScrollLayerModifier")->getBoolean ("deprecated", false));
    EXPECT_EQ (qel::findClassByName ("ScrollLayerModifier")->getString ("deprecationMessage", {}),
               "Use a 2D Transform with a loop on its X or Y position to obtain the same effect");
    EXPECT_TRUE (qel::findClassByName ("RadialDistortionLayerModifier")->getBoolean ("secret", false));
    // Only the end of the path is compared, so whatever precedes it may vary.
    EXPECT_TRUE (qel::findClassByName ("Flip2dTransform")->getString ("shaderSourceCodeOrigin", {}).endsWith ("Modifier/Distort/Flip2dTransform"));
}

TEST_F (DistortLibrary, ModifiersShowTheirTransformsVariablesAndChangeTheirWrapModes)
{
    // One modifier, its expected own variable names joined by spaces in order, and whether its
    // wrap modes are shown.
    struct Row
    {
        const char* modifier;
        const char* own;
        bool wrapVisible;
    };
    for (const auto& row : { Row { "Transform2dLayerModifier", "frame wrapModes", true }, Row { "FlipLayerModifier", "horizontalFlip verticalFlip", false },
                             Row { "KaleidoscopeLayerModifier", "nbRepeat scale center", true },
                             Row { "ScrollLayerModifier", "displayAspectRatio anchor rotation scrollX scrollY", false },
                             Row { "SwirlLayerModifier", "ellipse function strength", true },
                             Row { "DisplaceLayerModifier", "displacementMap mapType mapScale distance rotation", true },
                             Row { "PolarCoordinatesLayerModifier", "circularRepetitions angle angleDelta radiusRepetitions radiusOffset", true },
                             Row { "DrosteLayerModifier", "ellipse transport rectangular branches scale", true },
                             Row { "RadialDistortionLayerModifier", "amount inverse", true } })
    {
        auto* cls = qel::findClassByName (row.modifier);
        ASSERT_NE (cls, nullptr) << row.modifier;
        EXPECT_EQ (ownVariableNames (*cls).joinIntoString (" "), row.own) << row.modifier;
        // Looked up on the whole class, not among its own variables: only the first row lists
        // wrapModes as its own, yet every modifier here must have it.
        auto* wrap = cls->findVariableSignature ("wrapModes");
        ASSERT_NE (wrap, nullptr) << row.modifier;
        // The fallback is true, so a modifier that says nothing about visibility counts as showing
        // its wrap modes. The rows with false therefore need the attribute set explicitly.
        EXPECT_EQ (cls->getVariableBooleanAttribute (wrap, "visible", true), row.wrapVisible) << row.modifier;
    }
    EXPECT_FALSE (qel::findClassByName ("Transform2dLayerModifier")->getVariableBooleanAttribute (qel::findClassByName ("Transform2dLayerModifier")->findVariableSignature ("wrapModes"), "advanced", false));

    // A shown variable is the hosted transform's own object.
    modifierTestSupport::Made<vimor::SwirlLayerModifier> swirl ("SwirlLayerModifier");
    // Compares addresses, not values: a copy holding an equal strength would fail, because edits
    // made through the modifier would then not reach the shader.
    EXPECT_EQ (swirl->findVariable ("strength"), swirl->getShader()->findVariable ("strength"));
    // The default is 5 degrees held in radians, about 0.0873.
    EXPECT_NEAR (static_cast<qel::Real*> (swirl->findVariable ("strength"))->getValue(), 5.0 * M_PI / 180.0, 1e-12);
    modifierTestSupport::Made<vimor::DisplaceLayerModifier> displace ("DisplaceLayerModifier");
    EXPECT_EQ (displace->findVariable ("distance"), displace->getShader()->findVariable ("distance"));
    ASSERT_NE (displace->displacementMap.get(), nullptr);
    EXPECT_EQ (displace->displacementMap.get()->getClass()->getName(), "NoiseLayerGenerator");
    modifierTestSupport::Made<vimor::Transform2dLayerModifier> transform ("Transform2dLayerModifier");
    ASSERT_NE (transform->frame.get(), nullptr);
    EXPECT_EQ (transform->frame.get()->getClass()->getName(), "Parametric2dPlacement");
}

// Sets one variable per modifier, saves the modifier to text, parses that text into a new object
// and checks that the value has reached the new object's transform.
TEST_F (DistortLibrary, ATransformsPropertiesAreSavedAndLoadedAsTheModifiersOwn)
{
    struct Row
    {
        const char* modifier;
        const char* variable;
        double value;
    };
    // Transform2dLayerModifier has no row because it derives directly from LayerModifier, while
    // the loop works through ShaderPositionLayerModifier and its shader.
    for (const auto& row : { Row { "FlipLayerModifier", "horizontalFlip", 1.0 }, Row { "KaleidoscopeLayerModifier", "center", 0.25 },
                             Row { "ScrollLayerModifier", "scrollX", 0.5 }, Row { "SwirlLayerModifier", "strength", 0.75 },
                             Row { "DisplaceLayerModifier", "distance", 3.5 }, Row { "PolarCoordinatesLayerModifier", "angleDelta", 0.3 },
                             Row { "DrosteLayerModifier", "branches", 3.0 }, Row { "RadialDistortionLayerModifier", "amount", -0.5 } })
    {
        modifierTestSupport::Made<vimor::ShaderPositionLayerModifier> modifier (row.modifier);
        ASSERT_NE (modifier.object, nullptr);
        auto* variable = modifier->findVariable (row.variable);
        ASSERT_NE (variable, nullptr) << row.modifier;
        // The row's number is converted to the variable's type: for a boolean 1.0 becomes true,
        // for an integer 3.0 becomes 3, and a position takes the number for both coordinates, so
        // 0.25 becomes (0.25, 0.25). A row with a variable of another type needs its own branch,
        // as none of these would set it.
        if (auto* real = dynamic_cast<qel::Real*> (variable))
            real->setValue (row.value);
        else if (auto* boolean = dynamic_cast<qel::Boolean*> (variable))
            boolean->setValue (row.value != 0.0);
        else if (auto* integer = dynamic_cast<qel::Integer*> (variable))
            integer->setValue ((int) row.value);
        else if (auto* position = dynamic_cast<vimor::Canvas2dPosition*> (variable))
            position->setVector (glm::vec2 ((float) row.value));
        // Taken after the change and kept as text, so one comparison serves all the variable
        // types.
        const auto expected = variable->toString();

        auto state = qel::saveObjectToState (*modifier.object, false);
        const auto text = qel::toText (*state);
        EXPECT_TRUE (text.contains (juce::String (row.variable) + " =")) << row.modifier << ": " << text;
        juce::String errors;
        // Messages from both the parsing and the creation below are gathered in this one string,
        // which must outlive the context.
        qel::ToStringExecutionContext context (&errors);
        auto parsed = qel::State::parse (context, text, "roundTrip");
        ASSERT_NE (parsed, nullptr) << errors;
        vimortest::Held copy (qel::createObjectFromState (context, parsed, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << row.modifier << errors;
        auto* loaded = dynamic_cast<vimor::ShaderPositionLayerModifier*> (copy.object);
        ASSERT_NE (loaded, nullptr);
        // Read from the loaded shader, not through the modifier, to prove that the value arrived
        // in the hosted transform.
        EXPECT_EQ (loaded->getShader()->findVariable (row.variable)->toString(), expected) << row.modifier;
        // A load that gives the right value but reports a problem still fails.
        EXPECT_TRUE (errors.isEmpty()) << row.modifier << errors;
    }
}

TEST_F (DistortLibrary, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Distort");
    ASSERT_NE (library, nullptr);
    // The enumeration is left out of the sweep; its default value is checked in the first test.
    const int swept = testSupport::sweepClasses (library->getClasses(), { .skip = [] (const qel::Class& cls) { return cls.getName() == "DisplacementMapType"; } });
    // The library's 21 classes less the skipped enumeration. Checking the count keeps the sweep
    // from passing when it visits fewer classes, and it must change along with the list in the
    // first test.
    EXPECT_EQ (swept, 20);
}

} // namespace distortLibraryTest
