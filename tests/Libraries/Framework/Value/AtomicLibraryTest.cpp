// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <cmath>
#include <variant>

namespace atomicLibraryTest
{
using valuetest::ValueTest;
using AtomicLibrary = ValueTest;

TEST_F (AtomicLibrary, RegistersItsClassesInOrderWithTheirBases)
{
    struct Row
    {
        const char* name;
        const char* base;
        bool isAbstract;
    };
    const Row rows[] = {
        { "Void", "Object", false },
        { "Trigger", "Object", false },
        { "AsyncTrigger", "Object", false },
        { "Boolean", "Object", false },
        { "Enumeration", "Object", false },
        { "Number", "Object", true },
        { "Integer", "Number", false },
        { "PositiveInteger", "Integer", false },
        { "PositiveInteger7Bits", "PositiveInteger", false },
        { "PositiveInteger8Bits", "PositiveInteger", false },
        { "PositiveInteger9Bits", "PositiveInteger", false },
        { "PositiveInteger14Bits", "PositiveInteger", false },
        { "StrictlyPositiveInteger", "PositiveInteger", false },
        { "BoundedPositiveInteger", "PositiveInteger", false },
        { "Real", "Number", false },
        { "PositiveReal", "Real", false },
        { "UnboundedPercentage", "Real", false },
        { "Percentage", "UnboundedPercentage", false },
        { "SignedPercentage", "UnboundedPercentage", false },
        { "Angle", "Real", false },
        { "SignedAngle", "Angle", false },
        { "SingleTurnAngle", "Angle", false },
        { "PositiveAngle", "Angle", false },
        { "Meters", "Real", false },
        { "Millimeters", "Real", false },
        { "PositiveMeters", "Meters", false },
        { "PositiveMillimeters", "Millimeters", false },
        { "Pixels", "Real", false },
        { "PositivePixels", "Pixels", false },
        { "Seconds", "PositiveReal", false },
        { "LuminousPower", "PositiveReal", false },
        { "Illuminance", "PositiveReal", false },
        { "Brightness", "PositiveReal", false },
        { "Frequency", "PositiveReal", false },
        { "Decibel", "PositiveReal", false },
        { "RelativeTime", "Real", false },
        { "String", "Object", false },
        { "ConfigurableString", "String", true },
        { "StringWithChoices", "ConfigurableString", false },
        { "MultiLineString", "String", false },
        { "SourceCode", "MultiLineString", false },
        { "NameableObject", "Object", false },
        { "ClassObject", "Object", false },
    };

    auto& library = valuetest::ensureAtomicLibrary();
    EXPECT_EQ (library.getName(), "Atomic");
    EXPECT_EQ (library.getDescription(), "");
    EXPECT_TRUE (library.getChildLibraries().empty());

    const auto& classes = library.getClasses();
    ASSERT_EQ (classes.size(), std::size (rows));

    for (size_t i = 0; i < classes.size(); ++i)
    {
        auto* cls = classes[i];
        EXPECT_EQ (cls->getName(), rows[i].name) << i;
        ASSERT_NE (cls->getBaseClass(), nullptr) << rows[i].name;
        EXPECT_EQ (cls->getBaseClass()->getName(), rows[i].base) << rows[i].name;
        EXPECT_EQ (cls->isAbstract(), rows[i].isAbstract) << rows[i].name;
        EXPECT_EQ (cls->getVersion(), 0) << rows[i].name;
        EXPECT_EQ (cls->getDescription(), "") << rows[i].name;
        EXPECT_EQ (qel::findClassByName (rows[i].name), cls) << rows[i].name;

        qel::Object* instance = cls->createInstance();
        EXPECT_EQ (instance == nullptr, rows[i].isAbstract) << rows[i].name;
        if (instance != nullptr)
        {
            EXPECT_EQ (instance->getClass(), cls) << rows[i].name;
            delete instance;
        }
    }

    ASSERT_EQ (library.getClassGenerators().size(), 1u);
    EXPECT_EQ (library.getClassGenerators()[0]->getName(), "Enumeration");
}

TEST_F (AtomicLibrary, StringIsTheNameOfStringObjects)
{
    EXPECT_EQ (qel::findClassByName ("String"), qel::classOf<qel::StringObject>());
    EXPECT_EQ (qel::findClassByName ("StringObject"), nullptr);

    qel::StringObject plain;
    qel::SourceCode source;
    qel::MultiLineString multiLine;
    EXPECT_EQ (plain.getClassName(), "String");
    EXPECT_EQ (source.getClassName(), "SourceCode");
    EXPECT_EQ (multiLine.getClassName(), "MultiLineString");
}

TEST_F (AtomicLibrary, GenericEnumerationAndItsGenerator)
{
    auto* generic = qel::classOf<qel::Enumeration>();
    ASSERT_NE (generic, nullptr);

    std::unique_ptr<qel::Object> value (generic->createInstance());
    auto* enumeration = dynamic_cast<qel::Enumeration*> (value.get());
    ASSERT_NE (enumeration, nullptr);
    EXPECT_EQ (enumeration->getClass(), generic);
    EXPECT_EQ (enumeration->getValue(), 0);

    // Generated enumerations number their elements in order and derive from the generic class.
    auto* colors = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("Enumeration({red, green})"));
    ASSERT_NE (colors, nullptr);
    ASSERT_EQ (colors->getNumElements(), 2);
    EXPECT_EQ (colors->getElementName (0), "red");
    EXPECT_EQ (colors->getElementName (1), "green");
    EXPECT_EQ (colors->getElementValue (1), 1);
    EXPECT_TRUE (colors->inheritsFrom (generic));
}

