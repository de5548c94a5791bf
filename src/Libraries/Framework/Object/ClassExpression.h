// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
class InputStream;
class OutputStream;
} // namespace juce

namespace qel
{
/** The interned description of a class: a plain class name (Layer), a template instance
    (OwnedVector(Tool), Map({key=String,value=State})) or a parameter of another class
    (output:interpolationKey).

    Expressions are created only by the class registry's intern operations and never change, so
    two equal expressions are one object and compare by address. Threads: any thread may read
    one.

    @code
    juce::String error;
    qel::ClassExpression* e = qel::parseClassExpression ("OwnedPointer(Layer)", error);
    qel::Class* cls = qel::ClassRegistry::getInstance().resolveClassExpression (e);
    @endcode

    @see ClassRegistry
*/
class ClassExpression
{
public:
    /** The forms of an expression; the numbers are also those of the binary form. */
    enum Form : int
    {
        none = 0,
        className = 1,
        templateInstance = 2,
        classParameter = 3
    };

    /** The form. */
    Form getForm() const noexcept { return form; }
    /** Same as getForm. */
    Form getKind() const noexcept { return form; }
    /** Form 1: the class name; form 2: the generator name; form 3: the parameter name. */
    const juce::String& getName() const noexcept { return name; }
    /** Form 3: the expression whose class holds the parameter; null otherwise. */
    ClassExpression* getOwner() const noexcept { return owner; }
    /** Form 2: the template arguments; empty otherwise. */
    const std::shared_ptr<State>& getParameter() const noexcept { return parameter; }

    /** "<noclass>", the name, name(parameters on one line), or owner:name. */
    juce::String toString() const;
    /** Template arguments followed by the generator name (MapperPointOwnedVector); other forms: toString. */
    juce::String getFlatName() const;
    /** The expression with the context class's template parameters substituted. */
    ClassExpression* bindToClass (Class* context);

    /** Value equality; null equals only null. */
    static bool equals (const ClassExpression* a, const ClassExpression* b);

    /** Reads an expression in binary form (interning it); null with true when the stream stores none. */
    static bool readBinary (juce::InputStream& input, ClassExpression*& result, juce::String& error);
    /** Writes an expression (or its absence) in binary form. */
    static bool writeBinary (const ClassExpression* expression, juce::OutputStream& output);

    ClassExpression (const ClassExpression&) = delete;
    ClassExpression& operator= (const ClassExpression&) = delete;

    /** The form (read access for code that prefers fields). */
    const Form form;
    /** See getName. */
    const juce::String name;
    /** See getOwner. */
    ClassExpression* const owner;
    /** See getParameter. */
    const std::shared_ptr<State> parameter;

private:
    friend class ClassRegistry;
    ClassExpression (Form form, const juce::String& name, ClassExpression* owner, std::shared_ptr<State> parameter);
    ~ClassExpression();
};

/** Parses a class-expression text into an interned expression; null with an error text on failure. */
ClassExpression* parseClassExpression (const juce::String& text, juce::String& error);

} // namespace qel
