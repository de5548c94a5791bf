// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier root's registration and destruction order, the referential node modifiers'
// template, and node modifiers showing their hosted object's properties as their own.
#include "ModifierTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Library/_3dLayersModifierLibrary.h"

namespace modifierLibraryTest3d
{
using namespace modifierTestSupport;
using ModifierLibrary = ModifierSuite;

// Lists the library's own classes in registration order. Classes of child libraries are not
// included: the root gives three names below, without the ones listed for Attribute.
juce::StringArray classNamesOf (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName());
    return names;
}

/** The names of the class's variables from the node modifiers' intensity on (all of them for
    other classes). */
juce::StringArray variableNamesOf (const qel::Class& cls)
{
    // A class without an intensity variable must start at index 0, so a negative result of the
    // search is raised to 0. ReferentialVertexModifier then gives just "modifier", while a node
    // modifier skips whatever it declares before its intensity.
    juce::StringArray names;
    for (int i = std::max (0, cls.findVariableIndex ("intensity")); i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    return names;
}

// The lists are compared as whole arrays, so an added, missing or reordered class or child library
// fails here. The order matters beyond this test: the destruction test expects the children to go
// in exactly the reverse of it.
TEST_F (ModifierLibrary, CreatesItsChildrenInOrderThenItsClassesAndTheTemplate)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (_3dLayersTestSupport::childNames (*library), juce::StringArray ("Attribute", "Distort", "Operator", "Utility"));
    EXPECT_EQ (classNamesOf (*library), juce::StringArray ("ReferentialModifier", "ReferentialVertexModifier", "ReferentialNodeModifier"));
    ASSERT_EQ (library->getClassGenerators().size(), 1u);
    // Compared by address: the one generator in the library must be the very object that the
    // global accessor returns, not just one that makes the same classes.
    EXPECT_EQ (library->getClassGenerators()[0], (qel::ClassGenerator*) vimor::getReferentialNodeModifierClassGenerator());
    EXPECT_EQ (classNamesOf (*library->findChildLibrary ("Attribute")),
               juce::StringArray ({ "AttributeVertexModifier", "PointAttributesVertexModifier", "PointAttributesNodeModifier", "ColorizeVertexModifier",
                                    "ColorizeNodeModifier", "ColorizeFunctionVertexModifier", "ColorizeFunctionNodeModifier", "ColorizeTextureVertexModifier",
                                    "ColorizeLayerNodeModifier", "OpacityVertexModifier", "OpacityNodeModifier", "ExposureVertexModifier", "ExposureNodeModifier",
                                    "ScaleVertexModifier", "ScaleNodeModifier", "ScaleFunctionVertexModifier", "ScaleFunctionNodeModifier", "RotateVertexModifier",
                                    "RotateNodeModifier", "RotateFunctionVertexModifier", "RotateFunctionNodeModifier", "GenerateUVVertexModifier",
                                    "GenerateUVNodeModifier", "UVMappingNodeModifier", "UVCameraMappingNodeModifier", "UVTransformVertexModifier",
                                    "UVTransformNodeModifier" }));

    // Abstract flags, bases, globals and shader sources.
    const struct
    {
        const char* name;
        // Looked up by name, so the base must itself be a registered class.
        const char* base;
        bool isAbstract;
        // What classOf gives for the C++ type. It must be the same object that the lookup by name
        // finds, otherwise code using types and documents using names would work on different
        // classes.
        qel::Class* global;
        // Empty for a class that declares no shader source, which here is the node modifier: it
        // hosts a shader object instead of being one.
        const char* origin;
    } rows[] = { { "ReferentialModifier", "Object", true, qel::classOf<vimor::ReferentialModifier>(), "src/Plugins/Standard/3dLayers/Modifier/ReferentialModifier" },
                 { "ReferentialVertexModifier", "VertexModifier", false, qel::classOf<vimor::ReferentialVertexModifier>(),
                   "src/Plugins/Standard/3dLayers/Modifier/ReferentialVertexModifier" },
                 { "ReferentialNodeModifier", "VertexNodeModifier", true, qel::classOf<vimor::ReferentialNodeModifier>(), "" },
                 { "AttributeVertexModifier", "VertexModifier", true, qel::classOf<vimor::AttributeVertexModifier>(),
                   "src/Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* cls = qel::findClassByName (row.name);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls, row.global);
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName (row.base));
        EXPECT_EQ (cls->isAbstract(), row.isAbstract);
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), row.origin);
    }
    // The shader declaration follows the abstract flag in the rows above: the concrete
    // ReferentialVertexModifier is a struct, the abstract AttributeVertexModifier an interface.
    EXPECT_TRUE (qel::findClassByName ("ReferentialVertexModifier")->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("struct ReferentialVertexModifier : VertexModifier"));
    EXPECT_TRUE (qel::findClassByName ("AttributeVertexModifier")->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("interface AttributeVertexModifier : VertexModifier"));
    EXPECT_EQ (variableNamesOf (*qel::findClassByName ("ReferentialVertexModifier")), juce::StringArray ("modifier"));
    EXPECT_EQ (variableNamesOf (*qel::findClassByName ("AttributeVertexModifier")), juce::StringArray ("blendingMode"));
    // With a variable's signature as first argument the attribute is read from that variable; with
    // nullptr, as above, it is read from the class itself. Modifiers derived from this class start
    // from this default, as the test attribute modifier does further down.
    EXPECT_EQ (qel::findClassByName ("AttributeVertexModifier")->getVariableStringAttribute (qel::findClassByName ("AttributeVertexModifier")->findVariableSignature ("blendingMode"), "default", ""),
               "multiply");
    EXPECT_EQ (variableNamesOf (*qel::findClassByName ("ReferentialNodeModifier")), juce::StringArray ("intensity", "masks"));
}

