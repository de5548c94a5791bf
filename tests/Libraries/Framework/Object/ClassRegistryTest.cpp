// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"

#include "Libraries/Framework/Object/AutoDeclaredSingletons.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/State.h"

namespace classRegistryTest
{
using qeltest::ObjectTestSuite;

// Drops the parser's message and returns the interned expression, or null when the text does not
// parse. Tests that check the message use parseError instead.
qel::ClassExpression* parse (const juce::String& text)
{
    juce::String error;
    return qel::parseClassExpression (text, error);
}

/** Declares a class of TestPoint instances under another name, leaving TestPoint's own meta-class alone. */
void declarePointClass (qel::Library& library, const juce::String& name, const juce::String& base, qel::ClassOptions options = {})
{
    // The base is passed as a name and not as a class pointer, which lets tests remove the base
    // class and declare a successor under the same name.
    qel::Library::declareClass (library, name, new qel::TypedClass<qeltest::TestPoint> (base, std::move (options)));
}

// The expectation is not fatal, so a text that parses by mistake is reported with its content and
// the caller's comparison still runs.
juce::String parseError (const juce::String& text)
{
    juce::String error;
    EXPECT_EQ (qel::parseClassExpression (text, error), nullptr) << text;
    return error;
}

using ClassExpressionTest = ObjectTestSuite;

// Expressions are compared by address throughout. Interning promises that one meaning has one
// object, so pointer equality is the property under test and not a shortcut.
TEST_F (ClassExpressionTest, EqualTextsInternToOneExpression)
{
    auto* pointer = parse ("OwnedPointer(Layer)");
    ASSERT_NE (pointer, nullptr);
    EXPECT_EQ (parse ("OwnedPointer(Layer)"), pointer);
    EXPECT_EQ (pointer->toString(), juce::String ("OwnedPointer(Layer)"));
    EXPECT_EQ (pointer->getForm(), qel::ClassExpression::templateInstance);

    auto* map = parse ("Map({key=String,value=State})");
    ASSERT_NE (map, nullptr);
    // For named arguments the braces and the spaces are optional. All three spellings reach the
    // same expression, whose parameter is a State of variables type.
    EXPECT_EQ (parse ("Map(key=String,value=State)"), map);
    EXPECT_EQ (parse ("Map( key = String , value = State )"), map);
    EXPECT_EQ (map->getParameter()->getType(), qel::State::Type::variablesType);

    // A lone unbraced target argument folds into the positional form, so it is the same expression
    // as OwnedPointer(Layer). With braces the argument stays a set of variables and yields a
    // different expression.
    EXPECT_EQ (parse ("OwnedPointer(target=Layer)"), pointer);
    auto* braced = parse ("OwnedPointer({target=Layer})");
    ASSERT_NE (braced, nullptr);
    EXPECT_NE (braced, pointer);
}

// Code that builds expressions through the registry must get the same objects the parser returns,
// or lookups by expression would split into two sets.
TEST_F (ClassExpressionTest, InternOperationsAgreeWithTheParser)
{
    auto& registry = qel::ClassRegistry::getInstance();
    auto* layer = registry.internClassName ("Layer");
    EXPECT_EQ (parse ("Layer"), layer);
    EXPECT_EQ (registry.internTemplate ("OwnedPointer", layer), parse ("OwnedPointer(Layer)"));
    // Here the argument is wrapped in a State. It must intern to the same expression as the plain
    // class expression passed on the line before.
    EXPECT_EQ (registry.internTemplate ("OwnedPointer", qel::State (layer)), parse ("OwnedPointer(Layer)"));
    EXPECT_EQ (registry.internParameter (layer, "parent"), parse ("Layer : parent"));
    EXPECT_EQ (parse ("Layer:parent")->toString(), juce::String ("Layer:parent"));
    // The cast selects the overload that takes a class. A null class gives a null expression and
    // not a template with an empty argument.
    EXPECT_EQ (registry.internTemplate ("OwnedPointer", (qel::Class*) nullptr), nullptr);
}

TEST_F (ClassExpressionTest, ParseErrorsHaveTheRegistryTexts)
{
    EXPECT_EQ (parseError (""), juce::String ("Empty class expression"));
    // The stray closing parenthesis makes the whole text fail, and the message quotes all of it
    // and not only the part left over.
    EXPECT_EQ (parseError ("Layer)"), juce::String ("Could not parse class expression: Layer)"));
    // These cover words refused as class names, a name starting with a digit, and an argument list
    // without a generator name. Only the presence of a message is checked, not its wording.
    for (auto* text : { "True", "nil", "void", "False", "3dLayer", "(x)" })
        EXPECT_FALSE (parseError (text).isEmpty()) << text;
}

// The flat name is built from the inside out: Tool gives ToolOwnedVector, which gives
// ToolOwnedVectorOwnedPointer. Named arguments contribute their values in order without their
// keys, so String and State give StringStateMap.
TEST_F (ClassExpressionTest, FlatNamesPutArgumentsBeforeTheGenerator)
{
    EXPECT_EQ (parse ("OwnedVector(MapperPoint)")->getFlatName(), juce::String ("MapperPointOwnedVector"));
    EXPECT_EQ (parse ("Map({key=String,value=State})")->getFlatName(), juce::String ("StringStateMap"));
    EXPECT_EQ (parse ("OwnedPointer(OwnedVector(Tool))")->getFlatName(), juce::String ("ToolOwnedVectorOwnedPointer"));
    EXPECT_EQ (parse ("Layer")->getFlatName(), juce::String ("Layer"));
}

// Two null expressions count as equal, while a null and a real expression do not, so callers need
// no null check before comparing.
TEST_F (ClassExpressionTest, EqualityIsByValue)
{
    EXPECT_TRUE (qel::ClassExpression::equals (nullptr, nullptr));
    EXPECT_FALSE (qel::ClassExpression::equals (parse ("Layer"), nullptr));
    EXPECT_TRUE (qel::ClassExpression::equals (parse ("Box(TestValue)"), parse ("Box(TestValue)")));
    EXPECT_FALSE (qel::ClassExpression::equals (parse ("Box(TestValue)"), parse ("Box(TestPoint)")));
}

TEST_F (ClassExpressionTest, BinaryFormRoundTripsToTheSameExpression)
{
    // The three texts cover a plain name, a template with named arguments, and a parameter whose
    // owner is itself a template, which makes the reader recurse.
    for (auto* text : { "Layer", "Map({key=String,value=State})", "OwnedPointer(Layer):parent" })
    {
        juce::MemoryOutputStream out;
        ASSERT_TRUE (qel::ClassExpression::writeBinary (parse (text), out));
        juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
        qel::ClassExpression* read = nullptr;
        juce::String error;
        ASSERT_TRUE (qel::ClassExpression::readBinary (in, read, error)) << error;
        // Reading must intern what it finds: the result is the very object the parser returns, not
        // an equal copy.
        EXPECT_EQ (read, parse (text)) << text;
    }

    // A stream with no bytes must fail with a message and not be taken for a null expression.
    juce::MemoryInputStream empty (nullptr, 0, false);
    qel::ClassExpression* read = nullptr;
    juce::String error;
    EXPECT_FALSE (qel::ClassExpression::readBinary (empty, read, error));
    EXPECT_EQ (error, juce::String ("Unexpected end of stream, expected Class Expression"));

    // Lays out a record by hand in the order the reader consumes it. Everything but the kind is
    // well formed, so the value 7 alone causes the failure.
    juce::MemoryOutputStream badKind;
    badKind.writeBool (true);
    badKind.writeByte (7);
    badKind.writeString ("Layer");
    badKind.writeBool (false); // no owner
    badKind.writeBool (false); // no parameters
    juce::MemoryInputStream badInput (badKind.getData(), badKind.getDataSize(), false);
    EXPECT_FALSE (qel::ClassExpression::readBinary (badInput, read, error));
    EXPECT_EQ (error, juce::String ("Unexpected type of class expression"));
}

//==============================================================================
using ClassRegistryTest = ObjectTestSuite;

// Each lookup fails at a different stage: the plain name, the generator name, the parameter of an
// existing class, and the generator's own check of its argument. The same error string is reused,
// so every failure has to replace the previous text.
TEST_F (ClassRegistryTest, ResolutionErrorsHaveTheRegistryTexts)
{
    auto& registry = qel::ClassRegistry::getInstance();
    juce::String error;
    EXPECT_EQ (registry.findClassByNameWithError ("NoSuchClass", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class \"NoSuchClass\""));

    EXPECT_EQ (registry.findClassByNameWithError ("Nowhere(TestValue)", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class generator \"Nowhere\""));

    EXPECT_EQ (registry.findClassByNameWithError ("TestShape:other", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find parameter other in class TestShape"));

    // The generator Box exists and is called, but the argument 1 is no class. The message is the
    // one the generator sets, passed on unchanged.
    EXPECT_EQ (registry.findClassByNameWithError ("Box(1)", error), nullptr);
    EXPECT_EQ (error, juce::String ("Box needs a class"));
}

TEST_F (ClassRegistryTest, LookupsThatDropTheirMessageLeaveEveryOtherLookupItsMessage)
{
    // findClassByName drops the failure's message (it is not composed); a lookup asking for it,
    // after one that dropped it or inside a generator reached by one, still gets it.
    struct Recording : qel::ClassGenerator
    {
        // Runs a lookup that wants its message while the outer lookup may have dropped its own,
        // and records what it got. It then fails on purpose, so the outer lookup returns null.
        qel::Class* generateClass (const qel::State&, juce::String& error) override
        {
            juce::String inner;
            qel::ClassRegistry::getInstance().findClassByNameWithError ("NoSuchInnerClass", inner);
            messages.add (inner);
            error = "Quiet needs nothing";
            return nullptr;
        }
        juce::StringArray messages;
    };
    auto& registry = qel::ClassRegistry::getInstance();
    juce::String error;
    // The lookup that drops its message comes first, so a remembered failure without text would
    // show up as an empty error in the next one.
    EXPECT_EQ (registry.findClassByName ("NoSuchClass"), nullptr);
    EXPECT_EQ (registry.findClassByNameWithError ("NoSuchClass", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class \"NoSuchClass\""));
    EXPECT_EQ (registry.resolveClassExpression (registry.internClassName ("NoSuchClass")), nullptr);
    // The string already holds the expected text from the earlier lookup. Without clearing it, the
    // check below would pass even if nothing were written.
    error.clear();
    EXPECT_EQ (registry.resolveClassExpressionWithError (registry.internClassName ("NoSuchClass"), error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class \"NoSuchClass\""));

    auto* recording = new Recording();
    qel::Library::declareClassGenerator (*library, "Quiet", recording);
    // The two lookups use different arguments and go through the registry method and the free
    // function. Each runs the generator once, hence the two equal messages expected below.
    EXPECT_EQ (registry.findClassByName ("Quiet(TestValue)"), nullptr);
    EXPECT_EQ (qel::findClassByName ("Quiet(TestPoint)"), nullptr);
    EXPECT_EQ (recording->messages, juce::StringArray ({ "Could not find class \"NoSuchInnerClass\"", "Could not find class \"NoSuchInnerClass\"" }));
    library->removeClassGenerator ("Quiet");
}

// The part after the colon names a class attribute of the class before it. The same attribute can
// differ between classes: interpolationKey is TestValue for TestShape but TestPoint for TestPoint.
TEST_F (ClassRegistryTest, ClassParametersResolveThroughClassAttributes)
{
    auto* shape = qel::findClassByName ("TestShape");
    ASSERT_NE (shape, nullptr);
    EXPECT_EQ (qel::findClassByName ("TestShape:interpolationKey"), qel::findClassByName ("TestValue"));
    EXPECT_EQ (qel::findClassByName ("TestPoint:interpolationKey"), qel::findClassByName ("TestPoint"));
    EXPECT_EQ (qel::findClassByName ("TestPoint:diff"), qel::findClassByName ("TestPoint"));
}

TEST_F (ClassRegistryTest, TemplateInstancesAreGeneratedOnceAndInitialised)
{
    // The test measures the increase and not the absolute count, so boxes generated earlier do not
    // matter, as long as Box(TestPoint) is not among them.
    const int before = library->boxGenerator->generated;
    auto* box = qel::findClassByName ("Box(TestPoint)");
    ASSERT_NE (box, nullptr);
    // The extra spaces disappear when the text is interned, so this finds the existing class and
    // the generator count rises by one only.
    EXPECT_EQ (qel::findClassByName ("Box( TestPoint )"), box);
    EXPECT_EQ (library->boxGenerator->generated, before + 1);
    EXPECT_TRUE (box->isClassInitialized());
    EXPECT_EQ (box->getName(), juce::String ("Box(TestPoint)"));
    EXPECT_EQ (box->getLibrary(), library);
    EXPECT_TRUE (box->inheritsFrom (qel::findClassByName ("TestValue")));
    EXPECT_EQ (qel::findTemplateClass ("Box", qel::findClassByName ("TestPoint")), box);

    // Inside the class, its parameter names resolve to its arguments.
    EXPECT_EQ (box->findClassByName ("content"), qel::findClassByName ("TestPoint"));
    // Here content stands for TestPoint, so the text means Box(TestPoint), which is the class
    // itself and not a new one.
    EXPECT_EQ (box->findClassByName ("Box(content)"), box);
}

TEST_F (ClassRegistryTest, UnknownGeneratorResolvesOnceRegisteredAndDiesWithIt)
{
    juce::String error;
    auto& registry = qel::ClassRegistry::getInstance();
    // This miss must not stick: the same name has to resolve as soon as a generator called LateBox
    // is declared.
    EXPECT_EQ (registry.findClassByNameWithError ("LateBox(TestValue)", error), nullptr);

    auto* late = new qeltest::TestBoxGenerator();
    qel::Library::declareClassGenerator (*library, "LateBox", late);
    auto* generated = registry.findClassByName ("LateBox(TestValue)");
    ASSERT_NE (generated, nullptr);
    EXPECT_EQ (late->generated, 1);

    library->removeClassGenerator ("LateBox");
    // Removing the generator also removes the class it made. If that class were still cached, this
    // lookup would return it.
    EXPECT_EQ (registry.findClassByNameWithError ("LateBox(TestValue)", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class generator \"LateBox\""));

    auto* again = new qeltest::TestBoxGenerator();
    qel::Library::declareClassGenerator (*library, "LateBox", again);
    EXPECT_NE (registry.findClassByName ("LateBox(TestValue)"), nullptr);
    // A count of one on the new generator proves that the class was made afresh and not kept from
    // the first generator.
    EXPECT_EQ (again->generated, 1);
    library->removeClassGenerator ("LateBox");
}

TEST_F (ClassRegistryTest, FailedGenerationCanBeRetried)
{
    juce::String error;
    // The generator is found but its argument does not resolve yet, so the failure is reported in
    // the generator's words. The registry may not remember it as final, because the second lookup
    // below must succeed.
    EXPECT_EQ (qel::ClassRegistry::getInstance().findClassByNameWithError ("Box(LaterClass)", error), nullptr);
    EXPECT_EQ (error, juce::String ("Box needs a class"));

    struct Later : qel::Library
    {
        Later() { declarePointClass (*this, "LaterClass", "Object"); }
        juce::String getName() const override { return "Later"; }
    };
    auto* later = new Later();
    qel::getTopLevelLibrary().addChildLibrary (later);
    EXPECT_NE (qel::findClassByName ("Box(LaterClass)"), nullptr);
    qel::getTopLevelLibrary().removeChildLibrary (later);
}

TEST_F (ClassRegistryTest, RemovingAClassRemovesTheTemplateClassesMadeFromIt)
{
    struct Doomed : qel::Library
    {
        Doomed() { declarePointClass (*this, "DoomedPoint", "Object"); }
        juce::String getName() const override { return "Doomed"; }
    };
    // The texts reach DoomedPoint as a direct argument, as a nested argument and as named
    // arguments. Entries 4 and 5 are also used by index below, so their positions matter.
    const juce::StringArray texts { "OwnedVector(DoomedPoint)", "WeakPointer(DoomedPoint)", "Box(DoomedPoint)",
                                    "OwnedVector(OwnedPointer(DoomedPoint))", // nested argument
                                    "OwnedPointerConverter({sourcePointed=DoomedPoint, targetPointed=TestPoint})",
                                    "Converter({source=OwnedPointer(DoomedPoint), target=OwnedPointer(TestPoint)})" };
    auto& registry = qel::ClassRegistry::getInstance();
    auto* doomed = new Doomed();
    qel::getTopLevelLibrary().addChildLibrary (doomed);
    auto* point = qel::findClassByName ("DoomedPoint");
    ASSERT_NE (point, nullptr);
    for (auto& text : texts)
        ASSERT_NE (registry.findClassByName (text), nullptr) << text;
    auto* vector = registry.findClassByName ("OwnedVector(DoomedPoint)");
    EXPECT_EQ (vector->getClassAttribute ("target", nullptr), point);
    // The pointer converter is based on the general converter between the two owned pointer
    // classes. Removal therefore has to cope with template classes that are linked by inheritance
    // as well as by argument.
    EXPECT_EQ (registry.findClassByName (texts[4])->getInitializedBaseClass(), registry.findClassByName (texts[5]));
    // Creates an instance and lets it go again before the removal, so the class has been in use
    // but no object of it is left behind. The reference pair is what disposes of the object.
    auto* vectorObject = vector->createObject (nullptr);
    vectorObject->addReference();
    vectorObject->releaseReference();

    qel::getTopLevelLibrary().removeChildLibrary (doomed);
    for (auto& text : texts)
    {
        juce::String error;
        auto* cls = registry.findClassByNameWithError (text, error);
        // The streamed text is evaluated only when the expectation fails, which is when cls is not
        // null, so calling getFriendlyName there is fine.
        EXPECT_EQ (cls, nullptr) << text << " " << cls->getFriendlyName();
        if (! text.startsWith ("Box")) // the test generator has its own message
        {
            // The message names the missing argument class and not the template, even for the
            // nested and converter texts.
            EXPECT_EQ (error, juce::String ("Could not find class \"DoomedPoint\"")) << text;
        }
    }

    // A new class of that name gets template classes of its own.
    doomed = new Doomed();
    qel::getTopLevelLibrary().addChildLibrary (doomed);
    point = qel::findClassByName ("DoomedPoint");
    for (auto& text : texts)
        ASSERT_NE (registry.findClassByName (text), nullptr) << text;
    // Finding a class is not enough: its attribute must point to the new DoomedPoint, since a
    // template class kept from the first round would still refer to the removed one.
    EXPECT_EQ (registry.findClassByName ("OwnedVector(DoomedPoint)")->getClassAttribute ("target", nullptr), point);
    EXPECT_EQ (registry.findClassByName ("Box(DoomedPoint)")->getClassAttribute ("content", nullptr), point);
    EXPECT_EQ (registry.findClassByName ("WeakPointer(DoomedPoint)")->getClassAttribute ("target", nullptr), point);
    qel::getTopLevelLibrary().removeChildLibrary (doomed);
}

TEST_F (ClassRegistryTest, ClassesCachedBeforeARemovalAreFoundAgainAfterIt)
{
    struct Doomed : qel::Library
    {
        Doomed()
        {
            declarePointClass (*this, "DoomedPoint", "Object");
            declarePointClass (*this, "TestPointDoomedCompanion", "Object");
        }
        juce::String getName() const override { return "Doomed"; }
    };
    auto& registry = qel::ClassRegistry::getInstance();
    // TestPoint and the vector of Object do not depend on the removable library, so these two
    // pointers stay valid through both rounds.
    auto* survivor = qel::findClassByName ("TestPoint");
    auto* anyVector = registry.findClassByName ("OwnedVector(Object)");
    // An independent State naming the class, as a stored document would hold it.
    qel::State named (registry.internClassName ("DoomedPoint"));
    qel::State header;
    header.setClassExpression (registry.internClassName ("DoomedPoint"));

    // The second round shows that the caches emptied by the first removal fill again with the new
    // class, and are then emptied once more.
    for (int round = 0; round < 2; ++round)
    {
        auto* doomed = new Doomed();
        qel::getTopLevelLibrary().addChildLibrary (doomed);
        auto* point = qel::findClassByName ("DoomedPoint");
        auto* vector = registry.findClassByName ("OwnedVector(DoomedPoint)");
        ASSERT_NE (vector, nullptr);
        // Each of these caches a pointer to the class (the last through the vector's expression).
        EXPECT_EQ (named.getClassValue(), point);
        EXPECT_EQ (header.getClass(), point);
        // Absent companions stay cached until a class is removed: only the first round finds it.
        if (round == 0)
        {
            // A companion is looked up by joining the class name and the suffix, here TestPoint
            // and DoomedCompanion. The query after the removal at the end of the first round
            // records the absence that the second round would meet.
            EXPECT_EQ (survivor->findCompanionClass ("DoomedCompanion"), qel::findClassByName ("TestPointDoomedCompanion"));
        }
        EXPECT_TRUE (vector->inheritsFrom (anyVector));
        EXPECT_EQ (vector->getExpression()->parameter->getClassValue(), point);

        qel::getTopLevelLibrary().removeChildLibrary (doomed);
        // Each holder must answer null from here on. A pointer kept from before the removal would
        // refer to a class that is gone.
        EXPECT_EQ (named.getClassValue(), nullptr);
        EXPECT_EQ (header.getClass(), nullptr);
        EXPECT_EQ (survivor->findCompanionClass ("DoomedCompanion"), nullptr);
    }
}

/** Holds a point declared under the name of a class a removable library provides. */
class ProvidedPointHolder : public qel::Object
{
    QEL_OBJECT (ProvidedPointHolder, qel::Object)

public:
    ProvidedPointHolder() { point.setParent (this); }
    qeltest::TestPoint point;
    // The variable's class is given by name, so it follows whatever class the registry holds under
    // ProvidedPoint, while the C++ type of the member stays TestPoint. The default of 4.0 makes it
    // visible later whether defaults were applied.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ProvidedPointHolder::point, "ProvidedPoint", "point", { { "default", "{x = 4.0}" } }); }
};

/** Reaches the removable class only through another surviving class. */
class OuterPointHolder : public qel::Object
{
    QEL_OBJECT (OuterPointHolder, qel::Object)

public:
    OuterPointHolder() { holder.setParent (this); }
    ProvidedPointHolder holder;
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&OuterPointHolder::holder, "ProvidedPointHolder", "holder"); }
};

// The class of a variable is a looser tie than a base class: removing its provider leaves the
// consumer library in place. The variable falls back to Void and picks up the next class declared
// under the name.
TEST_F (ClassRegistryTest, SurvivingDeclarationsLetGoOfARemovedVariableClassAndTakeItsSuccessor)
{
    struct Provider : qel::Library
    {
        Provider() { declarePointClass (*this, "ProvidedPoint", "Object"); }
        juce::String getName() const override { return "Provider"; }
    };
    struct Consumer : qel::Library
    {
        Consumer()
        {
            qel::declareClass<ProvidedPointHolder> (*this, "ProvidedPointHolder", "Object");
            qel::declareClass<OuterPointHolder> (*this, "OuterPointHolder", "Object");
        }
        juce::String getName() const override { return "Consumer"; }
    };
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new Provider());
    top.addChildLibrary (new Consumer());
    auto* holderClass = qel::findClassByName ("ProvidedPointHolder");
    auto* outerClass = qel::findClassByName ("OuterPointHolder");
    auto* voidClass = qel::findClassByName ("Void");
    // The point inside the outer holder's default object, and its class.
    auto nestedPointClass = [outerClass] { return outerClass->getDefaultObject()->getVariable (0)->getVariable (0)->getClass(); };
    EXPECT_EQ (nestedPointClass(), qel::findClassByName ("ProvidedPoint"));

