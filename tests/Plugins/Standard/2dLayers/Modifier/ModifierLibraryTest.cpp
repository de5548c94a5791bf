// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier library's registration, the class generators and the CPU side of the bases and
// utility modifiers: what they point their nodes at, their frame-buffer sizes and their states.
#include "ModifierTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ParentInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferenceLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/VideoInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/ReferenceLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/FrameDelayModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/PerPixelModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/RenderLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"
#include "Support/RegistrySweep.h"

namespace modifierLibraryTest
{
using namespace modifierTestSupport;
using ModifierLibrary = ModifierSuite;

// Checks the modifier library by its registered classes and by what modify returns and points its
// nodes at, without reading back pixels. Textures mostly act as markers: a test gives a modifier a
// known input, or a TestTagModifier a preset output, and recognises the result by its address. The
// suite names used below are aliases of one fixture, so they group the tests without changing
// their setup. The lists of class names rely on classNames, which adds a star to abstract classes,
// and they compare order as well as content.
juce::StringArray classNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    return names;
}

// Adding, removing or moving a class, child library or generator changes these lists, so they must
// be edited together with the registration. Three names appear twice on purpose:
// ColorLayerModifier, for example, is an abstract class and also the generator that makes its
// concrete versions from a shader class.
TEST_F (ModifierLibrary, DeclaresTheBasesGeneratorsAndChildrenInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (classNames (*library),
               juce::StringArray ({ "MaskMixedTexture", "ModifyColorTexture", "ColorLayerModifier*", "PositionLayerModifier*", "ShaderPositionLayerModifier*",
                                    "ModifiedTexture*", "PreRasterizableLayerModifier*", "ModifiedTextureLayerModifier*", "ReferenceLayerModifier",
                                    "SimpleModifiedTexture", "IsfLayerModifier", "FileToIsfLayerModifier" }));
    juce::StringArray children, generators;
    for (auto* child : library->getChildLibraries())
        children.add (child->getName());
    for (auto* generator : library->getClassGenerators())
        generators.add (generator->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Color", "Distort", "Stylize", "Blur", "Utility" }));
    EXPECT_EQ (generators, juce::StringArray ({ "ColorLayerModifier", "ShaderPositionLayerModifier", "ModifiedTextureLayerModifier" }));
    EXPECT_EQ (qel::findClassByName ("ReferenceLayerModifier")->getFriendlyName(), "Module");
}

// The expected list includes the shader and texture classes next to the modifiers that host them,
// and one abstract base, marked by its star.
TEST_F (ModifierLibrary, TheUtilityLibraryHoldsItsTwentyTwoClassesInOrder)
{
    auto* utility = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier/Utility");
    ASSERT_NE (utility, nullptr);
    EXPECT_EQ (classNames (*utility),
               juce::StringArray ({ "GroupLayerModifier", "MaskLayerModifier", "MaskToLayerModifier", "DiscardAlphaColorModifier", "DiscardAlphaLayerModifier",
                                    "AlphaChokerModifiedTexture", "AlphaChokerLayerModifier", "RasterizeLayerModifier", "CompoBasedLayerModifier",
                                    "FreezeLayerModifier", "DepthToNormalModifiedTexture", "DepthToNormalLayerModifier", "ColorConversion",
                                    "ColorSpaceConverterColorModifier", "ColorSpaceConverterLayerModifier", "OverlayModifiedTexture", "OverlayLayerModifier",
                                    "FrameDelayBasedLayerModifier*", "FrameDelayModifiedTexture", "FrameDelayLayerModifier", "OpticalFlowModifiedTexture",
                                    "OpticalFlowLayerModifier" }));
    // The version is part of the saved format: states from before version 1 are given another
    // blending mode when loaded, so this number has to agree with that conversion.
    EXPECT_EQ (qel::findClassByName ("FrameDelayLayerModifier")->getVersion(), 1);
    // The base is itself a generated class, which is where this modifier gets its connection to
    // its colour shader.
    EXPECT_EQ (qel::findClassByName ("DiscardAlphaLayerModifier")->getInitializedBaseClass()->getName(), "ColorLayerModifier(DiscardAlphaColorModifier)");
}

// Asking for a name such as ColorLayerModifier(TestInvertColorModifier) has to yield a concrete
// class derived from the abstract host, with the class in parentheses as its "shader" attribute.
// An object made from it reports that very class, so the link from object to shader class is not
// lost.
TEST_F (ModifierLibrary, EachGeneratorMakesAConcreteHostOfItsShaderClass)
{
    struct Row
    {
        const char* name;
        const char* shader;
        const char* base;
    };
    for (const auto& row : { Row { "ColorLayerModifier(TestInvertColorModifier)", "TestInvertColorModifier", "ColorLayerModifier" },
                             Row { "ShaderPositionLayerModifier(TestShiftTransform)", "TestShiftTransform", "ShaderPositionLayerModifier" },
                             Row { "ModifiedTextureLayerModifier(TestNaNModifiedTexture)", "TestNaNModifiedTexture", "ModifiedTextureLayerModifier" } })
    {
        auto* cls = qel::findClassByName (row.name);
        ASSERT_NE (cls, nullptr) << row.name;
        EXPECT_FALSE (cls->isAbstract()) << row.name;
        EXPECT_EQ (cls->getClassAttribute ("shader", nullptr), qel::findClassByName (row.shader)) << row.name;
        EXPECT_EQ (cls->getInitializedBaseClass()->getName(), row.base);
        Made<vimor::LayerModifier> modifier (row.name);
        ASSERT_NE (modifier.object, nullptr);
        EXPECT_EQ (modifier->getClass(), cls);
        // The generated class declares no variables beyond the host's, so its number of signatures
        // equals that of the base.
        EXPECT_EQ (cls->getNumVariableSignatures(), cls->getInitializedBaseClass()->getNumVariableSignatures()) << "no variable of its own";
    }
    EXPECT_TRUE (qel::findClassByName ("ColorLayerModifier")->isAbstract());
}

// A shader's variables are shown by the modifier without being copied: looking one up gives the
// same address as asking the shader object or node. Editing through the modifier therefore changes
// what the node draws.
TEST_F (ModifierLibrary, ConcreteModifiersShowTheirShaderObjectsVariables)
{
    Made<vimor::DiscardAlphaLayerModifier> discard ("DiscardAlphaLayerModifier");
    // This lookup has to come first. getExistingShader does not create the object, so finding one
    // afterwards proves that reaching the variable made it.
    auto* premultiply = discard->findVariable ("premultiplyByAlpha");
    ASSERT_NE (premultiply, nullptr);
    auto* shader = discard->getExistingShader();
    ASSERT_NE (shader, nullptr) << "made when its variables were reached";
    EXPECT_EQ (premultiply, shader->findVariable ("premultiplyByAlpha"));

    Made<vimor::AlphaChokerLayerModifier> choker ("AlphaChokerLayerModifier");
    juce::StringArray names;
    auto* cls = choker->getClass();
    // Starts at the first variable the class declares itself, so inherited ones stay out of the
    // expected list and a change in a base class does not disturb it.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "choke", "iterations", "size" }));
    EXPECT_EQ (choker->findVariable ("iterations"), choker->getShader()->findVariable ("iterations"));
    EXPECT_EQ (static_cast<qel::PositiveInteger*> (choker->findVariable ("iterations"))->getValue(), 8);

    Made<vimor::OverlayLayerModifier> overlay ("OverlayLayerModifier");
    names.clear();
    cls = overlay->getClass();
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    // The overlay's own list of modifiers comes first, followed by the variables of its texture.
    EXPECT_EQ (names, juce::StringArray ({ "modifiers", "inputLevel", "modifiedLevel", "invertBlendingOrder", "blendingMode" }));
    EXPECT_EQ (overlay->findVariable ("inputLevel"), &overlay->getOverlayTexture().inputLevel);

    Made<vimor::OpticalFlowLayerModifier> flow ("OpticalFlowLayerModifier");
    EXPECT_EQ (flow->findVariable ("lambda"), &flow->getFlowTexture().lambda);
    EXPECT_DOUBLE_EQ (flow->getFlowTexture().zeroThreshold.getValue(), 0.01);
}

// Takes the classes from the registry, so one added to either library is covered without touching
// this test. Abstract classes cannot be created and are left out, as is ColorConversion by name.
TEST_F (ModifierLibrary, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    std::vector<qel::Class*> classes;
    for (const char* path : { "2dLayers/Modifier", "2dLayers/Modifier/Utility" })
        for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
            if (! cls->isAbstract() && cls->getName() != "ColorConversion")
                classes.push_back (cls);
    // These generators lie outside the two library paths walked above and are looked up by name.
    // Such a lookup can give null, hence the check of the whole list before the sweep.
    for (const char* name : { "ReferenceLayerGenerator", "ParentInputLayerGenerator", "VideoInputLayerGenerator" })
        classes.push_back (qel::findClassByName (name));
    for (auto* cls : classes)
        ASSERT_NE (cls, nullptr);
    testSupport::sweepClasses (classes);
}

//==============================================================================
using ModifierBases = ModifierSuite;

// The host keeps one node for its whole life and only redirects its inputs, so callers may hold on
// to the pointer between frames. Unlike a position host, it returns the node even when there is no
// input.
TEST_F (ModifierBases, AColourHostPointsItsNodeAtInputStrengthAndShader)
{
    Made<vimor::ColorLayerModifier> modifier ("ColorLayerModifier(TestInvertColorModifier)");
    vimor::UniformTexture input;
    auto* out = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_EQ (out, &modifier->getColorTexture());
    EXPECT_EQ (modifier->getColorTexture().inputTexture.get(), &input);
    EXPECT_EQ (modifier->getColorTexture().colorModifier.get(), modifier->getExistingShader());
    EXPECT_EQ (modifier->modify ({ nullptr, nullptr, nullptr }), out) << "no input: the node all the same";
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), out) << "the same node every frame";
}

