// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Object/VariableSignature.h"

namespace libraryTest
{
using namespace qeltest;
using LibraryTest = ObjectTestSuite;

/** Records the order in which classes are initialised, deinitialised and deleted. */
std::vector<juce::String> lifecycle;

// Meta-class for TestValue instances that writes to lifecycle when its variables are declared and
// when it is deleted. A test empties the log, acts on a library, then compares the whole sequence
// at once.
class RecordedClass : public qel::TypedClass<TestValue>
{
public:
    RecordedClass (juce::String name, const juce::String& base) : TypedClass (base, {}), name (std::move (name)) {}
    ~RecordedClass() override { lifecycle.push_back ("delete " + name); }
    void declareVariables (qel::ExecutionContext& context) override
    {
        // The entry goes in before the base class runs, so the log shows when the declaration
        // starts. The base call still has to follow, because it does the actual declaring for
        // TestValue.
        lifecycle.push_back ("declare " + name);
        TypedClass::declareVariables (context);
    }

    juce::String name;
};

// Library with three recorded classes, where the one named Third is the base of the other two.
// With the name "Outer" it declares OuterThird from Object, then OuterFirst and OuterSecond from
// OuterThird.
struct OrderedLibrary : qel::Library
{
    explicit OrderedLibrary (juce::String libraryName) : libraryName (std::move (libraryName))
    {
        // Third comes first because the other two name it as their base. The sequence is not
        // alphabetical either, so the expected logs tell declaration order apart from sorted
        // order.
        for (juce::String className : { "Third", "First", "Second" })
        {
            // The member has to be named through this: the constructor parameter of the same name
            // hides it and has already been moved from.
            const auto name = this->libraryName + className;
            declareClass (*this, name, new RecordedClass (name, className == "Third" ? "Object" : this->libraryName + "Third"));
        }
    }
    // A derived destructor body runs before the base destructor, so this entry precedes those of
    // the child libraries and classes that qel::Library tears down afterwards.
    ~OrderedLibrary() override { lifecycle.push_back ("delete library " + libraryName); }
    juce::String getName() const override { return libraryName; }
    juce::String libraryName;
};

// Needs no constructor arguments, which lets create<InnerLibrary> serve as a factory in a child
// table.
struct InnerLibrary : OrderedLibrary
{
    InnerLibrary() : OrderedLibrary ("Inner") {}
};

// Builds a two-level tree, attaches it in one step and removes it again. Declaration runs parent
// before child; removal runs child before parent, and backwards within a library.
TEST_F (LibraryTest, ClassesAreDeclaredInOrderAndRemovedInReverse)
{
    // The log is a global shared by the tests here, so each one starts by dropping what earlier
    // tests left in it.
    lifecycle.clear();
    auto* outer = new OrderedLibrary ("Outer");
    // The child is attached while its parent is still outside the tree, so nothing has been
    // declared yet; both are initialised together once the parent is added to the top-level
    // library.
    outer->addChildLibrary (new OrderedLibrary ("Inner"));
    EXPECT_FALSE (outer->isLibraryInitialized()); // only the top-level library initialises on adding
    qel::getTopLevelLibrary().addChildLibrary (outer);
    // A library's own classes are declared before those of its children, so a child's class can
    // derive from a class of its parent library.
    EXPECT_EQ (lifecycle, (std::vector<juce::String> { "declare OuterThird", "declare OuterFirst", "declare OuterSecond", "declare InnerThird", "declare InnerFirst", "declare InnerSecond" }));

    EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("Outer/Inner"), outer->findChildLibrary ("Inner"));
    // A class in a nested library is found by its bare name, without a path, and points back to
    // the library that declared it, not to the outermost one.
    EXPECT_EQ (qel::findClassByName ("InnerFirst")->getLibrary(), outer->findChildLibrary ("Inner"));

    lifecycle.clear();
    // Removal deletes the library, so outer dangles from here on and must not be used in the
    // checks below.
    qel::getTopLevelLibrary().removeChildLibrary ("Outer");
    // The two library entries come first because they are written by the derived destructor
    // bodies. Then the inner classes go, last declared first, and after them the outer ones, so a
    // base class outlives the classes derived from it.
    EXPECT_EQ (lifecycle, (std::vector<juce::String> { "delete library Outer", "delete library Inner", "delete InnerSecond", "delete InnerFirst", "delete InnerThird", "delete OuterSecond", "delete OuterFirst", "delete OuterThird" }));
    EXPECT_EQ (qel::findClassByName ("OuterFirst"), nullptr);
}