using Expected = std::variant<bool, std::int64_t, double, const char*, qel::Class* (*) ()>;

template <class T>
qel::Class* classGetter() { return qel::classOf<T>(); }

TEST_F (AtomicLibrary, DeclaresTheClassAttributes)
{
    constexpr double pi = 3.14159265358979323846;
    struct Row
    {
        const char* className;
        const char* attribute;
        Expected value;
    };
    const Row rows[] = {
        { "Void", "animatable", false },
        { "Trigger", "learnable", true },
        { "Boolean", "friendlyName", "On/off option" },
        { "Number", "learnable", true },
        { "Integer", "friendlyName", "Number" },
        { "Integer", "keepNameInFriendlyNames", true },
        { "Integer", "allowedCharacters", "()+-*/0123456789o" },
        { "PositiveInteger", "minimum", std::int64_t { 0 } },
        { "PositiveInteger7Bits", "maximum", std::int64_t { 127 } },
        { "PositiveInteger8Bits", "friendlyName", "Number (0 - 255)" },
        { "PositiveInteger9Bits", "maximum", std::int64_t { 511 } },
        { "PositiveInteger14Bits", "maximum", std::int64_t { 16383 } },
        { "StrictlyPositiveInteger", "minimum", std::int64_t { 1 } },
        { "StrictlyPositiveInteger", "friendlyName", "Positive Number (> 0)" },
        { "BoundedPositiveInteger", "interpolationKey", &classGetter<qel::PositiveInteger> },
        { "Real", "friendlyName", "Floating point number" },
        { "Real", "diff", &classGetter<qel::Real> },
        { "Real", "allowedCharacters", "()+-*/0123456789.e" },
        { "PositiveReal", "minimum", 0.0 },
        { "UnboundedPercentage", "unit", "%" },
        { "UnboundedPercentage", "maximum", 1.0 },
        { "Percentage", "diff", &classGetter<qel::SignedPercentage> },
        { "SignedPercentage", "minimum", -1.0 },
        { "SignedPercentage", "friendlyName", "Percentage (-100% - 100%)" },
        { "Angle", "unit", "deg" },
        { "Angle", "defaultLargeValue", 2.0 * pi },
        { "Angle", "diff", &classGetter<qel::Angle> },
        { "SignedAngle", "minimum", -pi },
        { "SignedAngle", "diff", &classGetter<qel::SingleTurnAngle> },
        { "SingleTurnAngle", "maximum", 2.0 * pi },
        { "SingleTurnAngle", "diff", &classGetter<qel::SignedAngle> },
        { "PositiveAngle", "maximum", pi },
        { "PositiveAngle", "friendlyName", "Angle (0 - 180 deg)" },
        { "Meters", "unit", "m" },
        { "Millimeters", "unit", "mm" },
        { "PositiveMeters", "diff", &classGetter<qel::Meters> },
        { "PositiveMillimeters", "diff", &classGetter<qel::Millimeters> },
        { "Pixels", "unit", "px" },
        { "PositivePixels", "friendlyName", "Pixels" },
        { "Seconds", "unit", "s" },
        { "Seconds", "allowedCharacters", "0123456789:.o+" },
        { "LuminousPower", "unit", "lm" },
        { "Illuminance", "minimum", 1.0 },
        { "Brightness", "unit", "nit" },
        { "Frequency", "unit", "Hz" },
        { "Decibel", "unit", "dB" },
        { "Decibel", "displayInRedIfDifferentFromDefaultValue", true },
        { "String", "friendlyName", "Text" },
        { "String", "learnable", true },
        { "StringWithChoices", "friendlyName", "Multiple-choices option" },
        { "MultiLineString", "heightWhenUsedInParameterRow", std::int64_t { 100 } },
        { "SourceCode", "displayInParameters", false },
    };

    for (const auto& row : rows)
    {
        auto* cls = qel::findClassByName (row.className);
        ASSERT_NE (cls, nullptr) << row.className;
        const auto* state = cls->findState (row.attribute);
        ASSERT_NE (state, nullptr) << row.className << "::" << row.attribute;
        const auto label = juce::String (row.className) + "::" + row.attribute;

        if (auto* b = std::get_if<bool> (&row.value))
            EXPECT_EQ (cls->getBoolean (row.attribute, ! *b), *b) << label;
        else if (auto* i = std::get_if<std::int64_t> (&row.value))
            EXPECT_EQ (cls->getInteger (row.attribute, -99), *i) << label;
        else if (auto* d = std::get_if<double> (&row.value))
            EXPECT_DOUBLE_EQ (cls->getReal (row.attribute, -99.0), *d) << label;
        else if (auto* s = std::get_if<const char*> (&row.value))
            EXPECT_EQ (cls->getString (row.attribute, "?"), *s) << label;
        else
            EXPECT_EQ (cls->getClassAttribute (row.attribute, nullptr), std::get<qel::Class* (*) ()> (row.value)()) << label;
    }
}

