// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Chains without a GL context: class-to-struct bindings, signatures, shader and instance keys,
// their error texts, and the hashing primitives the keys are made of.
#include "ShaderProgramTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderChainVisitor.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderKeyHashing.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"

#include <map>
#include <set>

using namespace shaderProgramTestLibrary;

namespace shaderChainVisitorTest
{
// Turns small object trees into shader signatures, shader keys and instance keys without a GL
// context, and compares the results before and after an edit. The fixture fills a source library
// from the test classes' own source text. The two helpers then walk a stage object over that
// library and one shared bindings map, so a binding made by the first walk of a test is there for
// its later walks. Failures show as a null signature, a null binding or a false return, with the
// reason appended to the shared message text. The hashing tests at the end need no fixture.
class ShaderChainVisitorTest : public ::testing::Test
{
protected:
    // Has to run before SetUp, which looks the test classes up by name and uses the result without
    // a null check.
    static void SetUpTestSuite() { ensureLibrary(); }

    // The file name is the class name plus .kglsl, the name that findBinding also gives in its
    // error for a class whose file is missing. A class left out of the list, such as TestPicks,
    // has no file until a test adds one.
    void SetUp() override
    {
        // The common file is chosen by name further down, so its source has to be in the library
        // first.
        library.addSource ("Common.kglsl", commonSource);
        for (const char* name : { "TestPassThrough", "TestRed", "TestBlue", "TestFill", "TestNode", "TestLayer", "TestLayers", "TestPowered", "TestFixed", "TestTintMode", "TestTinted", "TestPoweredInPlace", "TestGeometryStage" })
            library.addSource (std::string (name) + ".kglsl", qel::findClassByName (name)->getString ("shaderSourceCode", {}).toStdString());
        // A fatal failure here keeps googletest from running the test body, so no test works on a
        // library without its common declarations.
        ASSERT_TRUE (library.setCommonFile ("Common.kglsl")) << messages;
        // Some tests compare the whole text and not just a part of it, so nothing logged during
        // the setup may be left in it.
        messages.clear();
    }

    // Returns null when some object of the chain gives no signature; the texts in messages then
    // tell which one. The caller owns the result.
    std::unique_ptr<kglsl::ShaderSignature> signatureOf (qel::Object& stage) { return graphics::createSignature (nullptr, library, bindings, stage, false, nullptr); }
    // Computes the key anew from the present state of the tree, so two calls around an edit tell
    // whether the edit is part of the key.
    std::uint64_t shaderKeyOf (qel::Object& stage) { return graphics::computeShaderKey (nullptr, library, bindings, stage); }

