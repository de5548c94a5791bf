// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A small library of test classes: a leaf value, compound objects with declared defaults and a
// class generator, registered under the top-level library for the duration of a test suite.
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <gtest/gtest.h>

#include <vector>

namespace qeltest
{
/** A leaf value holding a double. */
class TestValue : public qel::Object
{
    QEL_OBJECT (TestValue, qel::Object)

public:
    double value = 0.0;

    bool setValue (double newValue, bool notify = true);
    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    juce::String toString() const override;
    void save (qel::ObjectExporter& exporter) const override;
    bool load (qel::ObjectImporter& importer) override;
};

/** A leaf whose class declares "minimum" as a class attribute and inherits TestValue. */
class BoundedValue : public TestValue
{
    QEL_OBJECT (BoundedValue, TestValue)

public:
    static void declareAttributes (qel::DeclarationContext& c);
};

/** Inherits BoundedValue's friendly name attribute, which therefore does not count. */
class StrictBoundedValue : public BoundedValue
{
    QEL_OBJECT (StrictBoundedValue, BoundedValue)
};

/** Two values with declared defaults. */
class TestPoint : public qel::Object
{
    QEL_OBJECT (TestPoint, qel::Object)

public:
    TestPoint() { qel::parentDeclaredMembers (*this); }
    TestValue x, y;
    static void declareVariables (qel::DeclarationContext& c);
};

/** Nested: a point and a weight, defaults overriding the point's own; a read-only variable. */
class TestShape : public qel::Object
{
    QEL_OBJECT (TestShape, qel::Object)

public:
    TestShape() { qel::parentDeclaredMembers (*this); }
    TestPoint position;
    TestValue weight;
    TestValue area;
    static void declareAttributes (qel::DeclarationContext& c);
    static void declareVariables (qel::DeclarationContext& c);
};

/** Derived: inherits the shape's variables, adds one and changes an inherited default. */
class TestCircleShape : public TestShape
{
    QEL_OBJECT (TestCircleShape, TestShape)

public:
    TestCircleShape() { qel::parentDeclaredMembers (*this); }
    TestValue radius;
    static void declareVariables (qel::DeclarationContext& c);
};

/** A class named exactly like its base's suffix for friendly names. */
class PlainShape : public TestShape
{
    QEL_OBJECT (PlainShape, TestShape)
};

/** Shares the point's signatures instead of declaring its own. */
class SharedPoint : public qel::Object
{
    QEL_OBJECT (SharedPoint, qel::Object)

public:
    TestValue x, y;
};

/** Abstract in C++. */
class TestAbstract : public qel::Object
{
    QEL_OBJECT (TestAbstract, qel::Object)

public:
    virtual void run() = 0;
};

/** Makes "Box(X)" classes for any class X; refuses arguments that are not classes. */
class TestBoxGenerator : public qel::ClassGenerator
{
public:
    qel::Class* generateClass (const qel::State& parameters, juce::String& error) override;
    int generated = 0;
};

/** The test library "ObjectTests". */
class ObjectTestLibrary : public qel::Library
{
public:
    ObjectTestLibrary();
    juce::String getName() const override { return "ObjectTests"; }
    TestBoxGenerator* boxGenerator = nullptr;
};

/** Installs the class system and the test library around a suite. */
class ObjectTestSuite : public testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static ObjectTestLibrary* library;
};

/** A view recording its notifications, with optional actions run inside objectChanged. */
struct RecordingView : qel::View
{
    explicit RecordingView (std::vector<juce::String>* log = nullptr, juce::String name = {}) : log (log), name (std::move (name)) {}

    void objectChanged (qel::Object* viewed, qel::Object* changed) override
    {
        ++changes;
        lastViewed = viewed;
        lastChanged = changed;
        if (log != nullptr)
            log->push_back (name);
        if (onChanged)
            onChanged();
    }
    void objectDeinitialized (qel::Object*) override { ++deinitializations; }
    void objectDeleted (qel::Object*) override { ++deletions; }
    void objectEvent (qel::Object* event) override { lastEvent = event; }

    std::vector<juce::String>* log;
    juce::String name;
    std::function<void()> onChanged;
    int changes = 0, deinitializations = 0, deletions = 0;
    qel::Object* lastViewed = nullptr;
    qel::Object* lastChanged = nullptr;
    qel::Object* lastEvent = nullptr;
};

} // namespace qeltest