// Library whose children come from a static table instead of separate addChildLibrary calls. The
// table has one entry of each kind: a working factory, a name without a factory, and a factory
// that returns null.
struct TableLibrary : qel::Library
{
    static qel::Library* failToCreate() { return nullptr; }
    static constexpr ChildLibrary children[] = { { "Inner", &create<InnerLibrary> }, { "NotYetBuilt" }, { "Failing", &failToCreate } };
    TableLibrary()
    {
        // Children are added before this library declares its own classes, yet teardown still
        // deletes the children's classes first, as the test below checks.
        addChildLibraries (children);
        declareClass (*this, "TableFirst", new RecordedClass ("TableFirst", "Object"));
        declareClass (*this, "TableSecond", new RecordedClass ("TableSecond", "TableFirst"));
    }
    ~TableLibrary() override { lifecycle.push_back ("delete library Table"); }
    juce::String getName() const override { return "Table"; }
};

// Checks what each kind of table entry turns into, then that the qel::Library destructor removes
// the children with no code for it in TableLibrary.
TEST_F (LibraryTest, AChildTableMakesTheChildrenInOrderAndTheBaseTearsThemDown)
{
    lifecycle.clear();
    qel::getTopLevelLibrary().addChildLibrary (new TableLibrary());
    auto* table = qel::getTopLevelLibrary().findChildLibrary ("Table");
    ASSERT_NE (table, nullptr);
    std::vector<juce::String> names;
    for (auto* child : table->getChildLibraries())
        names.push_back (child->getName());
    EXPECT_EQ (names, (std::vector<juce::String> { "Inner", "NotYetBuilt" })) << "a placeholder keeps its place; a failed factory adds nothing";
    // An entry without a factory becomes a real library: it can be found by name, has its parent
    // set and is initialised with the rest, but holds no classes.
    EXPECT_TRUE (table->findChildLibrary ("NotYetBuilt")->getClasses().empty());
    EXPECT_EQ (table->findChildLibrary ("NotYetBuilt")->getParent(), table);
    EXPECT_TRUE (table->findChildLibrary ("NotYetBuilt")->isLibraryInitialized());

    lifecycle.clear();
    // Removal also accepts the library itself instead of its name. The pointer is invalid
    // afterwards.
    qel::getTopLevelLibrary().removeChildLibrary (table);
    // NotYetBuilt leaves no trace here, since a placeholder has neither a recording destructor nor
    // recorded classes. TableSecond goes before TableFirst, which is its base.
    EXPECT_EQ (lifecycle, (std::vector<juce::String> { "delete library Table", "delete library Inner", "delete InnerSecond", "delete InnerFirst", "delete InnerThird",
                                                       "delete TableSecond", "delete TableFirst" }));
    EXPECT_EQ (qel::findClassByName ("InnerFirst"), nullptr);
    EXPECT_EQ (qel::findClassByName ("TableFirst"), nullptr);
}

TEST_F (LibraryTest, FrameworkTreeHoldsTheCoreLibrary)
{
    auto& top = qel::getTopLevelLibrary();
    EXPECT_EQ (top.getName(), juce::String ("<top-level>"));
    EXPECT_EQ (top.toString(), juce::String ("<top-level>"));
    std::vector<juce::String> children;
    for (auto* child : top.findChildLibrary ("Qel")->getChildLibraries())
        children.push_back (child->getName());
    // An assertion rather than an expectation, because the next lines index the first two
    // elements.
    ASSERT_GE (children.size(), 2u); // other framework libraries follow as they are built
    EXPECT_EQ (children[0], juce::String ("Core"));
    EXPECT_EQ (children[1], juce::String ("Atomic"));
    auto* core = top.findLibraryByPath ("Qel/Core");
    ASSERT_NE (core, nullptr);
    EXPECT_EQ (core->getName(), juce::String ("Core"));
    // A path is followed step by step: a missing step gives null, and the search does not skip it
    // to reach the Core behind it.
    EXPECT_EQ (top.findLibraryByPath ("Qel/Missing/Core"), nullptr);
    EXPECT_EQ (top.findChildLibrary ("Qel")->getParent(), &top);

    std::vector<juce::String> names;
    for (auto* c : core->getClasses())
        names.push_back (c->getName());
    // The full list in declaration order, so adding, removing or moving a class in Core means
    // changing this line too.
    EXPECT_EQ (names, (std::vector<juce::String> { "Object", "Class", "Library", "ObjectSpace", "ObjectConverter" }));

    EXPECT_EQ (qel::classOf<qel::Object>(), qel::findClassByName ("Object"));
    EXPECT_EQ (qel::classOf<qel::Class>(), qel::findClassByName ("Class"));
    EXPECT_EQ (qel::classOf<qel::Library>(), qel::findClassByName ("Library"));
    // Object is the root of the hierarchy and so has no base, while Class is described by itself:
    // its own meta-class is Class.
    EXPECT_EQ (qel::findClassByName ("Object")->getBaseClass(), nullptr);
    EXPECT_EQ (qel::findClassByName ("Class")->getClass(), qel::classOf<qel::Class>());
    EXPECT_EQ (core->getClass(), qel::classOf<qel::Library>());
    EXPECT_EQ (qel::findClassByName ("ObjectSpace")->getVariableSignature (0)->name, juce::String ("name"));
    EXPECT_TRUE (qel::findClassByName ("ObjectSpace")->getVariableSignature (0)->readOnly);

    // A second start finds the framework already there.
    qel::initializeClassSystem();
    // Counts by name instead of comparing the number of children, so other libraries under the top
    // level do not affect the result.
    int frameworks = 0;
    for (auto* child : top.getChildLibraries())
        frameworks += child->getName() == "Qel" ? 1 : 0;
    EXPECT_EQ (frameworks, 1);
}