    top.removeChildLibrary ("Provider");
    // The signature is never left pointing to the removed class. Void takes its place, so code
    // that walks the variables still finds a class.
    EXPECT_EQ (holderClass->getVariableSignature (0)->getVariableClass(), voidClass);
    EXPECT_EQ (nestedPointClass(), voidClass);

    top.addChildLibrary (new Provider());
    auto* successor = qel::findClassByName ("ProvidedPoint");
    EXPECT_EQ (holderClass->getVariableSignature (0)->getVariableClass(), successor);
    EXPECT_EQ (nestedPointClass(), successor);
    auto* outer = dynamic_cast<OuterPointHolder*> (outerClass->createObject (nullptr));
    ASSERT_NE (outer, nullptr);
    outer->addReference();
    // The object is created after the successor arrived. Its nested point must have the new class
    // and also the declared default of 4.0, not merely the right type.
    EXPECT_EQ (outer->holder.point.getClass(), successor);
    EXPECT_EQ (outer->holder.point.x.value, 4.0);
    outer->releaseReference();

    // The consumer goes first, so that its declarations are gone before the class they name is
    // removed.
    top.removeChildLibrary ("Consumer");
    top.removeChildLibrary ("Provider");
}

/** A point class declared on top of a class that a removable library provides. */
class DerivedTestPoint : public qeltest::TestPoint
{
    QEL_OBJECT (DerivedTestPoint, qeltest::TestPoint)

public:
    // Declares nothing, so the class adds no variables and its x and y come from the base class
    // alone.
    static void declareVariables (qel::DeclarationContext&) {}
};