TEST_F (ModifierLibrary, TheTemplateMakesAConcreteNodeModifierClassPerReferentialModifier)
{
    // The argument in parentheses is the class to host. The generator makes the concrete class for
    // this expression, with the abstract ReferentialNodeModifier as its base and the argument as
    // its "shader" attribute.
    auto* cls = qel::findClassByName ("ReferentialNodeModifier(TestLinearReferentialModifier)");
    ASSERT_NE (cls, nullptr);
    EXPECT_FALSE (cls->isAbstract());
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("ReferentialNodeModifier"));
    EXPECT_EQ (cls->getClassAttribute ("shader", nullptr), qel::findClassByName ("TestLinearReferentialModifier"));
    EXPECT_EQ (variableNamesOf (*cls), juce::StringArray ("intensity", "masks")) << "no property of its own";
    EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "extension", ""), "3dm");

    vimortest::Held held (cls->createObject (nullptr));
    auto* modifier = held.as<vimor::ReferentialNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    // The object must report the generated class and not the C++ type's own abstract class,
    // because the class to host is found through the former.
    EXPECT_EQ (modifier->getClass(), cls);
    EXPECT_EQ (modifier->getExistingShader(), nullptr) << "made on first use";
    AnyPropertyGeometry geometry;
    // This first request makes two objects: the hosted referential modifier, owned below the node
    // modifier, and the adapter that presents it as a vertex modifier. The adapter only refers to
    // the hosted object through its modifier field, so the checks below compare addresses.
    auto* adapter = dynamic_cast<vimor::ReferentialVertexModifier*> (modifier->getVertexModifier (geometry));
    ASSERT_NE (adapter, nullptr);
    ASSERT_NE (modifier->getExistingShader(), nullptr);
    EXPECT_EQ (adapter->modifier.get(), modifier->getExistingShader());
    EXPECT_EQ (modifier->getExistingShader()->getParent(), modifier);
    // A second request must not build a new pair, since property values live in the hosted object
    // and would be lost with it.
    EXPECT_EQ (modifier->getVertexModifier (geometry), adapter) << "the same adapter and hosted object each time";
    EXPECT_EQ (adapter->modifier.get(), modifier->getExistingShader());
}