    // The order of these members matters: the context writes to the address of messages and the
    // library is constructed with the context, so each must be constructed before its user and
    // destroyed after it.
    juce::String messages;
    qel::ToStringExecutionContext context { &messages };
    kglsl::SourceLibrary library { context };
    // Holds the bindings by class. It starts empty in each test, because googletest constructs a
    // new fixture object for each one.
    graphics::ShaderStructBindings bindings;
};

// The signature names the class of the object bound to the pointer, not the declared type of the
// member, and writes the boolean as text. The brightness of the fill does not appear, as it is
// sent as a uniform.
TEST_F (ShaderChainVisitorTest, SignaturesFollowTheBoundObjectsAndInlineChoices)
{
    TestFill fill;
    // The pointer takes over the new object; the second argument false sets it without
    // notification.
    fill.source.set (new TestBlue(), false);
    fill.inverted.setValue (true, false);
    auto signature = signatureOf (fill);
    ASSERT_NE (signature, nullptr) << messages;
    EXPECT_EQ (signature->toString(), "TestFill<source = TestBlue, inverted = true>");
}

// The mode is a member held by value, not through a pointer, yet it gets a nested entry of its own
// in the signature.
TEST_F (ShaderChainVisitorTest, APlainStructMemberIsANodeWhoseChoicesAreInlinedAndWhoseKeyFollowsThem)
{
    TestTinted tinted;
    auto signature = signatureOf (tinted);
    ASSERT_NE (signature, nullptr) << messages;
    // The editable number stays a uniform; the choice is inlined.
    EXPECT_EQ (signature->toString(), "TestTinted<mode = TestTintMode<inverted = false>>");
    // The edit of the amount must leave this key alone, as a uniform's value is not part of the
    // code; the flipped choice must change it.
    const auto before = shaderKeyOf (tinted);
    tinted.mode.amount.setValue (0.25, false);
    EXPECT_EQ (shaderKeyOf (tinted), before);
    tinted.mode.inverted.setValue (true, false);
    EXPECT_NE (shaderKeyOf (tinted), before);
    EXPECT_EQ (signatureOf (tinted)->toString(), "TestTinted<mode = TestTintMode<inverted = true>>");
}

// A literal is written with nine decimals, so the amount of 0.5 reads 0.500000000. Once something
// points at the number, the literal is gone and the same object reads as plain TestFixed.
TEST_F (ShaderChainVisitorTest, ANumberTheUserCannotEditIsInlinedUnlessDynamicOrWatched)
{
    TestFill fill;
    // The raw pointer stays usable after the fill has taken the object over, and is needed below
    // to reach the amount.
    auto* fixed = new TestFixed();
    fill.source.set (fixed, false);
    auto signature = signatureOf (fill);
    ASSERT_NE (signature, nullptr) << messages;
    EXPECT_EQ (signature->toString(), "TestFill<source = TestFixed<amount = 0.500000000>, inverted = false>");

    qel::WeakPointer<qel::Object> watcher;
    // The weak pointer aims at the number itself, not at the object that holds it. No value
    // changes here, so the new signature comes from the watching alone.
    watcher.set (&fixed->amount, false);
    signature = signatureOf (fill);
    ASSERT_NE (signature, nullptr) << messages;
    EXPECT_EQ (signature->toString(), "TestFill<source = TestFixed, inverted = false>");
    watcher.set (nullptr, false);
}

// Follows one number through zero, 0.25, -0.75 and zero again. Just two keys may appear: one for
// the literal zero, and one shared by the other values and by a watched zero.
TEST_F (ShaderChainVisitorTest, ANumberDeclaredInlinedAtZeroIsInlinedUntilItLeavesZeroUnlessWatchedOrInAPlainStruct)
{
    // The layer's amount is declared inlined at zero; the fill's brightness is not.
    TestFill fill;
    auto* layer = new TestLayer();
    fill.source.set (layer, false);
    layer->amount.setValue (0.0, false);
    // Both numbers are zero now, but the signature below shows the layer's amount alone, which
    // proves that the declaration decides and not the value.
    fill.brightness.setValue (0.0, false);
    EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestLayer<amount = 0.000000000>, inverted = false>");
    const auto atZero = shaderKeyOf (fill);

    // Away from zero it is a uniform: one key for every other value.
    layer->amount.setValue (0.25, false);
    const auto awayFromZero = shaderKeyOf (fill);
    EXPECT_NE (awayFromZero, atZero);
    layer->amount.setValue (-0.75, false);
    // A key that followed the value would make another program at each step of an animated amount.
    EXPECT_EQ (shaderKeyOf (fill), awayFromZero);
    EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestLayer, inverted = false>");

    // Something watching it may move it at any frame: it stays a uniform at zero too.
    layer->amount.setValue (0.0, false);
    qel::WeakPointer<qel::Object> watcher;
    watcher.set (&layer->amount, false);
    EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestLayer, inverted = false>");
    EXPECT_EQ (shaderKeyOf (fill), awayFromZero);
    watcher.set (nullptr, false);
    // With the watcher gone the first key must come back exactly: the key depends on the state of
    // the tree, not on how it got there.
    EXPECT_EQ (shaderKeyOf (fill), atZero);

    // The owner of a plain struct member reads its fields by name: they stay.
    TestTinted tinted;
    tinted.mode.amount.setValue (0.0, false);
    // The amount is zero and unwatched here, and still there is no literal for it in the
    // signature.
    EXPECT_EQ (signatureOf (tinted)->toString(), "TestTinted<mode = TestTintMode<inverted = false>>");
}

// Differs from the plain struct member in TestTinted, whose number stays a uniform although it is
// held in place as well.
TEST_F (ShaderChainVisitorTest, AnObjectHeldInPlaceUnderAnInterfaceInlinesTheNumbersItsOwnerCannotRead)
{
    // The owner sees the colour-source interface only: the exponent is the held object's own.
    TestPoweredInPlace held;
    auto signature = signatureOf (held);
    ASSERT_NE (signature, nullptr) << messages;
    EXPECT_EQ (signature->toString(), "TestPoweredInPlace<source = TestPowered<exponent = 2.000000000>>");
    const auto atValue = shaderKeyOf (held);
    held.source.exponent.setValue (3.0, false);
    // At 3 the exponent has left its declared value of 2 and becomes a uniform, so it disappears
    // from the signature.
    EXPECT_EQ (signatureOf (held)->toString(), "TestPoweredInPlace<source = TestPowered>");
    EXPECT_NE (shaderKeyOf (held), atValue);
    held.source.exponent.setValue (2.0, false);
    EXPECT_EQ (shaderKeyOf (held), atValue);
}

// The exponent starts at 2, as the first signature shows before anything sets it.
TEST_F (ShaderChainVisitorTest, ANumberDeclaredInlinedAtAValueIsInlinedAtThatValueOnly)
{
    TestFill fill;
    auto* powered = new TestPowered();
    fill.source.set (powered, false);
    EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestPowered<exponent = 2.000000000>, inverted = false>");
    const auto atValue = shaderKeyOf (fill);

    // Zero is no special case here; every other value is the uniform of one other program.
    for (double other : { 0.0, 3.0, -2.0 })
    {
        powered->exponent.setValue (other, false);
        EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestPowered, inverted = false>") << other;
        EXPECT_NE (shaderKeyOf (fill), atValue) << other;
    }
    // The loop has left the exponent at -2, so this is the key of -2. The value 0.5 set next has
    // to give the same one.
    const auto away = shaderKeyOf (fill);
    powered->exponent.setValue (0.5, false);
    EXPECT_EQ (shaderKeyOf (fill), away);
    powered->exponent.setValue (2.0, false);
    // Back at 2, the literal's program is found again under its first key.
    EXPECT_EQ (shaderKeyOf (fill), atValue);
}

// Four fixed numbers of the same class and value, which differ just in who owns their object: two
// belong to TestStandardResources and two to TestFixedOwner.
TEST_F (ShaderChainVisitorTest, AFixedNumberOwnedByTheStandardResourcesIsNotInlined)
{
    // The owner of the value's object counts, or the one above it (a pointer's owner); only by the
    // class's own name.
    TestStandardResources standard;
    TestFixedOwner other;
    auto* pointedByStandard = new TestFixed();
    auto* pointedByOther = new TestFixed();
    standard.inner.set (pointedByStandard, false);
    other.inner.set (pointedByOther, false);

    const struct
    {
        const char* name;
        // A reference and not a copy, because a copy would have lost the owner that decides the
        // result. It also stays non-const in the const table, as signatureOf requires.
        TestFixed& stage;
        const char* expected;
    } cases[] = {
        { "member of the standard resources", standard.fixed, "TestFixed" },
        { "pointed to by the standard resources", *pointedByStandard, "TestFixed" },
        { "member of another owner", other.fixed, "TestFixed<amount = 0.500000000>" },
        { "pointed to by another owner", *pointedByOther, "TestFixed<amount = 0.500000000>" },
    };
    for (const auto& c : cases)
    {
        auto signature = signatureOf (c.stage);
        ASSERT_NE (signature, nullptr) << c.name << messages;
        EXPECT_EQ (signature->toString(), c.expected) << c.name;
    }
}

// A walk may skip a member just when neither its value nor a watcher can ever turn it into a
// literal. The first half checks the stored flag, the second half the keys that result from it.
TEST_F (ShaderChainVisitorTest, WalksPassOnlyTheMembersThatNoValueOrDrawCanInline)
{
    const struct
    {
        const char* className;
        const char* memberName;
        // False does not say that the member is a literal now: brightness has false too, while the
        // signatures in these tests never show it.
        bool neverInlined;
    } cases[] = {
        { "TestFixed", "level", true }, // dynamic
        { "TestFixed", "amount", false },
        { "TestLayer", "amount", false },     // inlined at zero
        { "TestPowered", "exponent", false }, // inlined at a value
        { "TestFill", "inverted", false },
        { "TestFill", "brightness", false },
        { "TestFill", "source", false },
    };
    for (const auto& c : cases)
    {
        // The binding is made from the class alone, no object is needed. The flag therefore has to
        // hold for all objects of the class.
        auto* binding = graphics::findBinding (*qel::findClassByName (c.className), library, bindings);
        ASSERT_NE (binding, nullptr) << c.className << messages;
        // Points into the binding's own member list, which stays as it is while this loop body
        // runs.
        const graphics::ShaderStructMember* found = nullptr;
        // A bound member stores its index in the struct declaration and not its name, so the name
        // is read back from the declaration to find it.
        for (const auto& member : binding->members)
            if (binding->structDeclaration->getVariableName ((int) member.memberIndex) == std::string (c.memberName))
                found = &member;
        ASSERT_NE (found, nullptr) << c.className << "::" << c.memberName;
        EXPECT_EQ (found->neverInlined, c.neverInlined) << c.className << "::" << c.memberName;
    }

    // The inlined number still enters the key at every value; the dynamic one at none.
    TestFill fill;
    auto* fixed = new TestFixed();
    fill.source.set (fixed, false);
    const auto before = shaderKeyOf (fill);
    fixed->level.setValue (0.0, false);
    // The dynamic level is now zero, and the key has not moved.
    EXPECT_EQ (shaderKeyOf (fill), before);
    fixed->amount.setValue (0.25, false);
    // The amount went from 0.5 to 0.25 and is a literal at both values, so each value has its own
    // code and its own key.
    EXPECT_NE (shaderKeyOf (fill), before);
    EXPECT_EQ (signatureOf (fill)->toString(), "TestFill<source = TestFixed<amount = 0.250000000>, inverted = false>");
}

// Two classes share one struct declaration here, but the binding is stored under the class that
// was asked for, not under the base that carries the source.
TEST_F (ShaderChainVisitorTest, ADerivedClassWithoutItsOwnSourceUsesItsBasesStructInABindingOfItsOwn)
{
    auto* binding = graphics::findBinding (*qel::findClassByName ("TestDarkRed"), library, bindings);
    ASSERT_NE (binding, nullptr) << messages;
    EXPECT_EQ (binding->structDeclaration->name, "TestRed");
    // The search for the source climbs from the derived class to the nearest class that has one.
    EXPECT_EQ (graphics::findShaderSourceClass (*qel::findClassByName ("TestDarkRed")), qel::findClassByName ("TestRed"));
    EXPECT_EQ (bindings.count (qel::findClassByName ("TestDarkRed")), 1u);
}

// The word precision is reserved in GLSL, so the struct cannot use it as a member name and has an
// underscore added. The binding must still lead to the property without the underscore.
TEST_F (ShaderChainVisitorTest, TheStructMemberPrecisionUnderscoreBindsThePropertyPrecision)
{
    auto* cls = qel::findClassByName ("TestNode");
    auto* binding = graphics::findBinding (*cls, library, bindings);
    ASSERT_NE (binding, nullptr) << messages;
    // The members come in the order of the struct: first the weak pointer, then the number. The
    // size is asserted fatally because both are indexed below.
    ASSERT_EQ (binding->members.size(), 2u);
    EXPECT_EQ (binding->members[0].kind, graphics::ShaderStructMember::weakPointer);
    EXPECT_EQ (binding->members[1].variableIndex, cls->findVariableIndex ("precision"));
    EXPECT_EQ (binding->members[1].kind, graphics::ShaderStructMember::inlinable);
    EXPECT_EQ (binding->members[1].mode, graphics::ShaderStructMember::number);
}

// Each failure leaves two texts: the cause, and the member through which the failing object was
// reached.
TEST_F (ShaderChainVisitorTest, ChainErrorsAreReportedWithTheirTexts)
{
    // Declared outside the table because the node points to it weakly; it has to outlive the walk.
    TestNoSource noSource;
    struct Case
    {
        const char* name;
        std::function<void (TestNode&)> build;
        // Parts that must all be found in the log. The cyclic text is cut off after its opening
        // bracket, as the part behind it is not compared.
        juce::StringArray expected;
    };
    const Case cases[] = {
        { "no source", [&] (TestNode& node) { node.next.set (&noSource, false); }, { "Class without shader source: TestNoSource", "No subSignature TestNode::next" } },
        { "cycle", [] (TestNode& node) { node.next.set (&node, false); }, { "Cyclic shader signature (with ", "No subSignature TestNode::next" } },
    };

    for (const auto& c : cases)
    {
        messages.clear();
        TestNode node;
        c.build (node);
        EXPECT_EQ (signatureOf (node), nullptr) << c.name;
        for (const auto& text : c.expected)
            EXPECT_TRUE (messages.contains (text)) << c.name << ": " << text << "\n"
                                                   << messages;
        // A walk that ends early must take its mark off the object again, as the object lives on
        // and may be walked once more.
        EXPECT_EQ (node.getFlags() & graphics::ShaderChainVisitor::inWalkFlag, 0u) << c.name;
        // Empties the link before the node is destroyed; in the cycle case the target is the node
        // itself.
        node.next.set (nullptr, false);
    }
}

// A failed binding is remembered together with its error text. The first request returns null
// without that text in the log, the second returns null and writes it.
TEST_F (ShaderChainVisitorTest, FailedBindingsReportTheirStoredTextFromTheSecondRequestOn)
{
    // TestBroken's file is not in the library; TestPicks's file declares another struct.
    library.addSource ("TestPicks.kglsl", "struct TestElsewhere { float x; };\n");
    // The two cases fail at different points: the first class has no file to parse, while the
    // second has a file that parses but does not declare the struct looked for.
    const struct
    {
        const char* className;
        const char* expected;
    } cases[] = {
        { "TestBroken", "Cannot create chain: could not parse file TestBroken.kglsl" },
        { "TestPicks", "Could not find kglsl struct TestPicks" },
    };

    for (const auto& c : cases)
    {
        auto* cls = qel::findClassByName (c.className);
        // Cleared once per case and not between the two requests, so a text found after the second
        // but not after the first was written by the second.
        messages.clear();
        EXPECT_EQ (graphics::findBinding (*cls, library, bindings), nullptr) << c.className;
        EXPECT_FALSE (messages.contains (c.expected)) << c.className << "\n"
                                                      << messages;
        EXPECT_EQ (graphics::findBinding (*cls, library, bindings), nullptr) << c.className;
        EXPECT_TRUE (messages.contains (c.expected)) << c.className << "\n"
                                                     << messages;
    }
}

// The missing class is a warning and no error: the binding is made all the same.
TEST_F (ShaderChainVisitorTest, ABaseStructWithoutAClassCarryingSourceIsWarnedAbout)
{
    // TestRed implements ColorSource, which only the common file declares.
    ASSERT_NE (graphics::findBinding (*qel::findClassByName ("TestRed"), library, bindings), nullptr) << messages;
    EXPECT_TRUE (messages.contains ("Base struct of TestRed has no qel class associated !")) << messages;
}

// Covers the three ways to hold an object: a selection, an object vector and a single pointer. The
// first two name the position, counted from zero.
TEST_F (ShaderChainVisitorTest, ElementsWithoutSignatureAreNamedByTheirPlace)
{
    // The fixture does not add this class. Without its source the walk would already fail at the
    // binding and never reach the elements.
    library.addSource ("TestPicks.kglsl", qel::findClassByName ("TestPicks")->getString ("shaderSourceCode", {}).toStdString());

    TestNoSource noSource;
    TestRed red;
    TestPicks picks;
    // The element without source stands second, so the index 1 in the text cannot be a default
    // value.
    picks.picks.set ({ &red, &noSource }, false);
    EXPECT_EQ (signatureOf (picks), nullptr);
    EXPECT_TRUE (messages.contains ("No subSignature in Selection[1] TestPicks::picks")) << messages;
    picks.picks.set ({}, false);

    messages.clear();
    TestLayers layers;
    layers.layers.append (new TestNoSource(), false);
    EXPECT_EQ (signatureOf (layers), nullptr);
    EXPECT_TRUE (messages.contains ("no subSignature in ObjectVector[0] TestLayers::layers")) << messages;

    messages.clear();
    TestFill fill;
    // This source is set to an object and ends in the null pointer text, not in the text about a
    // class without source.
    fill.source.set (new TestConvertible(), false);
    EXPECT_EQ (signatureOf (fill), nullptr);
    EXPECT_TRUE (messages.contains ("Null pointer TestFill::source")) << messages;
}

// The base interface is reached through the struct that implements it; its text has to count in
// the key although no object of the chain has that class itself.
TEST_F (ShaderChainVisitorTest, AnEditOfABaseInterfacesSourceChangesTheKey)
{
    // Builds a new library and new bindings on each call. A binding kept from the earlier call
    // could hide the edited source.
    auto keyWithBaseSource = [] (const std::string& baseSource) {
        juce::String log;
        qel::ToStringExecutionContext logContext { &log };
        kglsl::SourceLibrary sources { logContext };
        sources.addSource ("Common.kglsl", commonSource);
        sources.addSource ("TestShade.kglsl", baseSource);
        sources.addSource ("TestShaded.kglsl", qel::findClassByName ("TestShaded")->getString ("shaderSourceCode", {}).toStdString());
        EXPECT_TRUE (sources.setCommonFile ("Common.kglsl")) << log;
        graphics::ShaderStructBindings freshBindings;
        TestShaded shaded;
        const auto key = graphics::computeShaderKey (nullptr, sources, freshBindings, shaded);
        // Here the base interface has a class with source of its own, so the warning given for
        // ColorSource must not appear.
        EXPECT_FALSE (log.contains ("Base struct")) << log;
        return key;
    };

    const auto before = keyWithBaseSource (TestShade::source);
    // Equal texts in separate libraries give equal keys, so the difference checked next comes from
    // the edit and not from the new library.
    EXPECT_EQ (keyWithBaseSource (TestShade::source), before);
    EXPECT_NE (keyWithBaseSource ("// edited\ninterface TestShade { vec4 shade (vec2 uv); };\n"), before);
}

// The signature walk reports the same cycle with a text. This walk just returns false, and the
// caller has to act on that.
TEST_F (ShaderChainVisitorTest, ACycleEndsTheInstanceWalkSilently)
{
    TestNode node;
    node.next.set (&node, false);
    std::uint64_t seed = 0;
    EXPECT_FALSE (graphics::combineInstanceKey (nullptr, library, bindings, node, seed));
    EXPECT_FALSE (messages.contains ("Cyclic")) << messages;
}

// The signature leaves an inactive element out, but the key still counts it: three elements with
// one inactive must not share a key with two active ones.
TEST_F (ShaderChainVisitorTest, AnInactiveVectorElementContributesOnlyToTheCount)
{
    auto makeLayers = [] (TestLayers& layers, qel::Object* inactive) {
        // The list puts the given element between two active layers. The casts are needed because
        // all items of a braced list must have one type.
        for (auto* element : { (qel::Object*) new TestLayer(), inactive, (qel::Object*) new TestLayer() })
            layers.layers.append (element, false);
    };

    TestLayers withInactiveLayer, withRequestedLayer, twoLayers;
    auto* inactive = new TestLayer();
    inactive->activation.setValue (qel::ActivationState::inactive);
    makeLayers (withInactiveLayer, inactive);
    twoLayers.layers.append (new TestLayer(), false);
    twoLayers.layers.append (new TestLayer(), false);

    // An element only requesting activation is skipped like an inactive one.
    auto* requested = new TestLayer();
    requested->activation.setValue (qel::ActivationState::activationRequested);
    makeLayers (withRequestedLayer, requested);

    auto signature = signatureOf (withInactiveLayer);
    ASSERT_NE (signature, nullptr) << messages;
    // The layers' amounts are at zero, declared inlined there.
    EXPECT_EQ (signature->toString(), "TestLayers<layers = [TestLayer<amount = 0.000000000>, TestLayer<amount = 0.000000000>]>");
    // The middle elements differ in their activation state, inactive and requested, and the keys
    // are equal; the state itself is therefore not hashed.
    EXPECT_EQ (shaderKeyOf (withInactiveLayer), shaderKeyOf (withRequestedLayer));
    EXPECT_NE (shaderKeyOf (withInactiveLayer), shaderKeyOf (twoLayers));
    // TestLayer implements ColorSource, which has no class of its own: that warning, and no other.
    EXPECT_EQ (messages.trim(), "Warning: Base struct of TestLayer has no qel class associated !") << messages;
}

// The shader key describes the code and ignores which objects are used. The instance key also
// depends on the objects, because their values have to be sent separately.
TEST_F (ShaderChainVisitorTest, EqualTreesShareTheShaderKeyAndDifferInTheInstanceKey)
{
    TestFill first, second;
    first.source.set (new TestRed(), false);
    second.source.set (new TestRed(), false);
    EXPECT_EQ (shaderKeyOf (first), shaderKeyOf (second));

    // Both seeds start at the same value, so the difference between the results comes from the
    // objects.
    std::uint64_t a = 0, b = 0;
    EXPECT_TRUE (graphics::combineInstanceKey (nullptr, library, bindings, first, a));
    EXPECT_TRUE (graphics::combineInstanceKey (nullptr, library, bindings, second, b));
    EXPECT_NE (a, b);

    second.source.set (new TestBlue(), false);
    EXPECT_NE (shaderKeyOf (first), shaderKeyOf (second));
    EXPECT_TRUE (graphics::describeInstanceKey (nullptr, library, bindings, first).startsWith ("Pointer(TestFill "));
}

// The order of the classes is what matters: a class comes back after another one, the class
// without source comes twice in a row, and a good class follows it.
TEST_F (ShaderChainVisitorTest, AMemberReachingAnotherClassKeysAndReportsAsAFreshWalkWould)
{
    // One member reaches objects of changing classes; the walk over kept bindings answers as one
    // over bindings made afresh, and a class without source is reported at every walk.
    TestFill fill;
    // Functions and not objects, so that each round hands a new object to the pointer, which takes
    // it over.
    const std::function<qel::Object*()> sources[] = { [] { return new TestRed(); }, [] { return new TestBlue(); }, [] { return new TestRed(); },
                                                      [] { return new TestNoSource(); }, [] { return new TestNoSource(); }, [] { return new TestRed(); } };
    for (size_t i = 0; i < std::size (sources); ++i)
    {
        fill.source.set (sources[i](), false);
        const bool bound = dynamic_cast<TestNoSource*> (fill.source.get()) == nullptr;
        graphics::ShaderStructBindings freshBindings;
        std::uint64_t kept = 0, fresh = 0;
        messages.clear();
        EXPECT_EQ (graphics::combineInstanceKey (nullptr, library, bindings, fill, kept), bound) << i;
        // Checked before the walk over fresh bindings, which writes to the same log and would make
        // this pass by itself.
        EXPECT_EQ (messages.contains ("Class without shader source: TestNoSource"), ! bound) << i << messages;
        EXPECT_EQ (graphics::combineInstanceKey (nullptr, library, freshBindings, fill, fresh), bound) << i;
        // After a failed walk just the return value is compared, as the seed may have been changed
        // part of the way.
        if (bound)
        {
            EXPECT_EQ (kept, fresh) << i;
            EXPECT_EQ (shaderKeyOf (fill), graphics::computeShaderKey (nullptr, library, freshBindings, fill)) << i;
        }
    }
}

// Here the stage object itself changes class, where the test above changes the object behind a
// member.
TEST_F (ShaderChainVisitorTest, AStageObjectOfAnotherClassThanTheLastKeysAndReportsAsAFreshWalkWould)
{
    // The binding of the stage object kept between walks: each walk answers as one over bindings
    // made afresh, a class without source is reported at every walk, and a class seen again
    // after another finds its own binding.
    TestFill fill;
    fill.source.set (new TestBlue(), false);
    TestRed red;
    TestBlue blue;
    TestNoSource none;
    // One place for all rounds, handed to each walk by address; it remembers the binding that the
    // last walk reached.
    graphics::ShaderReachedBinding reached;
    // Holds a repeated class, a change, a repeated failure, and then classes seen before, so that
    // an outdated entry would show as a wrong key.
    qel::Object* const stages[] = { &red, &red, &blue, &none, &none, &fill, &red, &fill };
    for (size_t i = 0; i < std::size (stages); ++i)
    {
        const bool bound = stages[i] != &none;
        graphics::ShaderStructBindings freshBindings;
        std::uint64_t kept = 0, fresh = 0;
        messages.clear();
        EXPECT_EQ (graphics::combineInstanceKey (nullptr, library, bindings, *stages[i], kept, nullptr, &reached), bound) << i;
        EXPECT_EQ (messages.contains ("Class without shader source: TestNoSource"), ! bound) << i << messages;
        EXPECT_EQ (graphics::combineInstanceKey (nullptr, library, freshBindings, *stages[i], fresh), bound) << i;
        if (bound)
        {
            EXPECT_EQ (kept, fresh) << i;
            // After a successful walk the place must name the class just walked, or the next round
            // would start from the wrong one.
            EXPECT_EQ (reached.cls, stages[i]->getClass()) << i;
        }
    }
}

// The classes stay the same in all rounds, so a kept binding is always the right one, and just the
// objects behind it may change the key.
TEST_F (ShaderChainVisitorTest, PlacesReachingOtherObjectsOfTheirClassKeyAsAFreshWalkWould)
{
    // The stage place and a member reach other objects of the same classes in turn: each walk over
    // the kept place and bindings answers as one made afresh, each pair of objects has a key of its
    // own, and a pair met again has its key again.
    TestNode nodes[2];
    TestRed reds[2];
    graphics::ShaderReachedBinding reached;
    std::map<std::pair<int, int>, std::uint64_t> keys;
    // Seven walks over four pairs. From one walk to the next the node, the red or both change, and
    // three of the pairs come a second time.
    const std::pair<int, int> walks[] = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 }, { 1, 1 }, { 0, 1 } };
    for (const auto& [node, red] : walks)
    {
        nodes[node].next.set (&reds[red], false);
        graphics::ShaderStructBindings freshBindings;
        std::uint64_t kept = 0, fresh = 0;
        EXPECT_TRUE (graphics::combineInstanceKey (nullptr, library, bindings, nodes[node], kept, nullptr, &reached));
        EXPECT_TRUE (graphics::combineInstanceKey (nullptr, library, freshBindings, nodes[node], fresh));
        EXPECT_EQ (kept, fresh) << node << red;
        // The first meeting stores the key and so compares it with itself; the second meeting
        // compares the new key with the stored one.
        EXPECT_EQ (keys.try_emplace ({ node, red }, kept).first->second, kept) << node << red;
    }
    ASSERT_EQ (keys.size(), 4u);
    std::set<std::uint64_t> distinct;
    for (const auto& entry : keys)
        distinct.insert (entry.second);
    // The set drops equal keys, so its size is 4 just when no two pairs share one.
    EXPECT_EQ (distinct.size(), keys.size());
}