TEST_F (ClassRegistryTest, SurvivingSubclassesLetGoOfARemovedBaseClassAndTakeItsSuccessor)
{
    struct Provider : qel::Library
    {
        Provider() { declarePointClass (*this, "ProvidedBasePoint", "Object"); }
        juce::String getName() const override { return "BaseProvider"; }
    };
    struct Heirs : qel::Library
    {
        Heirs()
        {
            qel::declareClass<DerivedTestPoint> (*this, "DerivedPoint", "ProvidedBasePoint");
            // The second class reuses the same C++ type under another name, which gives a chain of
            // two heirs. The test can then check that removing the base reaches an indirect heir
            // as well.
            qel::Library::declareClass (*this, "FurtherDerivedPoint", new qel::TypedClass<DerivedTestPoint> ("DerivedPoint", {}));
        }
        juce::String getName() const override { return "Heirs"; }
    };
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new Provider());
    top.addChildLibrary (new Heirs());
    auto* derived = qel::findClassByName ("DerivedPoint");
    auto* further = qel::findClassByName ("FurtherDerivedPoint");
    ASSERT_NE (further, nullptr);
    further->initialize();
    ASSERT_NE (further->getDefaultObject(), nullptr);
    EXPECT_TRUE (further->inheritsFrom (qel::findClassByName ("ProvidedBasePoint")));
    // The index counts inherited variables: two from the provided base plus none from DerivedPoint
    // gives 2.
    EXPECT_EQ (further->getFirstOwnVariable(), 2); // the provided point's x and y

    // The class alone: removing its library would take the heirs' library with it.
    auto* provider = top.findChildLibrary ("BaseProvider");
    provider->removeClass (qel::findClassByName ("ProvidedBasePoint"));
    top.removeChildLibrary (provider);
    // Neither keeps the deleted base, directly or through the other.
    for (auto* cls : { derived, further })
    {
        // Both heirs drop back to the uninitialized state and hold no base pointer, so they must
        // be initialized again before they are used.
        EXPECT_FALSE (cls->isClassInitialized()) << cls->getName();
        EXPECT_EQ (cls->getInitializedBaseClass(), nullptr) << cls->getName();
    }

    top.addChildLibrary (new Provider());
    auto* successor = qel::findClassByName ("ProvidedBasePoint");
    // Only the furthest class is initialized here. The check on derived that follows shows that
    // this initializes the classes between it and the successor too.
    further->initialize();
    EXPECT_EQ (derived->getInitializedBaseClass(), successor);
    EXPECT_TRUE (further->inheritsFrom (successor));
    EXPECT_EQ (further->getFirstOwnVariable(), 2);
    auto* point = dynamic_cast<DerivedTestPoint*> (further->createObject (nullptr));
    ASSERT_NE (point, nullptr);
    point->addReference();
    // Both heirs share one C++ type, so the object has to carry the class that created it and
    // cannot derive it from the type.
    EXPECT_EQ (point->getClass(), further);
    point->releaseReference();

    top.removeChildLibrary ("Heirs");
    top.removeChildLibrary ("BaseProvider");
}

