// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colour modifier library's registration, and how its hosts show and keep their shaders' values.
#include "../ModifierTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/RemapColorModifiers.h"
#include "Support/RegistrySweep.h"

namespace colorModifierLibraryTest
{
using namespace modifierTestSupport;
using ColorModifierLibrary = ModifierSuite;

/** The library's classes in their documented order. */
const juce::StringArray& documentedClasses()
{
    // Built on the first call and returned by reference afterwards. The order carries meaning: the
    // tests compare whole arrays element by element, so a new class has to be inserted at the
    // place where the library registers it, and the count of 34 checked below has to change with
    // it.
    static const juce::StringArray names ({ "TextureChannelFlags",
                                            "FunctionColorModifier",
                                            "ColorFunctionLayerModifier",
                                            "ColorFunctionFragmentModifier",
                                            "LutColorModifier",
                                            "ReferencedLutFileLayerModifier",
                                            "FileToReferencedLutFileLayerModifier",
                                            "BrightnessContrastGammaColorModifier",
                                            "BrightnessContrastGammaLayerModifier",
                                            "InvertColorModifier",
                                            "InvertLayerModifier",
                                            "ColorizeColorModifier",
                                            "ColorizeLayerModifier",
                                            "ColorizeFragmentModifier",
                                            "ColorLevelCurve",
                                            "TritoneColorModifier",
                                            "TritoneLayerModifier",
                                            "GrayscaleColorModifier",
                                            "GrayscaleLayerModifier",
                                            "RedGreenBlueColorModifier",
                                            "RedGreenBlueLayerModifier",
                                            "HueSaturationLuminanceColorModifier",
                                            "HueSaturationLuminanceLayerModifier",
                                            "HueSaturationLuminanceFragmentModifier",
                                            "VibranceColorModifier",
                                            "VibranceLayerModifier",
                                            "VibranceFragmentModifier",
                                            "ExposureLayerModifier",
                                            "TemperatureColorModifier",
                                            "TemperatureLayerModifier",
                                            "TemperatureFragmentModifier",
                                            "BalanceColorModifier",
                                            "ColorBalanceLayerModifier",
                                            "ColorBalanceFragmentModifier" });
    return names;
}

/** The names of the library's classes, the colour-shift converter (not one of the documented
    classes) left out. */
juce::StringArray registeredClasses()
{
    juce::StringArray names;
    // Names come out in the order in which the library holds its classes, nothing being sorted
    // here, so a comparison with the documented list checks position as well as presence.
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Color")->getClasses())
        if (cls->getName() != "ColorShiftToVector3d")
            names.add (cls->getName());
    return names;
}

// Starts from what is registered: documented names that no class answers to are dropped, then the
// remaining order is compared. The later checks tie hosts to their shaders through the names of
// their base classes.
TEST_F (ColorModifierLibrary, HoldsItsClassesInOrderWithTheirFriendlyNames)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Color");
    // Fatal, because the loop over the library's classes further down dereferences this pointer.
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (documentedClasses().size(), 34);
    // Every registered class is a documented one, in the documented order.
    juce::StringArray expected;
    // With documented names A, B, C and B not registered, expected is A, C. A library holding A, C
    // then passes, while C, A or A, C, D fails.
    for (auto& name : documentedClasses())
        if (qel::findClassByName (name) != nullptr)
            expected.add (name);
    EXPECT_EQ (registeredClasses(), expected);
    // This loop takes the unfiltered class list, so the colour-shift converter has to be concrete
    // too.
    for (auto* cls : library->getClasses())
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
    EXPECT_EQ (qel::findClassByName ("BrightnessContrastGammaLayerModifier")->getFriendlyName(), "Brightness Contrast Gamma");
    EXPECT_EQ (qel::findClassByName ("ColorBalanceFragmentModifier")->getFriendlyName(), "Color Balance");
    // A host's base class carries the shader's class name in parentheses, so these names show
    // which shader a host was built around. A layer host and a fragment host of the same shader
    // differ in the part before the parentheses.
    EXPECT_EQ (qel::findClassByName ("ColorBalanceLayerModifier")->getInitializedBaseClass()->getName(), "ColorLayerModifier(BalanceColorModifier)");
    EXPECT_EQ (qel::findClassByName ("VibranceFragmentModifier")->getInitializedBaseClass()->getName(), "ColorFragmentModifier(VibranceColorModifier)");
    EXPECT_EQ (qel::findClassByName ("ColorFunctionFragmentModifier")->getInitializedBaseClass()->getName(), "ColorFragmentModifier(FunctionColorModifier)");
    EXPECT_EQ (qel::findClassByName ("TritoneLayerModifier")->getInitializedBaseClass()->getName(), "ColorLayerModifier(TritoneColorModifier)");
    EXPECT_TRUE (qel::findClassByName ("ColorLevelCurve")->getBoolean ("deprecated", false));
}