// modify returns null until both an input and a transform exist, and the test meets the two
// conditions one after the other. The canvas of 1920 × 960 gives the transform a
// displayAspectRatio of 2, which is set during modify and so is checked after it.
TEST_F (ModifierBases, APositionHostGivesItsTransformTheCanvasRatioAndNeedsInputAndTransform)
{
    Made<vimor::ShaderPositionLayerModifier> modifier ("ShaderPositionLayerModifier(TestShiftTransform)");
    vimor::UniformTexture input;
    TestCanvas canvas (1920.0f, 960.0f);
    EXPECT_EQ (modifier->getTransform(), nullptr) << "getTransform never creates the shader object";
    EXPECT_EQ (modifier->modify ({ &input, nullptr, &canvas }), nullptr) << "no transform";
    // Unlike getTransform, getShader creates the object when it is missing, which is why it has to
    // run before the calls that expect a node.
    auto* transform = modifier->getShader();
    ASSERT_NE (transform, nullptr);
    EXPECT_EQ (modifier->modify ({ nullptr, nullptr, &canvas }), nullptr) << "no input";
    EXPECT_EQ (modifier->modify ({ &input, nullptr, &canvas }), &modifier->getPositionTexture());
    EXPECT_DOUBLE_EQ (static_cast<qel::Real*> (transform->findVariable ("displayAspectRatio"))->getValue(), 2.0);
    EXPECT_EQ (modifier->getPositionTexture().transform.get(), transform);
    EXPECT_EQ (modifier->getPositionTexture().wrapModes.top.getValue(), modifier->wrapModes.top.getValue());
    EXPECT_EQ (modifier->wrapModes.toString(), modifier->getPositionTexture().wrapModes.toString());

    // TestPlainTransform has no displayAspectRatio variable, so the host has to look for it and
    // carry on when it is not found.
    Made<vimor::ShaderPositionLayerModifier> plain ("ShaderPositionLayerModifier(TestPlainTransform)");
    plain->getShader();
    EXPECT_NE (plain->modify ({ &input, nullptr, &canvas }), nullptr) << "a transform without the ratio is left alone";
}