TEST_F (ClassRegistryTest, RemovingAGeneratorRemovesTemplateClassesOfOtherGeneratorsMadeFromItsClasses)
{
    auto* late = new qeltest::TestBoxGenerator();
    qel::Library::declareClassGenerator (*library, "LateBox", late);
    auto& registry = qel::ClassRegistry::getInstance();
    // The expression is kept across the removal on purpose, as it may still remember the class it
    // resolved to.
    auto* vector = parse ("OwnedVector(LateBox(TestValue))");
    ASSERT_NE (registry.resolveClassExpression (vector), nullptr);
    // A class made by LateBox from another LateBox class is a second dependent, which the removal
    // of the generator has to handle together with the first.
    ASSERT_NE (registry.findClassByName ("LateBox(LateBox(TestValue))"), nullptr);

    library->removeClassGenerator ("LateBox");
    // The expression read before still names the vector of the deleted class.
    for (auto* expression : { vector, parse ("OwnedVector(LateBox(TestValue))") })
    {
        juce::String error;
        auto* cls = registry.resolveClassExpressionWithError (expression, error);
        EXPECT_EQ (cls, nullptr) << cls->getFriendlyName();
        EXPECT_EQ (error, juce::String ("Could not find class generator \"LateBox\""));
    }
}

TEST_F (ClassRegistryTest, RemovingOneOfTwoClassesOfANameKeepsTheOther)
{
    struct Twin : qel::Library
    {
        juce::String getName() const override { return "Twin"; }
    };
    // Neither library joins the library tree. Declaring a class is enough for its name to be
    // found, and the test has to delete both libraries itself at the end.
    auto* first = new Twin();
    auto* second = new Twin();
    declarePointClass (*first, "TwinClass", "Object");
    auto* firstClass = first->getClasses().front();
    declarePointClass (*second, "TwinClass", "Object");
    auto* secondClass = second->getClasses().front();
    // When two classes share a name, the one declared last answers the lookup.
    EXPECT_EQ (qel::findClassByName ("TwinClass"), secondClass);

    // Removal must compare the class and not just the name. Clearing the entry by name would lose
    // the second class, which is still declared.
    first->removeClass (firstClass);
    EXPECT_EQ (qel::findClassByName ("TwinClass"), secondClass);
    second->removeClass (secondClass);
    EXPECT_EQ (qel::findClassByName ("TwinClass"), nullptr);
    delete first;
    delete second;
}