// Enable once the lookup-table rows (LutColorModifier, ReferencedLutFileLayerModifier and its
// converter) are registered: then every documented class is there.
TEST_F (ColorModifierLibrary, HoldsExactlyItsThirtyFourClasses)
{
    // Compares with the full documented list instead of the filtered one, so a documented class
    // that is not registered makes this fail, where the test above would leave it out.
    EXPECT_EQ (registeredClasses(), documentedClasses());
    EXPECT_EQ (registeredClasses().size(), 34);
}

TEST_F (ColorModifierLibrary, EveryClassInstantiatesAndSurvivesTextAndBinary)
{
    // The list is handed over whole, so a class added to the library is swept without a change
    // here.
    testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Color")->getClasses());
}

// The host has to expose the shader's own property objects, not copies of them. The test sets a
// value through the host, reads it from the shader, then sends the host through text and reads the
// shader again.
TEST_F (ColorModifierLibrary, AHostShowsItsShadersPropertiesAfterTheCommonOnesAndKeepsThem)
{
    Made<vimor::BrightnessContrastGammaLayerModifier> modifier ("BrightnessContrastGammaLayerModifier");
    auto* cls = modifier->getClass();
    juce::StringArray shown;
    // Starting at the first own variable skips the inherited ones, so the list holds just what
    // this class adds, in declaration order.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        shown.add (cls->getVariableSignature (i)->name);
    EXPECT_EQ (shown, juce::StringArray ({ "brightness", "contrast", "gamma" }));
    auto* contrast = dynamic_cast<qel::Real*> (modifier->findVariable ("contrast"));
    ASSERT_NE (contrast, nullptr);
    // Set through the object found on the host; the check on shader->contrast below then shows
    // that the value reached the shader.
    contrast->setValue (0.2);
    auto* shader = dynamic_cast<vimor::BrightnessContrastGammaColorModifier*> (modifier->getShader());
    ASSERT_NE (shader, nullptr);
    // Compares addresses: two separate objects that happened to hold the same number would not
    // pass.
    EXPECT_EQ (contrast, &shader->contrast) << "the shader's own object";
    EXPECT_DOUBLE_EQ (shader->contrast.getValue(), 0.2);

    juce::String errors;
    // Messages from loading end up in errors, which is why the assertion on the reloaded object
    // prints it. The string is declared first so that it outlives the context.
    qel::ToStringExecutionContext context (&errors);
    // The value goes from object to state to text, then back through the parser into a new object,
    // so both the writer and the reader must know the shader's properties by the host's names.
    auto text = qel::toText (*qel::saveObjectToState (*modifier.object, false));
    vimortest::Held copy (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), 1, nullptr));
    auto* reloaded = dynamic_cast<vimor::BrightnessContrastGammaLayerModifier*> (copy.object);
    ASSERT_NE (reloaded, nullptr) << errors;
    // Read from the new host's shader, since that is where the value takes effect. The text is
    // printed on failure to show whether saving or loading lost it.
    EXPECT_DOUBLE_EQ (static_cast<vimor::BrightnessContrastGammaColorModifier*> (reloaded->getShader())->contrast.getValue(), 0.2) << text;

    // A fragment host shows intensity, then its shader's properties.
    Made<vimor::ColorFragmentModifier> fragment ("TemperatureFragmentModifier");
    auto* red = dynamic_cast<qel::Real*> (fragment->findVariable ("red"));
    ASSERT_NE (red, nullptr);
    // The same identity rule as for the layer host: red found on the fragment host is the member
    // of its hosted shader.
    EXPECT_EQ (red, &static_cast<vimor::TemperatureColorModifier*> (fragment->getHostedShader (false))->red);
    EXPECT_NE (fragment->findVariable ("intensity"), nullptr);
}

/** The object a state text makes, with the loading messages in errors. */
vimortest::Held load (const juce::String& text, juce::String& errors)
{
    // The context lives for this call alone, while the messages stay in the caller's string and
    // can be printed after the object is returned.
    qel::ToStringExecutionContext context (&errors);
    return vimortest::Held (qel::createObjectFromState (context, qel::State::parse (context, text, "document"), 1, nullptr));
}