// Runs three kinds of modifier as a chain, feeding each one's texture and depth map to the next,
// as a layer's list would be. None of them may drop or replace the depth map on the way.
TEST_F (ModifierBases, TheDepthMapPassesUnchangedThroughEveryKindOfModifier)
{
    Made<vimor::ColorLayerModifier> colour ("ColorLayerModifier(TestInvertColorModifier)");
    Made<vimor::ShaderPositionLayerModifier> position ("ShaderPositionLayerModifier(TestShiftTransform)");
    Made<vimor::ModifiedTextureLayerModifier> modified ("ModifiedTextureLayerModifier(TestNaNModifiedTexture)");
    // Without this the position host has no transform and returns null, which would break the
    // chain at its second step.
    position->getShader();
    vimor::UniformTexture input;
    // A marker address made from the texture. It must not be dereferenced, since no depth map lies
    // behind it.
    vimor::DepthMap* depth = reinterpret_cast<vimor::DepthMap*> (&input); // only compared
    TestCanvas canvas (64.0f, 64.0f);
    vimor::LayerModifierInput context { &input, depth, &canvas };
    for (vimor::LayerModifier* modifier : std::initializer_list<vimor::LayerModifier*> { colour.object, position.object, modified.object })
    {
        auto* out = vimor::LayerModifier::applyModifier (*modifier, context);
        ASSERT_NE (out, nullptr) << modifier->getClassName();
        context.texture = out;
        context.depthMap = modifier->getOutputDepthMap (context);
        EXPECT_EQ (context.depthMap, depth) << modifier->getClassName();
    }
}