TEST_F (ShaderChainVisitorTest, AGeometryStagesOutputRoomEntersItsKeysWhateverStagesWereWalkedBefore)
{
    // Walks of vertex stages between those of one geometry stage whose room changes: each room
    // has keys of its own, the same each time it comes back, none for the default room, and
    // the vertex stage's key never moves.
    TestGeometryStage geometry;
    TestPassThrough vertex;
    // Taken before any room is set, as the reference for the default.
    const auto plain = shaderKeyOf (geometry);
    const auto vertexKey = shaderKeyOf (vertex);
    std::map<int, std::pair<std::uint64_t, std::uint64_t>> keys; // room: shader and instance keys
    for (const int room : { 12, 0, 4, 12, 0, 4 })
    {
        // The vertex walk lies between two geometry walks on purpose: a room left over from the
        // walk before would change this key.
        EXPECT_EQ (shaderKeyOf (vertex), vertexKey) << room;
        geometry.setMaximumOutputVertices (room);
        std::uint64_t instance = 0;
        EXPECT_TRUE (graphics::combineInstanceKey (nullptr, library, bindings, geometry, instance));
        // Stores the pair when the room is new and otherwise leaves the old entry alone, which is
        // then compared with newly computed keys.
        const auto [at, added] = keys.try_emplace (room, shaderKeyOf (geometry), instance);
        if (! added)
        {
            EXPECT_EQ (at->second, std::make_pair (shaderKeyOf (geometry), instance)) << room;
        }
    }
    // Setting the room to 0 gives the key of a stage whose room was never set.
    EXPECT_EQ (keys[0].first, plain);
    for (const auto& [a, b] : { std::pair (0, 4), std::pair (0, 12), std::pair (4, 12) })
        EXPECT_TRUE (keys[a].first != keys[b].first && keys[a].second != keys[b].second) << a << " " << b;
}