// Covers the ways in which hosting can fail. Each of these classes still exists and can be
// instantiated, so a document naming one loads; only the hosted part is absent, and callers have
// to cope with a null vertex modifier.
TEST_F (ModifierLibrary, AReferentialClassWithoutACreatableShaderHasNoHostedVariablesAndYieldsNothing)
{
    // Abstract, not a referential modifier, unknown: none gives an object to host.
    for (const char* expression : { "ReferentialNodeModifier(ReferentialModifier)", "ReferentialNodeModifier(PositiveReal)", "TestUnhostableNodeModifier" })
    {
        SCOPED_TRACE (expression);
        auto* cls = qel::findClassByName (expression);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (variableNamesOf (*cls), juce::StringArray ("intensity", "masks"));
        vimortest::Held held (cls->createObject (nullptr));
        auto* modifier = held.as<vimor::ReferentialNodeModifier>();
        ASSERT_NE (modifier, nullptr);
        AnyPropertyGeometry geometry;
        EXPECT_EQ (modifier->getVertexModifier (geometry), nullptr);
        EXPECT_EQ (modifier->getExistingShader(), nullptr);

        // In a stack, nothing comes out; the stack does not go on.
        qel::OwnedVector<vimor::NodeModifier> stack;
        // The stack gets an object of its own rather than the one in held.
        stack.append (dynamic_cast<vimor::NodeModifier*> (cls->createObject (nullptr)), false);
        vimor::DummyGraphicsRenderer renderer;
        // The result is null although a valid geometry went in: a modifier that yields nothing
        // does not fall back to passing its input through.
        EXPECT_EQ (vimor::applyNodeModifiers (stack, renderer, &geometry), nullptr);

        // Values stored for it are not loaded; the error names the class.
        juce::String errors;
        // Loading still succeeds as a whole. The known intensity is applied, and the offset, which
        // has no hosted object to go to, is only reported in errors.
        ASSERT_TRUE (vimortest::loadText (*modifier, "{intensity = 0.5, offset = {x = 1.0, y = 2.0, z = 3.0}}", errors));
        EXPECT_DOUBLE_EQ (modifier->intensity.getValue(), 0.5);
        // The class name expected in the error. For "ReferentialNodeModifier(PositiveReal)" the
        // text between the first "(" and the last ")" is "PositiveReal". The unhostable test class
        // has no parentheses to cut from, so its expected name is given directly.
        const juce::String shaderName = std::string (expression).find ("Unhostable") != std::string::npos ? "ReferentialModifier"
                                                                                                          : juce::String (expression).fromFirstOccurrenceOf ("(", false, false).upToLastOccurrenceOf (")", false, false);
        EXPECT_TRUE (errors.contains ("offset") && errors.contains (shaderName)) << errors;
        // The rejected value must not have caused a hosted object to be made either.
        EXPECT_EQ (modifier->getExistingShader(), nullptr);
    }
}

TEST_F (ModifierLibrary, AReferentialModifierNamingAnUnknownClassLoadsAsNothingWithAnErrorNamingIt)
{
    // Declared before the context, which writes its messages here through the pointer and so must
    // not outlive it.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'ReferentialNodeModifier(NoSuchReferentialModifier) {intensity = 0.5, radius = 2.0}", "test");
    // Parsing does not look the class up, so the state is valid. The unknown name only shows when
    // an object is made from the state, which then gives null and an error instead of a modifier
    // without its shader.
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held held (qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr));
    EXPECT_EQ (held.object, nullptr);
    EXPECT_TRUE (errors.contains ("NoSuchReferentialModifier")) << errors;
}