// Collects once over the whole tree with the flag set and once over the test library with it
// clear, to show what the flag leaves out.
TEST_F (LibraryTest, CollectClassesListsConcreteDescendantsInTreeOrder)
{
    std::vector<qel::Class*> found;
    qel::getTopLevelLibrary().collectClasses (qel::classOf<qel::Object>(), true, found);
    // Compares by class pointer. A name that is not registered resolves to null and therefore
    // counts as not contained.
    auto contains = [&found] (const char* name) { return std::find (found.begin(), found.end(), qel::findClassByName (name)) != found.end(); };
    EXPECT_TRUE (contains ("ObjectSpace"));
    EXPECT_TRUE (contains ("TestShape"));
    EXPECT_FALSE (contains ("Object"));
    EXPECT_FALSE (contains ("Library"));
    EXPECT_FALSE (contains ("TestAbstract"));

    found.clear();
    // With false the class asked for is itself in the result, followed by its descendants in the
    // order the library holds them.
    library->collectClasses (qel::findClassByName ("TestShape"), false, found);
    ASSERT_EQ (found.size(), 3u);
    EXPECT_EQ (found[0], qel::findClassByName ("TestShape"));
    EXPECT_EQ (found[1], qel::findClassByName ("TestCircleShape"));
    EXPECT_EQ (found[2], qel::findClassByName ("Shape"));
}

// Takes the fixture's library down and up again without removing it: the classes stay registered
// by name while they are uninitialised.
TEST_F (LibraryTest, DeinitialisedLibrariesInitialiseAgain)
{
    library->deinitialize();
    EXPECT_FALSE (qel::findClassByName ("TestShape")->isClassInitialized());
    library->initialize();
    EXPECT_TRUE (qel::findClassByName ("TestShape")->isClassInitialized());
    // Three again, not six: the earlier signatures are not kept when the variables are declared a
    // second time.
    EXPECT_EQ (qel::findClassByName ("TestShape")->getNumVariableSignatures(), 3);
}

/** A library declaring recorded classes, each as name and base text. */
struct DeclaringLibrary : qel::Library
{
    // Declares in the order given, so a class that serves as a base for another in the same list
    // belongs before it.
    DeclaringLibrary (juce::String libraryName, std::vector<std::pair<juce::String, juce::String>> declarations) : libraryName (std::move (libraryName))
    {
        for (auto& [name, base] : declarations)
            declareClass (*this, name, new RecordedClass (name, base));
    }
    ~DeclaringLibrary() override { lifecycle.push_back ("delete library " + libraryName); }
    juce::String getName() const override { return libraryName; }
    juce::String libraryName;
};

/** Converts one DependencyBase value into a TestValue. */
class DependentConverter : public qel::Converter<TestValue, TestValue>
{
    QEL_OBJECT (DependentConverter, qel::ObjectConverter)

public:
    // Reports success without touching the target. The tests need this converter only to be
    // registered and found.
    bool convertTyped (qel::ExecutionContext&, const TestValue&, TestValue&) const override { return true; }
};

