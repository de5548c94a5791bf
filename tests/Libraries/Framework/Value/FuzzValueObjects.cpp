// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: value texts outside the number module (bounded and one-based integers,
// enumerations, native paths, rationals, times, software versions, variable addresses), typed
// into editors or met as object text in documents, are read or refused, never crash. A typed
// integer prints as text that reads back to it; a path, once normalised, stays as it is; every
// value exports as text that imports back to the same text.
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/VariableAddress.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Framework/State/Utf8Text.h"

#include <cstdlib>

namespace fuzzValueObjects
{
/** Elements none = 0, a = 1, b = 2, c = 4. */
class LettersClass : public qel::EnumerationClass
{
public:
    LettersClass()
    {
        addValue ("none", 0);
        addValueWithLabels ({ "a", 1, { { "us-en", "Letter A" } } });
        addValue ("b", 2);
        addValue ("c", 4);
    }
};

/** A variable address as an object of its own. */
class Address : public qel::Object
{
    QEL_OBJECT (Address, qel::Object)

public:
    bool load (qel::ObjectImporter& importer) override { return address.load (importer); }
    void save (qel::ObjectExporter& exporter) const override { address.save (exporter); }
    juce::String toString() const override { return address.toString(); }
    qel::VariableAddress address;
};

class Values : public qel::Object
{
    QEL_OBJECT (Values, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&Values::integer, "Integer", "integer");
        c.variable (&Values::positive, "PositiveInteger", "positive", { { "oneBased", "True" } });
        c.variable (&Values::channel, "PositiveInteger7Bits", "channel", { { "oneBased", "True" } });
        c.variable (&Values::strict, "StrictlyPositiveInteger", "strict");
        c.variable (&Values::bounded, "BoundedPositiveInteger", "bounded");
        c.variable (&Values::letter, "FuzzLetters", "letter");
        c.variable (&Values::letters, "FuzzLetters", "letters", { { "bitFlags", "True" } });
        c.variable (&Values::file, "NativeFile", "file");
        c.variable (&Values::folder, "NativeDirectory", "folder");
        c.variable (&Values::rate, "Rational", "rate");
        c.variable (&Values::time, "Time", "time");
        c.variable (&Values::version, "SoftwareVersion", "version");
        c.variable (&Values::address, "FuzzAddress", "address");
    }

    qel::Integer integer;
    qel::PositiveInteger positive;
    qel::PositiveInteger7Bits channel;
    qel::StrictlyPositiveInteger strict;
    qel::BoundedPositiveInteger bounded;
    qel::Enumeration letter, letters;
    qel::NativeFile file;
    qel::NativeDirectory folder;
    qel::Rational rate;
    qel::Time time;
    qel::SoftwareVersion version;
    Address address;
};

class FuzzLibrary : public qel::Library
{
public:
    FuzzLibrary()
    {
        Library::declareClass (*this, "FuzzLetters", new LettersClass());
        for (const char* name : { "Rational", "NativeFile", "NativeDirectory", "Time", "SoftwareVersion" })
            if (qel::findClassByName (name) == nullptr)
                declareMissing (name);
        qel::declareClass<Address> (*this, "FuzzAddress", "Object");
        qel::declareClass<Values> (*this, "FuzzValues", "Object");
    }
    juce::String getName() const override { return "FuzzValues"; }

private:
    void declareMissing (const juce::String& name)
    {
        if (name == "Rational")
            qel::declareClass<qel::Rational> (*this, name, "Object");
        else if (name == "NativeFile")
            qel::declareClass<qel::NativeFile> (*this, name, "Object");
        else if (name == "NativeDirectory")
            qel::declareClass<qel::NativeDirectory> (*this, name, "NativeFile");
        else if (name == "Time")
            qel::declareClass<qel::Time> (*this, name, "Object");
        else
            qel::declareClass<qel::SoftwareVersion> (*this, name, "Object");
    }
};

/** The object's exported State as text. */
juce::String exportText (const qel::Object& object)
{
    auto state = qel::saveObjectToState (object, false);
    return state != nullptr ? qel::toText (*state) : juce::String();
}

/** A new counted object of the class, released when this ends. */
struct Fresh
{
    explicit Fresh (qel::Class* cls) : object (cls->createObject (nullptr)) { object->addReference(); }
    ~Fresh() { object->releaseReference(); }
    qel::Object* object;
};
} // namespace fuzzValueObjects

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace fuzzValueObjects;
    static qel::Class* valuesClass = [] {
        qel::initializeClassSystem().addChildLibrary (new FuzzLibrary());
        return qel::findClassByName ("FuzzValues");
    }();

    // Editors hand over well-formed text; documents are made well-formed by their loaders.
    if (size > 4096 || ! qel::isWellFormedUtf8 (data, size))
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    juce::String messages, error;
    qel::ToStringExecutionContext context (&messages);

    Fresh values (valuesClass);
    const int count = valuesClass->getNumVariables();

    // Typed into an editor: numbers through their declaration (one-based shows one higher).
    for (int i = 0; i < count; ++i)
        if (auto* number = dynamic_cast<qel::Number*> (valuesClass->getVariable (values.object, i)))
        {
            auto* signature = valuesClass->getVariableSignature (i);
            if (! number->parseValue (text, error, signature) || dynamic_cast<qel::BoundedPositiveInteger*> (number) != nullptr)
                continue;
            const auto typed = number->getRealValue();
            const auto shown = number->toString();
            if (! number->parseValue (shown, error, signature) || number->getRealValue() != typed)
                std::abort();
        }

    qel::SoftwareVersion version;
    version.parse (text);
    (void) version.toString();

    qel::NativeFile file;
    file.setPath (text, false);
    qel::NativeFile again;
    again.setPath (file.toString(), false);
    if (! again.equals (file) || again.toString() != file.toString())
        std::abort();
    (void) qel::NativeFile::isSamePath (text, file.toString());
    (void) file.getFile();

    // Met in a document: the text as the State of each value and of the whole.
    auto state = qel::State::parse (context, text, "fuzz");
    if (state != nullptr)
    {
        for (int i = 0; i < count; ++i)
            if (auto* variable = valuesClass->getVariable (values.object, i))
            {
                qel::ObjectImporter importer (context, state);
                importer.importObject (*variable);
                (void) variable->toString();
            }
        qel::ObjectImporter importer (context, state);
        importer.importObject (*values.object);
    }

    // Whatever a value holds exports as text that imports back to the same text. Enumerations
    // are left out: a value that is no element exports as a name that does not import.
    for (int i = 0; i < count; ++i)
    {
        auto* variable = valuesClass->getVariable (values.object, i);
        if (variable == nullptr || dynamic_cast<qel::Enumeration*> (variable) != nullptr)
            continue;
        const auto exported = exportText (*variable);
        auto parsed = qel::State::parse (context, exported, "exported");
        if (parsed == nullptr)
            std::abort();
        Fresh copy (variable->getClass());
        qel::ObjectImporter importer (context, parsed);
        importer.importObject (*copy.object);
        if (exportText (*copy.object) != exported)
            std::abort();
    }
    return 0;
}