TEST_F (ClassRegistryTest, ANameResolvedBeforeAnotherClassTakesItResolvesToTheNewcomer)
{
    struct Taker : qel::Library
    {
        juce::String getName() const override { return "Taker"; }
    };
    // One expression is reused for the whole test, so whatever it remembers from an earlier step
    // is what the next step has to overcome.
    auto* expression = qel::ClassRegistry::getInstance().internClassName ("TakenOverClass");
    // Each answer is asked twice: the second comes from what the first resolution remembered.
    const auto resolvesTo = [expression] (qel::Class* expected) {
        for (int round = 0; round < 2; ++round)
        {
            EXPECT_EQ (qel::ClassRegistry::getInstance().resolveClassExpression (expression), expected) << "round " << round;
            EXPECT_EQ (qel::findClassByName ("TakenOverClass"), expected) << "round " << round;
        }
    };
    // Starts with a remembered miss. The first declaration must undo it, just as later
    // declarations must replace a remembered class.
    resolvesTo (nullptr);
    auto* first = new Taker();
    declarePointClass (*first, "TakenOverClass", "Object");
    auto* firstClass = first->getClasses().front();
    resolvesTo (firstClass);

    auto* second = new Taker();
    declarePointClass (*second, "TakenOverClass", "Object");
    auto* secondClass = second->getClasses().front();
    resolvesTo (secondClass);

    // Removing the newer class uncovers the older one, so the sequence of answers is none, first,
    // second, first, none.
    second->removeClass (secondClass);
    resolvesTo (firstClass);
    first->removeClass (firstClass);
    resolvesTo (nullptr);
    delete first;
    delete second;
}

