// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colour modifier library's registration, and how its hosts show and keep their shaders' values.
#include "../ModifierTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"

namespace colorModifierLibraryTest
{
using namespace modifierTestSupport;
using ColorModifierLibrary = ModifierSuite;

TEST_F (ColorModifierLibrary, HoldsItsClassesInOrderWithTheirFriendlyNames)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Color");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    EXPECT_EQ (names, juce::StringArray ({ "LutColorModifier", "ReferencedLutFileLayerModifier", "FileToReferencedLutFileLayerModifier", "BrightnessContrastGammaColorModifier", "BrightnessContrastGammaLayerModifier", "InvertColorModifier",
                                           "InvertLayerModifier", "GrayscaleColorModifier", "GrayscaleLayerModifier", "RedGreenBlueColorModifier",
                                           "RedGreenBlueLayerModifier", "HueSaturationLuminanceColorModifier", "HueSaturationLuminanceLayerModifier",
                                           "HueSaturationLuminanceFragmentModifier", "VibranceColorModifier", "VibranceLayerModifier",
                                           "VibranceFragmentModifier", "ExposureLayerModifier", "TemperatureColorModifier", "TemperatureLayerModifier",
                                           "TemperatureFragmentModifier", "ColorShiftToVector3d", "BalanceColorModifier", "ColorBalanceLayerModifier",
                                           "ColorBalanceFragmentModifier" }));
    for (auto* cls : library->getClasses())
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
    EXPECT_EQ (qel::findClassByName ("BrightnessContrastGammaLayerModifier")->getFriendlyName(), "Brightness Contrast Gamma");
    EXPECT_EQ (qel::findClassByName ("ColorBalanceFragmentModifier")->getFriendlyName(), "Color Balance");
    EXPECT_EQ (qel::findClassByName ("ColorBalanceLayerModifier")->getInitializedBaseClass()->getName(), "ColorLayerModifier(BalanceColorModifier)");
    EXPECT_EQ (qel::findClassByName ("VibranceFragmentModifier")->getInitializedBaseClass()->getName(), "ColorFragmentModifier(VibranceColorModifier)");
}

TEST_F (ColorModifierLibrary, EveryClassInstantiatesAndSurvivesTextAndBinary)
{
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Color")->getClasses())
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*state)) << cls->getName();
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (ColorModifierLibrary, AHostShowsItsShadersPropertiesAfterTheCommonOnesAndKeepsThem)
{
    Made<vimor::BrightnessContrastGammaLayerModifier> modifier ("BrightnessContrastGammaLayerModifier");
    auto* cls = modifier->getClass();
    juce::StringArray shown;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        shown.add (cls->getVariableSignature (i)->name);
    EXPECT_EQ (shown, juce::StringArray ({ "brightness", "contrast", "gamma" }));
    auto* contrast = dynamic_cast<qel::Real*> (modifier->findVariable ("contrast"));
    ASSERT_NE (contrast, nullptr);
    contrast->setValue (0.2);
    auto* shader = dynamic_cast<vimor::BrightnessContrastGammaColorModifier*> (modifier->getShader());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (contrast, &shader->contrast) << "the shader's own object";
    EXPECT_DOUBLE_EQ (shader->contrast.getValue(), 0.2);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto text = qel::toText (*qel::saveObjectToState (*modifier.object, false));
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), 1, nullptr));
    auto* reloaded = dynamic_cast<vimor::BrightnessContrastGammaLayerModifier*> (copy.object);
    ASSERT_NE (reloaded, nullptr) << errors;
    EXPECT_DOUBLE_EQ (static_cast<vimor::BrightnessContrastGammaColorModifier*> (reloaded->getShader())->contrast.getValue(), 0.2) << text;

    // A fragment host shows intensity, then its shader's properties.
    Made<vimor::ColorFragmentModifier> fragment ("TemperatureFragmentModifier");
    auto* red = dynamic_cast<qel::Real*> (fragment->findVariable ("red"));
    ASSERT_NE (red, nullptr);
    EXPECT_EQ (red, &static_cast<vimor::TemperatureColorModifier*> (fragment->getHostedShader (false))->red);
    EXPECT_NE (fragment->findVariable ("intensity"), nullptr);
}

} // namespace colorModifierLibraryTest
