// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestLibrary.h"

namespace valuetest
{
LettersClass::LettersClass()
{
    addValue ("none", 0);
    addValueWithLabels ({ "a", 1, { { "us-en", "Letter A" } } });
    addValue ("b", 2);
    // Skips 3 so that each nonzero element occupies its own bit: a and c combine to 5, while 3 can
    // only mean a with b.
    addValue ("c", 4);
}

void Fader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Fader::level, "Real", "level", { { "minimum", "0.0" }, { "maximum", "255.0" }, { "default", "128.0" } });
    c.variable (&Fader::channel, "PositiveInteger7Bits", "channel", { { "oneBased", "True" } });
    c.variable (&Fader::letters, "ValueTestLetters", "letters", { { "bitFlags", "True" } });
    // Uses the same enumeration as letters but without bitFlags, so the two declarations differ
    // only in that attribute.
    c.variable (&Fader::letter, "ValueTestLetters", "letter");
    c.variable (&Fader::duration, "Seconds", "duration");
}

void Clip::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Clip::rate, "Rational", "rate");
    c.variable (&Clip::length, "Seconds", "length");
}

ValueTestLibrary::ValueTestLibrary()
{
    // Kept in a static so tests can reach the class directly; Fader's variables refer to it by the
    // name registered next.
    ValueObjectTest::letters = new LettersClass();
    Library::declareClass (*this, "ValueTestLetters", ValueObjectTest::letters);
    // Declared only if the name is not yet registered; Clip's rate variable needs it.
    if (qel::findClassByName ("Rational") == nullptr)
        qel::declareClass<qel::Rational> (*this, "Rational", "Object");
    qel::declareClass<Fader> (*this, "ValueTestFader", "Object");
    qel::declareClass<Clip> (*this, "ValueTestClip", "Object");
}

LettersClass* ValueObjectTest::letters = nullptr;

void ValueObjectTest::SetUpTestSuite()
{
    ensureAtomicLibrary();
    qel::getTopLevelLibrary().addChildLibrary (new ValueTestLibrary());
}

void ValueObjectTest::TearDownTestSuite()
{
    // The name must match what ValueTestLibrary::getName returns.
    qel::getTopLevelLibrary().removeChildLibrary ("ValueTests");
    letters = nullptr;
}

} // namespace valuetest