/** An object type no class is declared for until the test declares one under its name. */
class LateNamedObject : public qel::Object
{
    QEL_OBJECT (LateNamedObject, qel::Object)
};

TEST_F (ClassRegistryTest, AnObjectOfATypeWithoutAClassFindsOneDeclaredUnderItsNameLater)
{
    struct Late : qel::Library
    {
        juce::String getName() const override { return "Late"; }
    };
    // Asked twice: the second answer comes from the miss remembered for the type.
    for (int round = 0; round < 2; ++round)
    {
        LateNamedObject before;
        EXPECT_EQ (before.getClass(), nullptr) << "round " << round;
    }
    // This local hides the fixture's member of the same name, so the calls below act on the Late
    // library.
    auto* library = new Late();
    // The class creates TestPoint instances, but that plays no part here: LateNamedObject is
    // matched to it by name alone.
    declarePointClass (*library, "LateNamedObject", "Object");
    auto* declared = library->getClasses().front();
    for (int round = 0; round < 2; ++round)
    {
        // A fresh object is made in each round, so the answer has to come from what is remembered
        // for the type and not from the earlier object.
        LateNamedObject after;
        EXPECT_EQ (after.getClass(), declared) << "round " << round;
    }
    library->removeClass (declared);
    LateNamedObject gone;
    // After the removal the type is back to having no class, so the remembered hit has to be
    // forgotten just like the remembered miss before.
    EXPECT_EQ (gone.getClass(), nullptr);
    delete library;
}