struct DependentConverterLibrary : qel::Library
{
    // The dependency sits in a template argument: the base is a generated Converter class whose
    // source is DependencyBase. Removing the library of DependencyBase must therefore take this
    // one along, although no class here names it as a direct base.
    DependentConverterLibrary() { qel::declareClass<DependentConverter> (*this, "DependentConverter", "Converter({source=DependencyBase, target=TestValue})"); }
    ~DependentConverterLibrary() override { lifecycle.push_back ("delete library DependentConverters"); }
    juce::String getName() const override { return "DependentConverters"; }
};

/** Adds, under the top-level library: Base (DependencyBase), Holder with its child Derived
    (DependencyDerived: DependencyBase), Unrelated (UnrelatedValue: TestValue), Boxed
    (DependencyBoxed: Box(DependencyBase)) and DependentConverters (a converter from DependencyBase). */
void addDependentLibraries()
{
    auto& top = qel::getTopLevelLibrary();
    // Base has to come first, because the Derived, Boxed and DependentConverters libraries all
    // name DependencyBase in their class declarations.
    top.addChildLibrary (new DeclaringLibrary ("Base", { { "DependencyBase", "TestValue" } }));
    auto* holder = new DeclaringLibrary ("Holder", { { "HolderValue", "TestValue" } });
    // Derived is nested so that the dependent class sits one level below a library whose own
    // class, HolderValue, does not depend on DependencyBase.
    holder->addChildLibrary (new DeclaringLibrary ("Derived", { { "DependencyDerived", "DependencyBase" } }));
    top.addChildLibrary (holder);
    top.addChildLibrary (new DeclaringLibrary ("Unrelated", { { "UnrelatedValue", "TestValue" } }));
    top.addChildLibrary (new DeclaringLibrary ("Boxed", { { "DependencyBoxed", "Box(DependencyBase)" } }));
    top.addChildLibrary (new DependentConverterLibrary());
}

// Removing one library must take along those that depend on it by inheritance, by template
// argument or through a converter, and leave unrelated ones alone. Adding everything again must
// then bind to the new class objects, not to the deleted ones.
TEST_F (LibraryTest, RemovingALibraryFirstRemovesTheLibrariesDerivingFromItLastFirst)
{
    auto& top = qel::getTopLevelLibrary();
    auto& converters = qel::ObjectConverters::getInstance();
    // Converters from other libraries may be registered already, so the checks compare against
    // this count instead of fixed numbers.
    const auto convertersBefore = converters.getSingletons().size();
    addDependentLibraries();
    ASSERT_NE (qel::findClassByName ("DependencyDerived"), nullptr);
    EXPECT_EQ (qel::findClassByName ("DependencyDerived")->getInitializedBaseClass(), qel::findClassByName ("DependencyBase"));
    EXPECT_EQ (converters.getSingletons().size(), convertersBefore + 1);

    lifecycle.clear();
    // Dependents go in reverse order of adding: DependentConverters, Boxed, then Holder, and Base
    // itself last. Holder goes as a whole because of its child Derived, so HolderValue disappears
    // with it.
    top.removeChildLibrary ("Base");
    // Deriving classes would be left registered but without their base, variables or converter.
    EXPECT_EQ (lifecycle, (std::vector<juce::String> { "delete library DependentConverters", "delete library Boxed", "delete DependencyBoxed", "delete library Holder",
                                                       "delete library Derived", "delete DependencyDerived", "delete HolderValue", "delete library Base",
                                                       "delete DependencyBase" }));
    for (const char* gone : { "Base", "Boxed", "DependentConverters", "Holder" })
        EXPECT_EQ (top.findLibraryByPath (gone), nullptr) << gone;
    for (const char* gone : { "DependencyBase", "DependencyDerived", "DependencyBoxed", "DependentConverter", "HolderValue" })
        EXPECT_EQ (qel::findClassByName (gone), nullptr) << gone;
    EXPECT_EQ (converters.getSingletons().size(), convertersBefore);
    // UnrelatedValue derives from TestValue only, so its library is neither removed nor
    // deinitialised.
    EXPECT_TRUE (qel::findClassByName ("UnrelatedValue")->isClassInitialized());

    // Added again, everything finds the new classes.
    top.removeChildLibrary ("Unrelated");
    // Adds all five top-level libraries once more, which is why the surviving Unrelated had to be
    // removed first.
    addDependentLibraries();
    auto* base = qel::findClassByName ("DependencyBase");
    EXPECT_EQ (qel::findClassByName ("DependencyDerived")->getInitializedBaseClass(), base);
    EXPECT_EQ (qel::findClassByName ("DependencyBoxed")->getInitializedBaseClass(), qel::findClassByName ("Box(DependencyBase)"));
    auto* value = base->createObject (nullptr);
    ASSERT_NE (value, nullptr);
    // A new object is in the owned state, where a release does nothing. Taking a reference makes
    // the later release delete it.
    value->addReference();
    auto* converter = converters.findConverter (*value, qel::findClassByName ("TestValue"));
    value->releaseReference();
    ASSERT_NE (converter, nullptr);
    EXPECT_EQ (converter->getSourceClass(), base);

    lifecycle.clear();
    // Dependents are named before Base here, so each call removes just the library it names.
    for (const char* name : { "DependentConverters", "Boxed", "Unrelated", "Holder", "Base" })
        top.removeChildLibrary (name);
    // Six libraries (Base, Holder, Derived, Unrelated, Boxed, DependentConverters) and five
    // recorded classes make eleven entries. DependentConverter is not a recorded class and adds
    // none.
    EXPECT_EQ (lifecycle.size(), 11u);
    EXPECT_EQ (converters.getSingletons().size(), convertersBefore);
}