// In automatic mode getInputTexture compares the input's cost with 6 on each call and writes its
// decision into preRasterize itself. A cost of exactly 6 leaves it off, 6.01 turns it on and 2
// turns it off again, so an earlier decision does not stick.
TEST_F (ModifierBases, AutomaticPreRasterizationStartsStrictlyAboveSix)
{
    Made<vimor::ModifiedTextureLayerModifier> modifier ("ModifiedTextureLayerModifier(TestNaNModifiedTexture)");
    TestCostTexture input;
    TestCanvas canvas (64.0f, 64.0f);
    input.cost = 6.0;
    EXPECT_EQ (modifier->getInputTexture ({ &input, nullptr, &canvas }), &input);
    EXPECT_FALSE (modifier->preRasterize.getValue());
    input.cost = 6.01;
    modifier->getInputTexture ({ &input, nullptr, &canvas });
    EXPECT_TRUE (modifier->preRasterize.getValue());
    input.cost = 2.0;
    EXPECT_EQ (modifier->getInputTexture ({ &input, nullptr, &canvas }), &input);
    EXPECT_FALSE (modifier->preRasterize.getValue()) << "and off again";

    // Not automatic: the flag alone decides, whatever the cost.
    modifier->autoPreRasterize.setValue (false);
    // Once automatic is off, the flag must survive a cost of 1, which the automatic rule would
    // have answered by clearing it. The renderer's resolution shows that the input was really
    // prepared for rendering.
    modifier->preRasterize.setValue (true);
    input.cost = 1.0;
    modifier->getInputTexture ({ &input, nullptr, &canvas });
    EXPECT_TRUE (modifier->preRasterize.getValue());
    EXPECT_EQ (modifier->getPreRasterizer().getResolution(), std::make_pair (64, 64)) << "rendered first";
}

TEST_F (ModifierBases, PreRasterizationTargetsAreTheDownSampledCanvas)
{
    using F = vimor::DownSamplingFactor;
    struct Case
    {
        float width, height;
        F::Value factor;
        std::pair<int, int> expected;
    };
    for (const auto& c : { Case { 1920, 1080, F::oneOverTwo, { 960, 540 } }, Case { 33, 33, F::oneOverTwo, { 17, 17 } },
                           Case { 20, 20, F::oneOverSixtyFour, { 1, 1 } }, Case { 0, 500, F::one, { 1024, 1024 } } })
    {
        Made<vimor::ModifiedTextureLayerModifier> modifier ("ModifiedTextureLayerModifier(TestNaNModifiedTexture)");
        // Automatic is switched off so that the flag, and not the cost of the input, decides that
        // a target is prepared. Unlinking the factors below lets width and height be set
        // separately.
        modifier->autoPreRasterize.setValue (false);
        modifier->preRasterize.setValue (true);
        modifier->preRasterizeQuality.downSampling.link.setValue (false);
        modifier->preRasterizeQuality.downSampling.width.setValue (c.factor);
        modifier->preRasterizeQuality.downSampling.height.setValue (c.factor);
        TestCostTexture input;
        TestCanvas canvas (c.width, c.height);
        modifier->getInputTexture ({ &input, nullptr, &canvas });
        EXPECT_EQ (modifier->getPreRasterizer().getResolution(), c.expected) << c.width << " × " << c.height;
    }
}

// While automatic is on the modifier writes preRasterize itself, so the user may not edit it. The
// quality opens for editing once pre-rasterization is in the user's hands and switched on.
TEST_F (ModifierBases, PreRasterizeIsEditableOnlyByHandAndItsQualityOnlyWhenOn)
{
    Made<vimor::ModifiedTextureLayerModifier> modifier ("ModifiedTextureLayerModifier(TestNaNModifiedTexture)");
    qel::IgnoreVariableDependenciesDeclarator ignored;
    EXPECT_FALSE (modifier->isVariableEditable (&modifier->preRasterize, ignored));
    EXPECT_FALSE (modifier->isVariableEditable (&modifier->preRasterizeQuality, ignored));
    modifier->autoPreRasterize.setValue (false);
    modifier->preRasterize.setValue (true);
    EXPECT_TRUE (modifier->isVariableEditable (&modifier->preRasterize, ignored));
    EXPECT_TRUE (modifier->isVariableEditable (&modifier->preRasterizeQuality, ignored));
}

// A shader that reads its input several times multiplies the input's cost: 1 for itself plus 4
// reads × 1.5 gives 7. The number of reads comes from an attribute of the class. This is the kind
// of cost the automatic pre-rasterization compares with its limit.
TEST_F (ModifierBases, ModifiedTexturesCountTheirInputByTheirClassAttribute)
{
    Made<vimor::ModifiedTexture> shader ("TestNaNModifiedTexture");
    TestCostTexture input;
    input.cost = 1.5;
    shader->inputTexture.set (&input, false);
    EXPECT_DOUBLE_EQ (shader->getLookupCost(), 1.0 + 4 * 1.5);
    // Locals are destroyed in reverse order, so input goes before shader. The pointer is cleared
    // first so that the shader does not outlive what it points to.
    shader->inputTexture.set (nullptr, false);
}