TEST_F (ColorModifierLibrary, TheRemappingShadersDeclareTheirPropertiesAndDefaults)
{
    // Lists a class's own variables from its signatures, without making an instance.
    const auto shown = [] (const char* name) {
        auto* cls = qel::findClassByName (name);
        juce::StringArray names;
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
            names.add (cls->getVariableSignature (i)->name);
        return names;
    };
    EXPECT_EQ (shown ("TritoneLayerModifier"), juce::StringArray ({ "channel", "level", "threshold", "lowColor", "mediumColor", "highColor" }));
    EXPECT_EQ (shown ("ColorFunctionLayerModifier"), juce::StringArray ({ "channels", "function" }));
    // Both hosts of the colorize shader must show the same two properties in the same order, as
    // both take them from that shader.
    EXPECT_EQ (shown ("ColorizeLayerModifier"), juce::StringArray ({ "gradient", "colorSelector" }));
    EXPECT_EQ (shown ("ColorizeFragmentModifier"), juce::StringArray ({ "gradient", "colorSelector" }));

    Made<vimor::TextureChannelFlags> flags ("TextureChannelFlags");
    // A new set of flags picks the three colour channels and leaves alpha out, so alpha has to be
    // switched on explicitly.
    EXPECT_TRUE (flags->red.getValue() && flags->green.getValue() && flags->blue.getValue());
    EXPECT_FALSE (flags->alpha.getValue());

    Made<vimor::TritoneColorModifier> tritone ("TritoneColorModifier");
    EXPECT_EQ (tritone->channel.getValue(), vimor::TextureChannel::luminance);
    EXPECT_DOUBLE_EQ (tritone->threshold.getValue(), 0.5);
    EXPECT_DOUBLE_EQ (tritone->level.inputGamma.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (tritone->level.inputWhite.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (tritone->level.outputWhite.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (tritone->mediumColor.getRed(), 0.5);
    EXPECT_DOUBLE_EQ (tritone->highColor.getAlpha(), 1.0);

    Made<vimor::ColorizeColorModifier> colorize ("ColorizeColorModifier");
    // The selector is an owned pointer, yet a new shader already has one in it, of the channel
    // kind.
    EXPECT_NE (dynamic_cast<vimor::ChannelColorSelector*> (colorize->colorSelector.get()), nullptr);
}

TEST_F (ColorModifierLibrary, TheFormerFunctionModifierNameLoads)
{
    // Documents hold modifiers through owned pointers, whose loading upgrades former class names.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The importer reads from a shared state, so the parsed modifier is wrapped in a root state as
    // an owned pointer, the form in which a document holds it.
    auto root = std::make_shared<qel::State>();
    root->setOwnedPointer (qel::State::parse (context, "'FunctionColorLayerModifier {channels = {alpha = True}}", "document"));
    qel::ObjectImporter importer (context, root);
    qel::ObjectOwnedPointer pointer;
    EXPECT_TRUE (importer.importObject (pointer)) << errors;
    // The cast is to the current class although the text names FunctionColorLayerModifier; it
    // succeeds if the import replaced the former name.
    auto* modifier = dynamic_cast<vimor::ColorFunctionLayerModifier*> (pointer.get());
    ASSERT_NE (modifier, nullptr) << errors;
    EXPECT_EQ (modifier->getClass()->getName(), "ColorFunctionLayerModifier");
    // Checks that the nested property travelled along with the renamed class, down to the flag
    // inside channels.
    EXPECT_TRUE (static_cast<vimor::FunctionColorModifier*> (modifier->getShader())->channels.alpha.getValue()) << errors;
    // Empties the pointer while the context, the root state and the importer are still alive. The
    // raw modifier pointer must not be used after this.
    pointer.set (nullptr, false);
}

TEST_F (ColorModifierLibrary, AnOlderColorizeMaskLoadsAsItsColourSelector)
{
    // One older text is tried on both hosts, because the mask has to reach the same shader through
    // either. A failed ASSERT leaves the whole test, so the messages name the host.
    for (const char* host : { "ColorizeLayerModifier", "ColorizeFragmentModifier" })
    {
        juce::String errors;
        // mask is the older property name and ChannelMask the older class. The checks below look
        // for its channel and multiplyByAlpha values in the selector that takes its place.
        auto loaded = load ("'" + juce::String (host) + " {mask = => 'ChannelMask {channel = \"red\", multiplyByAlpha = False, feather = 3}}", errors);
        ASSERT_NE (loaded.object, nullptr) << host << errors;
        qel::Object* shader = nullptr;
        // The two hosts give access to their shader through different methods. If neither cast
        // fits, shader stays null, the cast below gives null as well and the ASSERT after it
        // reports the host.
        if (auto* layer = dynamic_cast<vimor::ColorizeLayerModifier*> (loaded.object))
            shader = layer->getShader();
        else if (auto* fragment = dynamic_cast<vimor::ColorizeFragmentModifier*> (loaded.object))
            shader = fragment->getHostedShader (false);
        auto* colorize = dynamic_cast<vimor::ColorizeColorModifier*> (shader);
        ASSERT_NE (colorize, nullptr) << host;
        auto* selector = dynamic_cast<vimor::ChannelColorSelector*> (colorize->colorSelector.get());
        ASSERT_NE (selector, nullptr) << host;
        EXPECT_EQ (selector->channel.getValue(), vimor::TextureChannel::red) << host;
        EXPECT_FALSE (selector->multiplyByAlpha.getValue()) << host;
        // The text gives no coefficients. This expects the selector to weigh red with 1 once its
        // channel is red.
        EXPECT_DOUBLE_EQ (selector->coefficients.red.getValue(), 1.0) << host;
    }
}

} // namespace colorModifierLibraryTest