/** Holds a point declared under a name that two libraries provide. */
class ShadowedPointHolder : public qel::Object
{
    QEL_OBJECT (ShadowedPointHolder, qel::Object)

public:
    ShadowedPointHolder() { point.setParent (this); }
    qeltest::TestPoint point;
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ShadowedPointHolder::point, "ShadowedPoint", "point"); }
};

TEST_F (ClassRegistryTest, RemovingAClassThatHidAnotherOfItsNameBringsTheHiddenOneBack)
{
    struct Provider : qel::Library
    {
        // The library name is a parameter because two providers of the same class live in the tree
        // together and need to be told apart.
        explicit Provider (juce::String n) : name (std::move (n)) { declarePointClass (*this, "ShadowedPoint", "Object"); }
        juce::String getName() const override { return name; }
        juce::String name;
    };
    struct Heirs : qel::Library
    {
        Heirs()
        {
            qel::Library::declareClass (*this, "ShadowedPointHeir", new qel::TypedClass<DerivedTestPoint> ("ShadowedPoint", {}));
            qel::declareClass<ShadowedPointHolder> (*this, "ShadowedPointHolder", "Object");
        }
        juce::String getName() const override { return "ShadowHeirs"; }
    };
    auto& top = qel::getTopLevelLibrary();
    auto* original = new Provider ("OriginalProvider");
    top.addChildLibrary (original);
    auto* originalClass = original->getClasses().front();
    auto* standIn = new Provider ("StandInProvider");
    top.addChildLibrary (standIn);
    auto* standInClass = standIn->getClasses().front();
    top.addChildLibrary (new Heirs());
    auto* heir = qel::findClassByName ("ShadowedPointHeir");
    auto* holder = qel::findClassByName ("ShadowedPointHolder");
    ASSERT_NE (heir, nullptr);
    ASSERT_NE (holder, nullptr);
    EXPECT_EQ (qel::findClassByName ("ShadowedPoint"), standInClass);
    EXPECT_EQ (heir->getInitializedBaseClass(), standInClass);
    EXPECT_EQ (holder->getVariableSignature (0)->getVariableClass(), standInClass);

    // The classes alone: removing their libraries would take the heirs' library with them.
    standIn->removeClass (standInClass);
    top.removeChildLibrary (standIn);
    EXPECT_EQ (qel::findClassByName ("ShadowedPoint"), originalClass);
    // The heir loses its initialization even though another class of the name is available. The
    // next call to initialize looks the base name up again and finds the original.
    EXPECT_FALSE (heir->isClassInitialized());
    heir->initialize();
    EXPECT_EQ (heir->getInitializedBaseClass(), originalClass);
    EXPECT_TRUE (heir->inheritsFrom (qel::findClassByName ("ShadowedPoint")));
    // Unlike the base class, the variable's class needs no explicit step here: the signature
    // already answers with the class that came back.
    EXPECT_EQ (holder->getVariableSignature (0)->getVariableClass(), originalClass);
    auto* object = dynamic_cast<ShadowedPointHolder*> (holder->createObject (nullptr));
    ASSERT_NE (object, nullptr);
    object->addReference();
    EXPECT_EQ (object->point.getClass(), originalClass);
    object->releaseReference();

    // With no other class of the name left, the name resolves to nothing.
    original->removeClass (originalClass);
    top.removeChildLibrary (original);
    juce::String error;
    EXPECT_EQ (qel::ClassRegistry::getInstance().findClassByNameWithError ("ShadowedPoint", error), nullptr);
    EXPECT_EQ (error, juce::String ("Could not find class \"ShadowedPoint\""));
    // With no class left to fall back on, the heir has no base at all, while the holder's variable
    // turns to Void.
    EXPECT_FALSE (heir->isClassInitialized());
    EXPECT_EQ (heir->getInitializedBaseClass(), nullptr);
    EXPECT_EQ (holder->getVariableSignature (0)->getVariableClass(), qel::findClassByName ("Void"));

    top.removeChildLibrary ("ShadowHeirs");
}