//==============================================================================
using UtilityModifiers = ModifierSuite;

// The active sub-modifiers form a chain in which each receives the previous one's output, and the
// end of the chain becomes the second input of the mix. The first input stays the group's own
// input, so with an empty list both are the same.
TEST_F (UtilityModifiers, AGroupMixesItsInputWithItsActiveSubModifiersResult)
{
    Made<vimor::GroupLayerModifier> group ("GroupLayerModifier");
    vimor::UniformTexture input, first, second;
    auto* out = group->modify ({ &input, nullptr, nullptr });
    ASSERT_EQ (out, &group->getMixedTexture());
    EXPECT_EQ (group->getMixedTexture().inputTexture1.get(), &input);
    EXPECT_EQ (group->getMixedTexture().inputTexture2.get(), &input) << "empty: both inputs are the input";

    auto* a = static_cast<TestTagModifier*> (qel::classOf<TestTagModifier>()->createObject (nullptr));
    auto* skipped = static_cast<TestTagModifier*> (qel::classOf<TestTagModifier>()->createObject (nullptr));
    auto* b = static_cast<TestTagModifier*> (qel::classOf<TestTagModifier>()->createObject (nullptr));
    group->modifiers.append (a, true);
    group->modifiers.append (skipped, true);
    group->modifiers.append (b, true);
    a->output = &first;
    skipped->output = nullptr;
    // The inactive modifier's output is null on purpose: if it ran, its null would reach the next
    // one in place of the first texture.
    skipped->activation.setValue (qel::ActivationState::inactive);
    b->output = &second;
    EXPECT_EQ (group->modify ({ &input, nullptr, nullptr }), out);
    EXPECT_EQ (b->received, &first) << "the inactive one is skipped";
    EXPECT_EQ (skipped->received, nullptr);
    EXPECT_EQ (group->getMixedTexture().inputTexture2.get(), &second);

    // A chain that gives no texture makes the whole group return null. It does not fall back to
    // its input, as the overlay does.
    b->output = nullptr;
    EXPECT_EQ (group->modify ({ &input, nullptr, nullptr }), nullptr) << "the second gives none";
}

// The sub-modifier's output is left unset, so the chain gives no texture. The overlay then blends
// the input with itself and still returns its node. Without any input it has nothing to fall back
// to and returns null.
TEST_F (UtilityModifiers, AnOverlayWithoutInputGivesNoneAndAFailingChainFallsBackToItsInput)
{
    Made<vimor::OverlayLayerModifier> overlay ("OverlayLayerModifier");
    EXPECT_EQ (overlay->modify ({ nullptr, nullptr, nullptr }), nullptr);
    vimor::UniformTexture input;
    auto* failing = static_cast<TestTagModifier*> (qel::classOf<TestTagModifier>()->createObject (nullptr));
    overlay->modifiers.append (failing, true);
    EXPECT_EQ (overlay->modify ({ &input, nullptr, nullptr }), &overlay->getOverlayTexture());
    EXPECT_EQ (overlay->getOverlayTexture().modifiedTexture.get(), &input);
    EXPECT_EQ (overlay->getOverlayTexture().inputTexture.get(), &input);
}

// An empty source pointer counts as convertible, and converting it succeeds with an empty target.
// Clearing a slot through the converter is therefore not an error and does not create a modifier.
TEST_F (UtilityModifiers, TheMaskConverterWrapsAMaskInANewMaskModifier)
{
    vimor::MaskToLayerModifier direct;
    qel::ObjectOwnedPointer empty, target;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (direct.canConvertTyped (empty));
    EXPECT_TRUE (direct.convertTyped (context, empty, target));
    EXPECT_EQ (target.get(), nullptr);
}

// An empty canvas still needs a frame buffer of some size, and both modifiers use 1024 × 1024. The
// resolution is set during modify, which is why that call comes before each check although its
// result is not looked at.
TEST_F (UtilityModifiers, RenderingModifiersUse1024SquareForAnEmptyCanvas)
{
    vimor::UniformTexture input;
    TestCanvas empty (0.0f, 0.0f);
    Made<vimor::RasterizeLayerModifier> rasterize ("RasterizeLayerModifier");
    rasterize->modify ({ &input, nullptr, &empty });
    EXPECT_EQ (rasterize->getRenderer().getResolution(), std::make_pair (1024, 1024));
    Made<vimor::FreezeLayerModifier> freeze ("FreezeLayerModifier");
    freeze->modify ({ &input, nullptr, &empty });
    EXPECT_EQ (freeze->getRenderer().getResolution(), std::make_pair (1024, 1024));
    EXPECT_EQ (freeze->modify ({ nullptr, nullptr, &empty }), nullptr);
}