// Follows a hosted value through its whole path: set on the hosted object, written as if it
// belonged to the node modifier, read back through the node modifier and found in the copy's
// hosted object.
TEST_F (ModifierLibrary, HostedPropertiesAreTheHostedObjectsSavedAndLoadedUnderTheNodeModifier)
{
    vimortest::Held held (qel::findClassByName ("TestAttributeNodeModifier")->createObject (nullptr));
    auto* modifier = held.as<TestAttributeNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    EXPECT_EQ (variableNamesOf (*modifier->getClass()), juce::StringArray ("intensity", "masks", "blendingMode", "value"));
    // getShader makes the hosted object if there is none yet, whereas getExistingShader only
    // reports it and may return null.
    auto* hosted = dynamic_cast<TestAttributeVertexModifier*> (modifier->getShader());
    ASSERT_NE (hosted, nullptr);
    EXPECT_EQ (modifier->getVariableByName ("blendingMode"), &hosted->blendingMode) << "one value, in the hosted object";
    EXPECT_EQ (modifier->getVariableByName ("value"), &hosted->value);
    EXPECT_EQ (hosted->blendingMode.getValue(), (std::int64_t) vimor::MaskBlendingMode::multiply);

    // Both values are set away from their initial state, here from multiply to replace, so that a
    // copy which merely kept its defaults cannot pass the checks at the end.
    hosted->blendingMode.setValue (vimor::MaskBlendingMode::replace);
    hosted->value.setValue (0.75, false);
    const auto text = qel::toText (*qel::saveObjectToState (*modifier, true));
    // The enumeration is stored by name and not by number, so documents depend on the spelling of
    // the mode names.
    EXPECT_TRUE (text.contains ("blendingMode = \"replace\"")) << text;
    EXPECT_TRUE (text.contains ("value = 0.75")) << text;

    juce::String errors;
    auto loaded = vimortest::roundTripThroughText (*modifier, errors, true);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* copy = loaded.as<TestAttributeNodeModifier>();
    ASSERT_NE (copy, nullptr);
    auto* copied = dynamic_cast<TestAttributeVertexModifier*> (copy->getShader());
    ASSERT_NE (copied, nullptr);
    // The copy must have a hosted object of its own; with a shared one the two value checks below
    // would pass without anything having been loaded.
    EXPECT_NE (copied, hosted);
    EXPECT_EQ (copied->blendingMode.getValue(), (std::int64_t) vimor::MaskBlendingMode::replace);
    EXPECT_DOUBLE_EQ (copied->value.getValue(), 0.75);
}

TEST_F (ModifierLibrary, TwoModifiersOfOneClassKeepTheirOwnValues)
{
    // One class of each kind of hosting: the first hosts a vertex modifier directly, the second a
    // referential modifier.
    for (const char* className : { "TestAttributeNodeModifier", "TestLinearNodeModifier" })
    {
        SCOPED_TRACE (className);
        vimortest::Held first (qel::findClassByName (className)->createObject (nullptr));
        vimortest::Held second (qel::findClassByName (className)->createObject (nullptr));
        const juce::String name = juce::String (className) == "TestLinearNodeModifier" ? "offset" : "value";
        auto* a = first.object->getVariableByName (name);
        auto* b = second.object->getVariableByName (name);
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        EXPECT_NE (a, b);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*first.object, name == "offset" ? "{offset = {x = 9.0, y = 8.0, z = 7.0}}" : "{value = 0.125}", errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        EXPECT_NE (a->toString(), b->toString());
        // The second modifier must still equal the class's default object. This also shows that
        // loading into the first did not write into a value common to the class.
        EXPECT_EQ (b->toString(), qel::findClassByName (className)->getDefaultObject()->getVariableByName (name)->toString());
    }
}

TEST_F (ModifierLibrary, ReadingAPropertyOfAFreshlyLoadedReferentialModifierMakesItsHostedObjectWithTheDefault)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Only intensity is stored, so nothing in the text concerns the hosted object and its offset
    // has to come from the declaration.
    auto state = qel::State::parse (context, "'TestLinearNodeModifier {intensity = 0.25}", "test");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held held (qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr));
    auto* modifier = held.as<TestLinearNodeModifier>();
    ASSERT_NE (modifier, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // This lookup is what makes the hosted object, so it has to come before the check of
    // getExistingShader.
    auto* offset = dynamic_cast<graphics::Vector3d*> (modifier->getVariableByName ("offset"));
    ASSERT_NE (offset, nullptr);
    ASSERT_NE (modifier->getExistingShader(), nullptr);
    EXPECT_EQ (offset, &dynamic_cast<TestLinearReferentialModifier*> (modifier->getExistingShader())->offset);
    EXPECT_EQ (offset->getVector(), glm::vec3 (0.5f, -1.0f, 2.0f)) << "the declared default";
    EXPECT_DOUBLE_EQ (modifier->intensity.getValue(), 0.25);
}