TEST_F (ClassRegistryTest, AutoDeclaredSingletonsHoldOneInstancePerConcreteSubclass)
{
    auto& registry = qel::ClassRegistry::getInstance();
    // The set is given only the name of its base class and is registered before any such class
    // exists, so it has to react to declarations as they arrive.
    auto* set = new qel::AutoDeclaredSingletons ("SingletonBase");
    registry.addAutoDeclaredSingletons (set);

    struct Singletons : qel::Library
    {
        Singletons()
        {
            // The five declarations each test one rule. A class unrelated to the base, the base
            // itself and an abstract subclass get no instance, while a direct and an indirect
            // concrete subclass do. That leaves two of five, in order of declaration.
            declarePointClass (*this, "BeforeBase", "Object");
            declarePointClass (*this, "SingletonBase", "Object");
            declarePointClass (*this, "SingletonOne", "SingletonBase");
            declarePointClass (*this, "SingletonAbstract", "SingletonBase", { .isAbstract = true });
            declarePointClass (*this, "SingletonTwo", "SingletonOne");
        }
        juce::String getName() const override { return "Singletons"; }
    };
    auto* singletons = new Singletons();
    qel::getTopLevelLibrary().addChildLibrary (singletons);

    ASSERT_EQ (set->getSingletons().size(), 2u);
    EXPECT_EQ (set->getSingletons()[0]->getClass()->getName(), juce::String ("SingletonOne"));
    EXPECT_EQ (set->getSingletons()[1]->getClass()->getName(), juce::String ("SingletonTwo"));

    // Removing one class takes only its own singleton out of the set. The instance of
    // SingletonOne, on which the removed class was based, stays.
    singletons->removeClass (qel::findClassByName ("SingletonTwo"));
    EXPECT_EQ (set->getSingletons().size(), 1u);

    qel::getTopLevelLibrary().removeChildLibrary (singletons);
    EXPECT_TRUE (set->getSingletons().empty());
    // The base class goes with the library, and the set must not keep a pointer to it.
    EXPECT_EQ (set->getBaseClass(), nullptr);
    registry.removeAutoDeclaredSingletons (set);
}
} // namespace classRegistryTest