TEST (ShaderKeyHashing, PrimitivesAgreeWithPublishedVectorsAndTheCombineRule)
{
    // FNV-1a 64 reference values.
    EXPECT_EQ (qel::fnv1a ("", 0), 0xcbf29ce484222325ull);
    EXPECT_EQ (qel::fnv1a ("a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ (qel::fnv1a ("foobar", 6), 0x85944171f73967e8ull);

    // A value hashes as its 8 little-endian bytes; a boolean as one byte; -0.0 as +0.0.
    const std::uint8_t one[8] = { 1, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (graphics::hashKeyValue (1), qel::fnv1a (one, 8));
    EXPECT_EQ (graphics::hashKeyBoolean (true), qel::fnv1a (one, 1));
    // Starts at the second byte of the array, which is 0, and hashes that one byte.
    EXPECT_EQ (graphics::hashKeyBoolean (false), qel::fnv1a (one + 1, 1));
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would give
    // one number two keys.
    EXPECT_EQ (graphics::hashKeyReal (-0.0), graphics::hashKeyReal (0.0));

    // combine worked out by hand: 0 ^ (1 + 0x9e3779b9) = 0x9e3779ba, then
    // 0x9e3779ba ^ (2 + 0x9e3779b9 + (0x9e3779ba << 6) + (0x9e3779ba >> 2)).
    std::uint64_t seed = 0;
    graphics::combineShaderKey (seed, 1);
    EXPECT_EQ (seed, 0x9e3779baull);
    graphics::combineShaderKey (seed, 2);
    // The shifts work on 64 bits: 0x9e3779ba shifted left by 6 is 0x278dde6e80, which does not fit
    // in 32 bits and must not be cut off.
    EXPECT_EQ (seed, 0x9e3779baull ^ (2ull + 0x9e3779b9ull + 0x278dde6e80ull + 0x278dde6eull));

    // The text hash: from 51861664, times 101 plus each signed byte.
    EXPECT_EQ (graphics::hashShaderText ("A"), 51861664ull * 101 + 65);
    // The byte 0xff counts as -1 here; read as unsigned it would add 255 and give another hash.
    EXPECT_EQ (graphics::hashShaderText ("\xff"), 51861664ull * 101 - 1);
}

TEST (ShaderKeyHashing, AValueHashesAsTheGenericByteHashOfItsBytesForEveryBytePosition)
{
    // Keys name the disk cache's files: the written-out hash must give the byte loop's answer for
    // any value, a set byte in every position, the top bit and pointers included.
    std::vector<std::uint64_t> values { 0, ~std::uint64_t (0), 0x8000000000000000ull, 0x0123456789abcdefull,
                                        (std::uint64_t) reinterpret_cast<std::uintptr_t> (&values) };
    // Puts the byte 0xa5 at each of the eight positions, from shift 0 to shift 56, with zeros
    // around it.
    for (int shift = 0; shift < 64; shift += 8)
        values.push_back (0xa5ull << shift);
    for (const auto value : values)
    {
        // The bytes are taken out by shifting, lowest first, so the expected hash does not depend
        // on the byte order of the machine.
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = (std::uint8_t) (value >> (8 * i));
        EXPECT_EQ (graphics::hashKeyValue (value), qel::fnv1a (bytes, 8)) << std::hex << value;
        EXPECT_EQ (graphics::hashKeyCount (value), graphics::hashKeyValue (value)) << std::hex << value;
    }
    // Evaluated by the compiler, so the build breaks if the function can no longer be used in a
    // constant expression.
    static_assert (graphics::hashKeyValue (0) != 0, "usable in constant expressions");
}
} // namespace shaderChainVisitorTest