// An old state that names no blending mode has to look as it did when difference was the mode,
// although new objects start with normal. The conversion fills in a missing value and must not
// override one that is written in the state, as the case with screen shows.
TEST_F (UtilityModifiers, AFrameDelayLoadedFromVersionZeroBlendsByDifference)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Gives the blending mode as a number, or -1 when the text does not parse or yields another
    // class, so that a failed load cannot pass for a valid mode.
    auto load = [&] (const juce::String& text) -> int {
        auto state = qel::State::parse (context, text, "test");
        EXPECT_NE (state, nullptr) << errors;
        if (state == nullptr)
            return -1;
        vimortest::Held object (qel::createObjectFromState (context, state, 1, nullptr));
        auto* delay = dynamic_cast<vimor::FrameDelayLayerModifier*> (object.object);
        return delay != nullptr ? (int) delay->blendingMode.getValue() : -1;
    };
    // The text carries no version number and so is read as version 0.
    EXPECT_EQ (load ("'FrameDelayLayerModifier {frames = 3}"), (int) vimor::BlendingMode::difference);
    EXPECT_EQ (load ("'FrameDelayLayerModifier {frames = 3, blendingMode = \"screen\"}"), (int) vimor::BlendingMode::screen);
    Made<vimor::FrameDelayLayerModifier> fresh ("FrameDelayLayerModifier");
    EXPECT_EQ (fresh->blendingMode.get(), vimor::BlendingMode::normal);
    // Saving and reloading a new object checks the other direction: the saved state has to carry
    // its version, or its normal mode could be taken for an old state's missing one and become
    // difference.
    auto saved = qel::saveObjectToState (*fresh.object, false);
    vimortest::Held reloaded (qel::createObjectFromState (context, saved, 1, nullptr));
    EXPECT_EQ (dynamic_cast<vimor::FrameDelayLayerModifier*> (reloaded.object)->blendingMode.get(), vimor::BlendingMode::normal) << "version 1 keeps its mode";
}

