// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test classes whose declarations give value objects their bounds, units and flags.
#pragma once

#include "ValueTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seconds.h"

namespace valuetest
{
/** Elements none = 0, a = 1, b = 2, c = 4; "a" is labelled "Letter A" in us-en. */
class LettersClass : public qel::EnumerationClass
{
public:
    LettersClass();
};

/** A mixing-desk channel: bounded level, one-based channel, flags and a duration. */
class Fader : public qel::Object
{
    QEL_OBJECT (Fader, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c);

    qel::Real level;
    qel::PositiveInteger7Bits channel;
    qel::Enumeration letters;
    qel::Enumeration letter;
    qel::Seconds duration;
};

/** A clip whose durations count frames at its own rate. */
class Clip : public qel::Object, public qel::TimeBaseProvider
{
    QEL_OBJECT (Clip, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c);
    qel::Rational* getTimeBase (qel::Object*) override { return &rate; }

    qel::Rational rate;
    qel::Seconds length;
};

/** Registers the test classes for the duration of a suite. */
class ValueTestLibrary : public qel::Library
{
public:
    ValueTestLibrary();
    juce::String getName() const override { return "ValueTests"; }
};

/** A suite with the test classes registered. */
class ValueObjectTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    /** A new counted instance of T holding its declared defaults; released at the end of the test. */
    template <class T>
    T& create()
    {
        auto* object = qel::classOf<T>()->createObject (nullptr);
        object->addReference();
        created.push_back (object);
        return static_cast<T&> (*object);
    }

    void TearDown() override
    {
        for (auto* object : created)
            object->releaseReference();
        created.clear();
    }

public:
    /** The letters enumeration class while the suite runs. */
    static LettersClass* letters;

private:
    std::vector<qel::Object*> created;
};

} // namespace valuetest