TEST_F (AtomicLibrary, AttributesFollowTheDeclarationOrder)
{
    const auto namesOf = [] (const char* className) {
        juce::StringArray names;
        auto* cls = qel::findClassByName (className);
        for (int i = 0; i < cls->size(); ++i)
            names.add (cls->getNameAt (i));
        return names.joinIntoString (",");
    };

    EXPECT_EQ (namesOf ("Real"), "learnable,friendlyName,keepNameInFriendlyNames,presets,diff,allowedCharacters");
    EXPECT_EQ (namesOf ("Decibel"), "learnable,friendlyName,keepNameInFriendlyNames,presets,diff,allowedCharacters,minimum,unit,displayInRedIfDifferentFromDefaultValue");
    EXPECT_EQ (namesOf ("String"), "friendlyName,learnable");
    EXPECT_EQ (namesOf ("RelativeTime"), namesOf ("Real"));
}

TEST_F (AtomicLibrary, PresetSets)
{
    const auto presetsOf = [] (const char* className) {
        juce::StringArray entries;
        auto state = qel::findClassByName (className)->getState ("presets");
        for (int i = 0; i < state->getNumVariables(); ++i)
            entries.add (state->getVariableName (i) + "=" + juce::String (state->getVariable (i)->getReal(), 4));
        return entries.joinIntoString (" ");
    };

    EXPECT_EQ (presetsOf ("Real"), "0=0.0000");
    EXPECT_EQ (presetsOf ("Percentage"), "0=0.0000 25=0.2500 50=0.5000 75=0.7500 100=1.0000");
    EXPECT_EQ (presetsOf ("SignedPercentage"), "minus100=-1.0000 minus50=-0.5000 0=0.0000 50=0.5000 100=1.0000");
    EXPECT_EQ (presetsOf ("UnboundedPercentage"), presetsOf ("SignedPercentage"));
    EXPECT_EQ (presetsOf ("Angle"), "0degree=0.0000 90degrees=1.5708 180degrees=3.1416 1turn=6.2832 2turns=12.5664 5turns=31.4159 10turns=62.8319");
    EXPECT_EQ (presetsOf ("Decibel"), "identity=1.0000 mute=0.0000");
}

TEST_F (AtomicLibrary, NameableObjectDeclaresItsName)
{
    auto* cls = qel::findClassByName ("NameableObject");
    ASSERT_EQ (cls->getNumVariableSignatures(), 1);
    EXPECT_EQ (cls->getVariableSignature (0)->getName(), "name");
    EXPECT_EQ (cls->getVariableSignature (0)->getVariableClass(), qel::classOf<qel::StringObject>());

    auto* object = cls->createObject (nullptr);
    object->addReference();
    EXPECT_EQ (object->getVariable (0), object->getVariableByName ("name"));
    EXPECT_EQ (object->getVariable (0)->getParent(), object);
    object->releaseReference();
}

TEST_F (AtomicLibrary, RemovingTheLibraryClearsEveryMetaClassPointer)
{
    const auto pointers = [] {
        return std::vector<qel::Class*> {
            qel::classOf<qel::Real>(),
            qel::classOf<qel::Angle>(),
            qel::classOf<qel::Integer>(),
            qel::classOf<qel::Percentage>(),
            qel::classOf<qel::StringObject>(),
            qel::classOf<qel::SourceCode>(),
            qel::classOf<qel::Enumeration>(),
            qel::classOf<qel::Number>(),
            qel::classOf<qel::BoundedPositiveInteger>(),
        };
    };

    for (auto* cls : pointers())
        EXPECT_NE (cls, nullptr);

    qel::shutdownClassSystem();
    for (auto* cls : pointers())
        EXPECT_EQ (cls, nullptr);

    valuetest::ensureAtomicLibrary();
    for (auto* cls : pointers())
        EXPECT_NE (cls, nullptr);
    EXPECT_EQ (qel::findClassByName ("Real"), qel::classOf<qel::Real>());
}
} // namespace atomicLibraryTest