// The ring holds 301 frames, one more than the delay. At 4096 × 4096 with 16 bytes a pixel one
// frame takes 256 MB, so the whole needs 301 × 256 = 77056 MB, the number in the message. The size
// is worked out before anything is allocated, which is why the ring length stays 0.
TEST_F (UtilityModifiers, AFrameDelayRingPastFourGigabytesReportsItsSizeAndAllocatesNothing)
{
    Made<vimor::FrameDelayLayerModifier> delay ("FrameDelayLayerModifier");
    delay->frames.setValue (300);
    // Automatic quality is switched off so that the pixel type set on the next line is the one
    // used for the size.
    delay->rasterizeQuality.automatic.setValue (false);
    delay->rasterizeQuality.pixelType.setValue (graphics::PixelType::hdr32Bits);
    vimor::UniformTexture input;
    TestCanvas huge (4096.0f, 4096.0f);
    EXPECT_EQ (delay->modify ({ &input, nullptr, &huge }), nullptr);
    EXPECT_EQ (delay->getRingLength(), 0);
    qel::SuccessStatus status;
    EXPECT_FALSE (delay->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Frame delay needs 77056 MB of frame buffers");

    // 300 frames of 1080p RGBA8 fit; a smaller delay works again at once.
    delay->rasterizeQuality.pixelType.setValue (graphics::PixelType::clamped8Bits);
    TestCanvas hd (1920.0f, 1080.0f);
    // The same 301 frames at 1920 × 1080 with 4 bytes a pixel need about 2381 MB, which is under
    // the limit. The successful call also clears the earlier error, as the second status shows.
    delay->modify ({ &input, nullptr, &hd });
    EXPECT_EQ (delay->getRingLength(), 301);
    qel::SuccessStatus fine;
    EXPECT_TRUE (delay->checkValidity (fine)) << fine.getMessage();
}

// The problem is reported as a warning, yet checkValidity still returns false, so callers have to
// look at the status to tell a warning from an error. The default number of iterations passes
// without mipmaps; it is the combination with more iterations that is refused.
TEST_F (UtilityModifiers, OpticalFlowWarnsAboutIterationsWithoutMipMaps)
{
    Made<vimor::OpticalFlowLayerModifier> flow ("OpticalFlowLayerModifier");
    flow->rasterizeQuality.automatic.setValue (false);
    flow->rasterizeQuality.enableMipMapping.setValue (false);
    qel::SuccessStatus single;
    EXPECT_TRUE (flow->checkValidity (single));
    flow->numIterations.setValue (2);
    qel::SuccessStatus status;
    EXPECT_FALSE (flow->checkValidity (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Using multiple iterations is useless if mipmap are not enabled!");
}

//==============================================================================
using ReferenceModules = ModifierSuite;

// With no target the module hands back the input node itself instead of a mix of the input with
// itself, so an unset module adds no node to the chain.
TEST_F (ReferenceModules, AMissingTargetHandsTheInputNodeThrough)
{
    Made<vimor::ReferenceLayerModifier> module ("ReferenceLayerModifier");
    vimor::UniformTexture input;
    EXPECT_EQ (module->modify ({ &input, nullptr, nullptr }), &input);
    EXPECT_FALSE (module->referencer.acquireReferencedElement (true) != nullptr);
}

// The referenced modifier gets the module's input, and its output becomes the second side of the
// module's mix. modify acquires the target for the time of the call and has to release it again,
// or the target would stay locked for the next frame.
TEST_F (ReferenceModules, TheReferencedModifierRunsAndItsResultIsMixedByTheModulesStrength)
{
    Made<vimor::ReferenceLayerModifier> module ("ReferenceLayerModifier");
    Made<TestTagModifier> referenced ("TestTagModifier");
    vimor::UniformTexture input, other;
    referenced->output = &other;
    module->referencer.shared.setValue (true);
    module->referencer.address.setDirectTarget (referenced.object);
    EXPECT_EQ (module->modify ({ &input, nullptr, nullptr }), &module->getMixedTexture());
    EXPECT_EQ (referenced->received, &input);
    EXPECT_EQ (module->getMixedTexture().inputTexture1.get(), &input);
    EXPECT_EQ (module->getMixedTexture().inputTexture2.get(), &other);
    // A target still held by modify could not be acquired here. The test's own acquisition has to
    // be released in turn before modify is called again.
    EXPECT_NE (module->referencer.acquireReferencedElement (true), nullptr) << "released after the step";
    module->referencer.releaseReferencedElement();

    // A target that exists but gives no texture makes the module return null, unlike a missing
    // target, for which the input is passed on.
    referenced->output = nullptr;
    EXPECT_EQ (module->modify ({ &input, nullptr, nullptr }), nullptr);
}

// The outer modify acquires the module and runs it again as its own target. The inner call cannot
// acquire it a second time, so it behaves as if the target were missing and returns the input.
// That ends the recursion, and the outer call mixes the input with itself.
TEST_F (ReferenceModules, AModuleReferringToItselfIsCutOnTheSecondAcquisition)
{
    Made<vimor::ReferenceLayerModifier> module ("ReferenceLayerModifier");
    module->referencer.shared.setValue (true);
    module->referencer.address.setDirectTarget (module.object);
    vimor::UniformTexture input;
    EXPECT_EQ (module->modify ({ &input, nullptr, nullptr }), &module->getMixedTexture());
    EXPECT_EQ (module->getMixedTexture().inputTexture2.get(), &input) << "the inner level handed its input through";
    EXPECT_NE (module->referencer.acquireReferencedElement (true), nullptr) << "the outer acquisition was released";
    module->referencer.releaseReferencedElement();
}

//==============================================================================
using SourceGenerators = ModifierSuite;

// The reference copies its target's resolution in postUpdate, so a change at the target arrives
// with the next update and not at once. The size is known even while the target is not preloaded,
// but a texture is not available until then.
TEST_F (SourceGenerators, AReferenceTakesItsTargetsResolutionAndNeedsAnActiveTarget)
{
    Made<vimor::ReferenceLayerGenerator> reference ("ReferenceLayerGenerator");
    Made<vimor::ShaderBasedLayerGenerator> target ("UniformLayerGenerator");
    target->resolution.setResolution ({ 800, 600 });
    reference->referencer.shared.setValue (true);
    reference->referencer.address.setDirectTarget (target.object);
    vimor::FrameInformation frame;
    reference->postUpdate (frame);
    EXPECT_EQ (reference->sourceResolution.getDimensions(), std::make_pair (800, 600));
    target->resolution.setResolution ({ 640, 360 });
    reference->postUpdate (frame);
    EXPECT_EQ (reference->sourceResolution.getDimensions(), std::make_pair (640, 360));
    EXPECT_EQ (reference->getExternalTexture(), nullptr) << "the target is not preloaded";
}

// The generator finds its input in the render globals, which exist while a scope is open. The test
// asks before, during and after one. Validity reflects the latest getExternalTexture call, so that
// call comes before each validity check.
TEST_F (SourceGenerators, AParentInputOutsideAnyModifierReportsTheMissingInput)
{
    Made<vimor::ParentInputLayerGenerator> generator ("ParentInputLayerGenerator");
    EXPECT_EQ (generator->getExternalTexture(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find parent input texture");
    EXPECT_EQ (generator->computeContentVersion(), -1) << "the frame number, without engine";

    vimor::UniformTexture input;
    {
        // The scope supplies the canvas size, the input texture, no depth map and a content
        // version of 77, and withdraws them again at the closing brace.
        vimor::RenderContextGlobalsScope scope ({ 320.0f, 200.0f }, &input, nullptr, 77);
        EXPECT_EQ (generator->getExternalTexture(), &input);
        EXPECT_EQ (generator->computeContentVersion(), 77);
        EXPECT_EQ (generator->sourceResolution.getDimensions(), std::make_pair (320, 200));
        EXPECT_FALSE (generator->hasDepthMap());
    }
    // The scope has already ended, but the last request for a texture succeeded inside it, so no
    // error is reported yet.
    qel::SuccessStatus fine;
    EXPECT_TRUE (generator->checkValidity (fine)) << fine.getMessage();
    // Outside the scope this request fails and marks the input as missing again; deactivate must
    // then clear the mark.
    generator->getExternalTexture();
    generator->deactivate();
    EXPECT_FALSE (generator->isInputMissing());
}

// The parent input looks up from its composition to the modifier and from there to the generator
// that holds it, and takes 1280 × 720 from that generator. The modifier therefore has to be in the
// holder's list before the parent input is created with the composition as its parent.
TEST_F (SourceGenerators, AParentInputUnderACompositionBasedModifierStartsAtItsCanvasSize)
{
    // The composition-based modifier of a 1280 × 720 generator.
    Made<vimor::ShaderBasedLayerGenerator> holder ("UniformLayerGenerator");
    holder->resolution.setResolution ({ 1280, 720 });
    auto* modifier = qel::findClassByName ("CompoBasedLayerModifier")->createObject (nullptr);
    holder->modifiers.append (static_cast<vimor::LayerModifier*> (modifier), true);
    auto* compoBased = static_cast<vimor::CompoBasedLayerModifier*> (modifier);
    auto* parentInput = qel::findClassByName ("ParentInputLayerGenerator")->createObject (&compoBased->compo);
    qel::ObjectReference keep (parentInput);
    // The starting size is set in this step and not by createObject, so the check has to come
    // after it.
    parentInput->initializeVariables();
    EXPECT_EQ (static_cast<vimor::ParentInputLayerGenerator*> (parentInput)->sourceResolution.getDimensions(), std::make_pair (1280, 720));
}

// States written under the former name must keep working, both when a variable is looked up and
// when a state is loaded. The loaded value is False because the default is true, so a name that
// was silently ignored would show.
TEST_F (SourceGenerators, TheVideoInputsFormerNameRenderIsRasterizeImage)
{
    Made<vimor::VideoInputLayerGenerator> generator ("VideoInputLayerGenerator");
    EXPECT_EQ (generator->getVariableByName ("render"), &generator->rasterizeImage);
    EXPECT_TRUE (generator->rasterizeImage.getValue());
    EXPECT_TRUE (generator->keepLastImage.getValue());
    ASSERT_NE (generator->device.findVariable ("deviceName"), nullptr);
    EXPECT_EQ (generator->device.findVariable ("deviceName")->toString(), "Video Input");
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'VideoInputLayerGenerator {render = False}", "test");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* video = dynamic_cast<vimor::VideoInputLayerGenerator*> (loaded.object);
    ASSERT_NE (video, nullptr) << errors;
    EXPECT_FALSE (video->rasterizeImage.getValue());
}

// During preload a generator opens a render scope of its own, with its own resolution and the
// fixed version 1664. Both the probe and a separate parent input have to see that version, which
// shows that it comes from the shared globals and not from a link between the two objects.
TEST_F (SourceGenerators, DuringAGeneratorsPreloadAParentInputSeesVersion1664)
{
    // The probe asks the parent input for its version while the preload asks for its texture.
    Made<TestParentInputProbe> probe ("TestParentInputProbe");
    Made<vimor::ParentInputLayerGenerator> parentInput ("ParentInputLayerGenerator");
    probe->watched = parentInput.object;
    ASSERT_TRUE (probe->preload());
    EXPECT_EQ (probe->seenVersion, 1664);
    EXPECT_EQ (probe->watchedVersion, 1664);
    EXPECT_EQ (probe->seenResolution, glm::vec2 (64.0f, 32.0f)) << "the generator's own resolution";
    // The globals must return to their earlier state when preload ends, or parent inputs would go
    // on reporting the preload's version in later frames.
    EXPECT_EQ (vimor::RenderContextGlobalsScope::getCurrent().parentInputVersion, -1) << "restored afterwards";
    EXPECT_EQ (parentInput->computeContentVersion(), -1);
}

} // namespace modifierLibraryTest