/** Holds, by default, a value of a class from another library. */
class DefaultHolder : public qel::Object
{
    QEL_OBJECT (DefaultHolder, qel::Object)

public:
    // The other library's class appears only in the text of a default value, so DefaultHolder does
    // not depend on it by inheritance. The instance it makes lives in the default object of this
    // class.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&DefaultHolder::held, "OwnedPointer(Object)", "held", { { "default", "=> 'ProvidedByDefault {}" } }); }
    DefaultHolder() { held.setParent (this); }
    // Lets go of the held object while the holder is still complete, before the member destructors
    // run.
    ~DefaultHolder() override { held.set (nullptr, false); }
    qel::ObjectOwnedPointer held;
};

struct DefaultHolderLibrary : qel::Library
{
    DefaultHolderLibrary() { qel::declareClass<DefaultHolder> (*this, "DefaultHolder", "Object"); }
    juce::String getName() const override { return "DefaultHolders"; }
};

// A default object may hold an instance of a class from another library. When that library goes,
// the instance must go too, while the holder's library stays.
TEST_F (LibraryTest, RemovingALibraryLetsNoDefaultObjectKeepAnInstanceOfItsClasses)
{
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new DeclaringLibrary ("DefaultProvider", { { "ProvidedByDefault", "TestValue" } }));
    top.addChildLibrary (new DefaultHolderLibrary());
    auto* holderClass = qel::findClassByName ("DefaultHolder");
    // Fetches the default object anew on each call, since it may be released and rebuilt in
    // between, and gives null when nothing is held.
    auto heldClass = [holderClass] {
        auto* held = static_cast<DefaultHolder*> (holderClass->getDefaultObject())->held.get();
        return held != nullptr ? held->getClass() : nullptr;
    };
    ASSERT_EQ (heldClass(), qel::findClassByName ("ProvidedByDefault"));

    top.removeChildLibrary ("DefaultProvider");
    EXPECT_EQ (top.findChildLibrary ("DefaultHolders"), holderClass->getLibrary()); // it does not derive from the removed class
    EXPECT_EQ (heldClass(), nullptr);

    top.addChildLibrary (new DeclaringLibrary ("DefaultProvider", { { "ProvidedByDefault", "TestValue" } }));
    // The default object built while the class was missing holds nothing. Releasing it makes the
    // next request build a new one, which applies the default text again.
    holderClass->releaseDefaultObject();
    EXPECT_EQ (heldClass(), qel::findClassByName ("ProvidedByDefault"));
    top.removeChildLibrary ("DefaultHolders");
    top.removeChildLibrary ("DefaultProvider");
}

TEST_F (LibraryTest, ShutdownRemovesEverythingAndTheSystemStartsAgain)
{
    // The statement runs in a child process, so shutting the class system down does not disturb
    // the other tests. It exits with 0 only if the static meta-classes became null and a fresh
    // start restored Core, but not TestShape, which belongs to the test library and is not added
    // by the start itself.
    EXPECT_EXIT (
        {
            qel::shutdownClassSystem();
            const bool gone = qel::Object::staticMetaClass == nullptr && qel::Class::staticMetaClass == nullptr;
            auto& top = qel::initializeClassSystem();
            const bool back = top.findLibraryByPath ("Qel/Core") != nullptr && qel::findClassByName ("Class") == qel::classOf<qel::Class>() && qel::findClassByName ("TestShape") == nullptr;
            std::exit (gone && back ? 0 : 1);
        },
        testing::ExitedWithCode (0), "");
}
} // namespace libraryTest
