// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Fragment modifiers: registration, hosting of colour modifiers and the push and pop of lists.
#include "Layer2dTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"

namespace fragmentModifierTest
{
using FragmentModifierRegistry = layer2dtest::Layer2dTest;
using FragmentModifiers = layer2dtest::Layer2dTest;

/** Records the fragment-modifier stack. */
class StackRenderer : public vimor::DummyGraphicsRenderer
{
public:
    // The stack holds bare pointers and owns nothing. popFragmentModifier must not be called more
    // often than modifiers were pushed, because pop_back on an empty vector is undefined.
    void pushFragmentModifier (vimor::FragmentModifier* modifier) override { stack.push_back (modifier); }
    void popFragmentModifier() override { stack.pop_back(); }
    // Overriding one overload of helper hides the others of the base class, so the
    // using-declaration below brings them back into scope.
    void helper (qel::Object* object) override { helpers.push_back (object); }
    using DummyGraphicsRenderer::helper;
    std::vector<vimor::FragmentModifier*> stack;
    std::vector<qel::Object*> helpers;
};

// Gives null both for an unregistered name and for an object of another type. The callers wrap the
// result in Held, which releases it at the end of the test.
template <class T>
T* create (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? qel::dynamicCast<T> (cls->createObject (nullptr)) : nullptr;
}

TEST_F (FragmentModifierRegistry, ClassesAreRegisteredInOrderAndConcreteOnesInstantiateUnderTheirNames)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Layer/2d")->collectClasses (qel::classOf<qel::Object>(), false, classes);
    juce::StringArray names;
    // An asterisk marks an abstract class, so a single string checks order, names and abstractness
    // together.
    for (auto* cls : classes)
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    // The generated class ColorFragmentModifier(ExposureColorModifier) is not in this list,
    // although it is the base of ExposureFragmentModifier and can be found by its name.
    EXPECT_EQ (names.joinIntoString (" "), "FragmentModifier* AlphaTestFragmentModifier DashedFragmentModifier HomogeneousClipFragmentModifier "
                                           "ColorModifier* ColorFragmentModifier* ExposureColorModifier ExposureFragmentModifier");
    for (auto* cls : classes)
    {
        // The lookup has to lead back to the very same class object, which would fail if another
        // class were registered under an equal name.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        if (cls->isAbstract())
            continue;
        // Abstract classes were skipped above, so a null here is an error. Held releases the
        // instance at the end of each round.
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (FragmentModifierRegistry, ShaderSourcesOriginsAndAttributesAreCarriedByTheClasses)
{
    // ExposureFragmentModifier is missing from these names because it has no source of its own; it
    // carries the source of ColorFragmentModifier, as checked below.
    for (const char* name : { "FragmentModifier", "AlphaTestFragmentModifier", "DashedFragmentModifier", "HomogeneousClipFragmentModifier", "ColorModifier",
                              "ColorFragmentModifier", "ExposureColorModifier" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // The origin is built from the class name, so renaming a class also means renaming its
        // shader file.
        EXPECT_EQ (cls->getState ("shaderSourceCodeOrigin")->getString(), "src/Libraries/VimorSDK/Layer/2d/" + juce::String (name) + ".kglsl");
    }
    EXPECT_EQ (qel::findClassByName ("ExposureFragmentModifier")->getState ("shaderSourceCode"),
               qel::findClassByName ("ColorFragmentModifier")->getState ("shaderSourceCode"));
    EXPECT_FALSE (qel::findClassByName ("AlphaTestFragmentModifier")->getState ("creatableInteractively")->getBoolean());
    EXPECT_FALSE (qel::findClassByName ("HomogeneousClipFragmentModifier")->getState ("creatableInteractively")->getBoolean());
    EXPECT_EQ (qel::findClassByName ("ColorFragmentModifier")->getState ("mainValue")->getString(), "intensity");
    // The fallback passed here is false, so a signature without the attribute fails the check.
    EXPECT_TRUE (qel::findClassByName ("HomogeneousClipFragmentModifier")->findVariableSignature ("inverseWindowMatrix")->getBoolean ("dynamic", false));
}

TEST_F (FragmentModifiers, DefaultsFollowTheDeclarations)
{
    vimortest::Held alpha (create<vimor::AlphaTestFragmentModifier> ("AlphaTestFragmentModifier"));
    // A threshold of 0 discards nothing, so a freshly made alpha test leaves the picture as it is.
    EXPECT_EQ (static_cast<vimor::AlphaTestFragmentModifier*> (alpha.object)->threshold.getValue(), 0.0);
    vimortest::Held dashed (create<vimor::DashedFragmentModifier> ("DashedFragmentModifier"));
    EXPECT_TRUE (static_cast<vimor::DashedFragmentModifier*> (dashed.object)->size.linked.getValue());
    vimortest::Held exposure (create<vimor::ExposureColorModifier> ("ExposureColorModifier"));
    auto& e = *static_cast<vimor::ExposureColorModifier*> (exposure.object);
    EXPECT_EQ (e.exposure.getValue(), 0.0);
    EXPECT_EQ (e.gamma.getRed(), 1.0);
    EXPECT_EQ (e.gamma.getBlue(), 1.0);
}

TEST_F (FragmentModifiers, AGeneratedColourModifierClassHostsItsShaderOnPreload)
{
    // The name in parentheses selects the hosted shader class. The generated class is concrete,
    // although ColorFragmentModifier itself is abstract.
    auto* cls = qel::findClassByName ("ColorFragmentModifier(ExposureColorModifier)");
    ASSERT_NE (cls, nullptr);
    EXPECT_FALSE (cls->isAbstract());
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("ColorFragmentModifier"));
    EXPECT_EQ (cls->getClassAttribute ("shader", nullptr), qel::findClassByName ("ExposureColorModifier"));
    vimortest::Held held (cls->createObject (nullptr));
    auto* modifier = qel::dynamicCast<vimor::ColorFragmentModifier> (held.object);
    ASSERT_NE (modifier, nullptr);
    EXPECT_EQ (modifier->intensity.getValue(), 1.0);
    // With false as argument the call reports the hosted shader without making one, so it gives
    // null until preload has run.
    EXPECT_EQ (modifier->getHostedShader (false), nullptr);
    EXPECT_TRUE (modifier->preload());
    auto* hosted = modifier->getHostedShader (false);
    ASSERT_NE (hosted, nullptr);
    EXPECT_EQ (hosted->getClass(), qel::findClassByName ("ExposureColorModifier"));
    // The hosted shader is reachable in two ways, as a child of the modifier and through its
    // colorModifier slot, and both must lead to the same object.
    EXPECT_EQ (hosted->getParent(), modifier);
    EXPECT_EQ (modifier->colorModifier.get(), hosted);
    EXPECT_TRUE (modifier->preload());
    EXPECT_EQ (modifier->getHostedShader (false), hosted); // hosted once
}

TEST_F (FragmentModifiers, AnExposureFragmentModifierForwardsItsOwnVariablesToTheHostedShader)
{
    auto* cls = qel::findClassByName ("ExposureFragmentModifier");
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("ColorFragmentModifier(ExposureColorModifier)"));
    // Variables are numbered with the inherited ones first. The class adds three of its own, so
    // exposure sits at first and gamma at first + 2, directly after the inherited colorModifier
    // and intensity.
    const int first = cls->getFirstOwnVariable();
    // This is an assertion because the checks below index up to first + 2.
    ASSERT_EQ (cls->getNumVariableSignatures(), first + 3);
    EXPECT_EQ (cls->getVariableSignature (first - 2)->name, "colorModifier");
    EXPECT_EQ (cls->getVariableSignature (first - 1)->name, "intensity");
    EXPECT_EQ (cls->getVariableSignature (first)->name, "exposure");
    EXPECT_EQ (cls->getVariableSignature (first + 2)->name, "gamma");

    vimortest::Held held (cls->createObject (nullptr));
    auto* modifier = qel::dynamicCast<vimor::ColorFragmentModifier> (held.object);
    ASSERT_NE (modifier, nullptr);
    auto* hosted = modifier->getHostedShader (false);
    ASSERT_NE (hosted, nullptr); // made when the defaults were written through the variables
    auto* exposure = modifier->getVariableByName ("exposure");
    // The addresses are equal, so a write through the modifier's exposure lands directly in the
    // hosted shader and no second copy has to be kept in step.
    EXPECT_EQ (exposure, &static_cast<vimor::ExposureColorModifier*> (hosted)->exposure);
    // The intensity belongs to the modifier itself and is not forwarded.
    EXPECT_EQ (modifier->getVariableByName ("intensity"), &modifier->intensity);
    // Preloading must keep the existing shader. A new one would leave the exposure pointer fetched
    // above aimed at the old object.
    modifier->preload();
    EXPECT_EQ (modifier->getHostedShader (false), hosted);
}

TEST_F (FragmentModifiers, OnlyActiveModifiersArePushedAndThePopCountMatches)
{
    vimortest::Held a (create<vimor::AlphaTestFragmentModifier> ("AlphaTestFragmentModifier"));
    vimortest::Held b (create<vimor::DashedFragmentModifier> ("DashedFragmentModifier"));
    vimortest::Held c (create<vimor::HomogeneousClipFragmentModifier> ("HomogeneousClipFragmentModifier"));
    auto* first = static_cast<vimor::FragmentModifier*> (a.object);
    auto* second = static_cast<vimor::FragmentModifier*> (b.object);
    auto* third = static_cast<vimor::FragmentModifier*> (c.object);
    // Neither inactive nor activationRequested counts as active, so both modifiers are passed
    // over.
    second->activation.setValue (qel::ActivationState::inactive);
    third->activation.setValue (qel::ActivationState::activationRequested);
    StackRenderer renderer;
    // Of the five entries the inactive one, the null and the merely requested one are dropped. The
    // first modifier occurs twice and is pushed twice, which gives 2.
    const std::vector<vimor::FragmentModifier*> list { first, second, nullptr, third, first };
    const int pushed = renderer.pushFragmentModifiers (list, nullptr);
    EXPECT_EQ (pushed, 2);
    EXPECT_EQ (renderer.stack, (std::vector<vimor::FragmentModifier*> { first, first }));
    // The pop takes the returned count, not the length of the list: five pops on a stack of two
    // would run past its end.
    renderer.popFragmentModifiers (pushed);
    EXPECT_TRUE (renderer.stack.empty());
}

TEST_F (FragmentModifiers, CollectUsedElementsRecordsTheModifierAsAHelper)
{
    vimortest::Held a (create<vimor::AlphaTestFragmentModifier> ("AlphaTestFragmentModifier"));
    StackRenderer host;
    // The host here is a renderer, and the modifier announces itself through the host's helper
    // function, which StackRenderer records.
    static_cast<vimor::FragmentModifier*> (a.object)->collectUsedElements (host);
    EXPECT_EQ (host.helpers, (std::vector<qel::Object*> { a.object }));
}

} // namespace fragmentModifierTest