TEST_F (ModifierLibrary, AChangedHostedPropertyReachesTheHostedObject)
{
    vimortest::Held held (qel::findClassByName ("TestLinearNodeModifier")->createObject (nullptr));
    auto* modifier = held.as<TestLinearNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto* hosted = dynamic_cast<TestLinearReferentialModifier*> (modifier->getShader());
    ASSERT_NE (hosted, nullptr);
    // Taken after getShader, so that notifications from building the hosted object do not count.
    // Below, only a rise is required for the offset, not a certain number of notifications, but
    // the count must stay exactly the same for the intensity.
    const int before = hosted->changedChildren;
    hosted->offset.setValue (1.0, 2.0, 3.0, true);
    const int after = hosted->changedChildren;
    EXPECT_GT (after, before);
    modifier->intensity.setValue (0.5, true);
    EXPECT_EQ (hosted->changedChildren, after) << "only its own properties";
}

//==============================================================================
/** A class of the order probe's log: its deletion records what is still registered. */
class OrderProbe : public qel::Object
{
    QEL_OBJECT (OrderProbe, qel::Object)

public:
    OrderProbe() : Object (staticMetaClass) {}
};

// The probe is the class object, not an instance: a library deletes its classes when it is
// removed, and the destructor notes which registrations can still be found at that moment.
class OrderProbeClass : public qel::TypedClass<OrderProbe>
{
public:
    OrderProbeClass (juce::String where, juce::StringArray& log) : TypedClass ("Object", {}), where (std::move (where)), log (log) {}
    ~OrderProbeClass() override
    {
        // Gives "1" for a class that can still be found by name, else "0". The three digits after
        // "classes" stand for ReferentialModifier, ReferentialVertexModifier and
        // ReferentialNodeModifier in that order, so "111" means that none of them has gone yet.
        auto present = [] (const char* name) { return qel::findClassByName (name) != nullptr ? "1" : "0"; };
        log.add (where + " template " + (vimor::getReferentialNodeModifierClassGenerator() != nullptr ? "1" : "0") + " classes " + present ("ReferentialModifier") +
                 present ("ReferentialVertexModifier") + present ("ReferentialNodeModifier") + " attribute " + present ("AttributeVertexModifier"));
    }

private:
    juce::String where;
    // A reference to the test's own list, so each probe has to be deleted before that test ends.
    juce::StringArray& log;
};

TEST_F (ModifierLibrary, DestructionRemovesTheChildrenThenTheClassesThenTheTemplateLastFirst)
{
    auto* root = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier");
    ASSERT_NE (root, nullptr);
    juce::StringArray log;
    // Each probe is declared last in its library and, with classes going last first, is deleted
    // before the library's other classes. The child's name is added to the class name to keep the
    // probes distinct. The library takes over the new object.
    for (auto* child : root->getChildLibraries())
        qel::Library::declareClass (*child, "OrderProbe" + child->getName(), new OrderProbeClass (child->getName(), log));
    qel::Library::declareClass (*root, "OrderProbeModifier", new OrderProbeClass ("Modifier", log));

    qel::getTopLevelLibrary().removeChildLibrary ("3dLayers");
    // The children go in reverse order of registration, Utility first. Attribute's probe still
    // sees "attribute 1" because AttributeVertexModifier was declared before it and goes after it.
    // The root's probe comes last, when the children are gone ("attribute 0") but the root's three
    // classes and the template are still there: the children's classes derive from and refer to
    // them, so they have to last longer.
    EXPECT_EQ (log.joinIntoString ("\n"), "Utility template 1 classes 111 attribute 1\n"
                                          "Operator template 1 classes 111 attribute 1\n"
                                          "Distort template 1 classes 111 attribute 1\n"
                                          "Attribute template 1 classes 111 attribute 1\n"
                                          "Modifier template 1 classes 111 attribute 0");
    // The globals behind classOf must be reset with their classes, otherwise they would point to
    // deleted objects.
    EXPECT_EQ (qel::classOf<vimor::ReferentialNodeModifier>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::AttributeVertexModifier>(), nullptr);

    // The top-level library is shared by the whole process, so what was removed is registered
    // again for the tests that run after this one. The checks confirm that both the plugin's
    // classes and the test classes are back.
    ensureModifierTestLibraries();
    EXPECT_NE (qel::classOf<vimor::ReferentialNodeModifier>(), nullptr);
    EXPECT_NE (qel::findClassByName ("TestLinearNodeModifier"), nullptr);
}

} // namespace modifierLibraryTest3d
