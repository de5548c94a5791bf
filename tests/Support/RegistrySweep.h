// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The registry sweep a library's test runs over its own classes: every concrete class makes an
// object whose saved state parses back from text (and writes as binary), and a copy made from the
// text matches the original. The test keeps its own assertions on the classes beside the call.
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace testSupport
{
/** How the copy made from the saved state must match the original object. */
enum class SweepMatch
{
    none,            // the text parses back; no copy is made
    sameText,        // the copy saves to the same text (owned pointers compare by identity)
    equalObjects,    // Object::equals
    equalOrSameText, // either of the two
    custom           // SweepChecks::equal
};

/** What the sweep checks of each object beside its text parsing back. */
struct SweepChecks
{
    SweepMatch match = SweepMatch::sameText;
    /** The state writes as binary. */
    bool writesBinary = true;
    /** The binary reads back, and a copy made from it matches as the text's copy does. */
    bool loadsFromBinary = false;
    /** Nothing is reported while parsing and loading. */
    bool quiet = true;
    /** With SweepMatch::custom: whether copy matches original. */
    std::function<bool (const qel::Object& copy, const qel::Object& original)> equal = nullptr;
    /** The concrete classes passed over besides the abstract ones, such as converters. */
    std::function<bool (const qel::Class& cls)> skip = nullptr;
    /** Runs on each new object before it is saved: fills what the class leaves empty, or checks it. */
    std::function<void (qel::Object& object)> prepare = nullptr;
};

namespace detail
{
/** Holds a reference to an object for the scope (objects are reference counted). */
struct SweptObject
{
    explicit SweptObject (qel::Object* made) : object (made)
    {
        if (object != nullptr)
            object->addReference();
    }
    ~SweptObject()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    SweptObject (const SweptObject&) = delete;
    SweptObject& operator= (const SweptObject&) = delete;
    qel::Object* object;
};

inline bool matches (const SweepChecks& checks, const qel::Object& copy, const qel::Object& original, const juce::String& originalText)
{
    const auto sameText = [&] { return qel::toText (*qel::saveObjectToState (copy, false)) == originalText; };
    switch (checks.match)
    {
        case SweepMatch::none:
            return true;
        case SweepMatch::sameText:
            return sameText();
        case SweepMatch::equalObjects:
            return copy.equals (original);
        case SweepMatch::equalOrSameText:
            return copy.equals (original) || sameText();
        case SweepMatch::custom:
            return checks.equal != nullptr && checks.equal (copy, original);
    }
    return false;
}

/** The sweep of one class; made counts the objects made. */
inline void sweepClass (qel::Class& cls, const SweepChecks& checks, int& made)
{
    const auto name = cls.getName();
    SweptObject object (cls.createObject (nullptr));
    ASSERT_NE (object.object, nullptr) << name;
    ++made;
    if (checks.prepare != nullptr)
        checks.prepare (*object.object);
    auto state = qel::saveObjectToState (*object.object, false);
    const auto text = qel::toText (*state);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto fromText = qel::State::parse (context, text, "sweep");
    ASSERT_NE (fromText, nullptr) << name << errors;

    std::vector<std::shared_ptr<qel::State>> copies { fromText };
    if (checks.writesBinary || checks.loadsFromBinary)
    {
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << name;
        if (checks.loadsFromBinary)
        {
            juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
            auto fromBinary = std::make_shared<qel::State>();
            juce::String error;
            ASSERT_TRUE (qel::readBinary (*fromBinary, input, error)) << name << error;
            copies.push_back (fromBinary);
        }
    }
    if (checks.match != SweepMatch::none)
    {
        for (auto& copyState : copies)
        {
            SweptObject copy (qel::createObjectFromState (context, copyState, 1, nullptr));
            ASSERT_NE (copy.object, nullptr) << name << errors;
            EXPECT_TRUE (matches (checks, *copy.object, *object.object, text)) << name << "\n"
                                                                               << text;
        }
    }
    if (checks.quiet)
    {
        EXPECT_TRUE (errors.isEmpty()) << name << errors;
    }
}
} // namespace detail

/** Sweeps the concrete classes among classes (abstract ones are passed over); returns the number
    of objects made, so that a test can say how many it expects. */
inline int sweepClasses (const std::vector<qel::Class*>& classes, const SweepChecks& checks = {})
{
    int made = 0;
    for (auto* cls : classes)
        if (cls != nullptr && ! cls->isAbstract() && ! (checks.skip != nullptr && checks.skip (*cls)))
            detail::sweepClass (*cls, checks, made);
    return made;
}
} // namespace testSupport
