// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

namespace qel
{
/** A named maker of meta-classes from template arguments (OwnedVector, Map, ...).

    The class registry asks it for a class the first time a template expression of its name is
    resolved, then owns, registers and initialises the class it returns.
*/
class ClassGenerator
{
public:
    ClassGenerator() = default;
    ClassGenerator (const ClassGenerator&) = delete;
    ClassGenerator& operator= (const ClassGenerator&) = delete;

    /** Destructor. */
    virtual ~ClassGenerator() = default;
    /** A new meta-class for the arguments, or null with an error text when they are refused. */
    virtual Class* generateClass (const State& parameters, juce::String& error) = 0;

    /** The name the generator is registered under. */
    const juce::String& getName() const noexcept { return name; }
    /** The library that registered the generator. */
    Library* getLibrary() const noexcept { return library; }

    /** Set by Library::declareClassGenerator. */
    juce::String name;
    /** Set by Library::declareClassGenerator. */
    Library* library = nullptr;
};

} // namespace qel
