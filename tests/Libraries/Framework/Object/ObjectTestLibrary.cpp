// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ObjectTestLibrary.h"

#include <cmath>

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/State.h"

namespace qeltest
{
// Supplies the small classes that the object tests work on and puts them into the class system for
// the length of a suite. SetUpTestSuite initializes the class system, then builds the library,
// whose constructor registers each class by name, with a base declared before the classes that
// name it. The declareAttributes and declareVariables functions give values as state text. A value
// changes through storeValue when set or loaded, but copyTo assigns it directly. Box classes are
// made by a generator whose counter can be reached through the library.
bool TestValue::setValue (double newValue, bool notify)
{
    return storeValue (value, newValue, notify);
}

// A target of an unrelated class is left untouched without any report, while a derived one such as
// BoundedValue passes the cast. The assignment bypasses setValue, so nothing is notified from
// here.
void TestValue::copyTo (qel::Object& target) const
{
    if (auto* other = dynamic_cast<TestValue*> (&target))
        other->value = value;
}

// Compares exactly, with no tolerance. The cast accepts derived classes, so a TestValue equals a
// BoundedValue holding the same number; a NaN equals nothing, not even itself.
bool TestValue::equals (const qel::Object& other) const
{
    auto* value2 = dynamic_cast<const TestValue*> (&other);
    return value2 != nullptr && value2->value == value;
}

// Whole numbers lose their decimal point: -2.0 gives "-2". Others get twelve decimal places, so
// 1.5 gives "1.500000000000".
juce::String TestValue::toString() const
{
    return value == std::floor (value) ? juce::String ((juce::int64) value) : juce::String (value, 12);
}

void TestValue::save (qel::ObjectExporter& exporter) const
{
    exporter.writeReal (value);
}

// Accepts integer states as well as real ones, so 7 loads as 7.0. When no real can be read it
// returns false and the old value stays.
bool TestValue::load (qel::ObjectImporter& importer)
{
    if (importer.getCurrentKind() == qel::State::Type::integerType)
    {
        std::int64_t whole = 0;
        importer.readInteger (whole);
        setValue ((double) whole);
        return true;
    }
    double read = 0.0;
    if (! importer.readReal (read))
        return false;
    setValue (read);
    return true;
}

void BoundedValue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("minimum", "0.0");
    c.attribute ("friendlyName", "\"Bounded\"");
}

void TestPoint::declareVariables (qel::DeclarationContext& c)
{
    // Both defaults differ from the 0.0 of the C++ member, so 1.5 and -2.0 show that the
    // declaration was applied.
    c.variable (&TestPoint::x, "TestValue", "x", { { "default", "1.5" } });
    c.variable (&TestPoint::y, "TestValue", "y", { { "default", "-2.0" } });
}

void TestShape::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("nameForFriendlyNames", "\"Shape\"");
    // Without inner quotes the text is a class expression; the line above, with them, is a string.
    c.attribute ("interpolationKey", "TestValue");
}

void TestShape::declareVariables (qel::DeclarationContext& c)
{
    // This default names x only. For y, TestPoint itself declares -2.0.
    c.variable (&TestShape::position, "TestPoint", "position", { { "default", "{x = 3.0}" } });
    c.variable (&TestShape::weight, "TestValue", "weight", { { "default", "10" }, { "friendlyName", "\"Mass\"" } });
    c.readOnlyVariable (&TestShape::area, "TestValue", "area", { { "visible", "False" } });
}

void TestCircleShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TestCircleShape::radius, "TestValue", "radius", { { "default", "0.5" }, { "propagateChildrenChanges", "True" } });
    // Replaces one attribute of a variable that TestShape declared, found by its name: the default
    // goes from 10 to 20.0, and the "Mass" friendly name needs no repeating.
    c.variableAttribute ("weight", "default", "20.0");
}

/** SharedPoint's meta-class: the signatures of TestPoint, shared. */
class SharedPointClass : public qel::TypedClass<SharedPoint>
{
public:
    SharedPointClass() : TypedClass ("Object", {}) {}
    // The indices must follow the order in which TestPoint declares its variables, x then y,
    // because the signatures are taken from there. The cast is unchecked, so the object has to be
    // a SharedPoint; any other index gives null.
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        auto& point = static_cast<SharedPoint&> (*object);
        return index == 0 ? &point.x : index == 1 ? &point.y
                                                  : nullptr;
    }
    void declareVariables (qel::ExecutionContext&) override { declareVariablesOf ("TestPoint", 0, -1); }
};

/** Box(X): instances are TestValue objects; the argument is published as the attribute "content". */
class TestBoxClass : public qel::Class
{
public:
    explicit TestBoxClass (std::shared_ptr<qel::State> argument) : argument (std::move (argument)) {}

    qel::Class* getBaseClass() const override { return findClassByName ("TestValue"); }
    qel::Object* createInstance() const override { return new TestValue(); }
    void declareAttributes (qel::ExecutionContext& context) override { declareAttribute (context, "content", argument); }

private:
    std::shared_ptr<qel::State> argument;
};

// Returns null with the error set unless the parameters are a class expression that resolves. The
// type is tested first, so the expression value is read only from a state that has one.
qel::Class* TestBoxGenerator::generateClass (const qel::State& parameters, juce::String& error)
{
    // Resolved afresh: the parameters belong to an interned expression that outlives its classes.
    if (parameters.getType() != qel::State::Type::classExpressionType || qel::ClassRegistry::getInstance().resolveClassExpression (parameters.getClassExpressionValue()) == nullptr)
    {
        error = "Box needs a class";
        return nullptr;
    }
    // Reached only after the checks, so refused arguments do not count.
    ++generated;
    // The class gets its own copy of the state and shares nothing with the caller's reference.
    return new TestBoxClass (std::make_shared<qel::State> (parameters));
}

ObjectTestLibrary::ObjectTestLibrary()
{
    qel::declareClass<TestValue> (*this, "TestValue", "Object");
    qel::declareClass<BoundedValue> (*this, "BoundedValue", "TestValue");
    qel::declareClass<TestPoint> (*this, "TestPoint", "Object");
    qel::declareClass<TestShape> (*this, "TestShape", "Object", { .version = 3 });
    qel::declareClass<TestCircleShape> (*this, "TestCircleShape", "TestShape");
    qel::declareClass<StrictBoundedValue> (*this, "StrictBoundedValue", "BoundedValue");
    // The registered name differs from the C++ name and equals the nameForFriendlyNames text of
    // its base, TestShape.
    qel::declareClass<PlainShape> (*this, "Shape", "TestShape");
    // The meta-class is written by hand, so it is stored in the static member here and then
    // registered through that same pointer.
    SharedPoint::staticMetaClass = new SharedPointClass();
    declareClass (*this, "SharedPoint", SharedPoint::staticMetaClass);
    qel::declareClass<TestAbstract> (*this, "TestAbstract", "Object");
    boxGenerator = new TestBoxGenerator();
    declareClassGenerator (*this, "Box", boxGenerator);
}

ObjectTestLibrary* ObjectTestSuite::library = nullptr;

void ObjectTestSuite::SetUpTestSuite()
{
    auto& top = qel::initializeClassSystem();
    library = new ObjectTestLibrary();
    top.addChildLibrary (library);
}

// Removal comes first because it needs the pointer. Outside a running suite library is null, and
// the next set-up builds a new one.
void ObjectTestSuite::TearDownTestSuite()
{
    qel::getTopLevelLibrary().removeChildLibrary (library);
    library = nullptr;
}

} // namespace qeltest
