// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassGenerator.h"

#include <memory>
#include <utility>
#include <vector>

namespace qel
{
/** A class made by a template class generator: it remembers its arguments and publishes them as
    class attributes, so that its declarations can name them (an OwnedVector(Tool) class has the
    class attribute target = Tool).

    Subclasses return their fixed base class and create their instances; those that declare
    further attributes declare them first, then call TemplateGeneratedClass::declareAttributes.
*/
class TemplateGeneratedClass : public Class
{
public:
    /** One argument: the parameter's name and a classExpression State naming the argument class. */
    using ParameterValue = std::pair<juce::String, std::shared_ptr<State>>;

    /** A class without parameter values. */
    TemplateGeneratedClass() = default;

    /** Appends a parameter value. */
    void addParameterValue (const juce::String& name, std::shared_ptr<State> value);
    /** The parameter values, in the order they were checked. */
    const std::vector<ParameterValue>& getParameterValues() const noexcept { return parameterValues; }

    /** Declares each parameter value as a class attribute of its name. */
    void declareParameterAttributes();
    /** declareParameterAttributes. */
    void declareAttributes (ExecutionContext& context) override;
    /** The class's own "friendlyNameExpression" with %1..%9 replaced by the arguments' friendly
        names; the default friendly name when the expression is absent or inherited. */
    juce::String computeFriendlyName() const override;

    /** Expands a friendly-name expression with these parameter values. */
    static juce::String expandFriendlyNameExpression (const juce::String& expression, const std::vector<ParameterValue>& values);

private:
    std::vector<ParameterValue> parameterValues;
};

/** A generator whose classes take named class arguments, each required to inherit from the
    parameter's class.

    Concrete generators declare their parameters and create their own kind of generated class:

    @code
    class BoxGenerator : public qel::TemplateClassGenerator
    {
        qel::TemplateGeneratedClass* createGeneratedClass() override { return new BoxClass(); }
        void declareParameters (qel::ExecutionContext&) override { declareParameter ("target", "Object"); }
    };
    @endcode
*/
class TemplateClassGenerator : public ClassGenerator
{
public:
    /** One declared parameter. */
    using Parameter = std::pair<juce::String, Class*>;

    /** No parameters, not yet declared. */
    TemplateClassGenerator() = default;

    /** Checks the arguments against the parameters and returns a new generated class, or null
        with the reason in error. */
    Class* generateClass (const State& parameters, juce::String& error) override;
    /** A new, empty class of the generator's own kind. */
    virtual TemplateGeneratedClass* createGeneratedClass() = 0;
    /** Declares the parameters with declareParameter. */
    virtual void declareParameters (ExecutionContext& context) = 0;

    /** Appends a parameter whose argument must inherit from the class named by classText; a text
        naming no class declares nothing. */
    void declareParameter (const juce::String& name, const juce::String& classText);

    /** Number of declared parameters. */
    int getNumParameters();
    /** Class of parameter index. */
    Class* getParameterClass (int index);
    /** Parameter index. */
    Parameter getParameter (int index);
    /** Index of the parameter of that name (exact), or -1. */
    int findParameterIndex (const juce::String& name);

    /** The class an argument State names, when it inherits from required (any class when
        required is the root class); null with an error text otherwise. */
    static Class* checkArgument (const ClassGenerator& generator, const State& argument, Class* required, juce::String& error);

private:
    void ensureParametersDeclared();

    bool parametersDeclared = false;
    std::vector<Parameter> parameters;
};

/** Declares the quoted "friendlyNameExpression" attribute under the label
    "Declaration of " + declaringClassName + "::friendlyNameExpression". */
void declareFriendlyNameExpression (Class& cls, ExecutionContext& context, const juce::String& expression, const juce::String& declaringClassName);

/** A generated class with a fixed base class, a friendly-name expression and instances of one
    C++ type: the shape of every pointer and container class the framework generates. */
template <class Instance>
class FixedBaseGeneratedClass : public TemplateGeneratedClass
{
public:
    /** The base class text, the "friendlyNameExpression" value and the name of the class under
        which that declaration is labelled. */
    FixedBaseGeneratedClass (const char* baseClassText, const char* friendlyNameExpression, const char* declaringClassName)
        : baseClassText (baseClassText), friendlyNameExpression (friendlyNameExpression), declaringClassName (declaringClassName)
    {
    }

    Class* getBaseClass() const override { return findClassByName (baseClassText); }
    Object* createInstance() const override { return new Instance(); }

    void declareAttributes (ExecutionContext& context) override
    {
        declareFriendlyNameExpression (*this, context, friendlyNameExpression, declaringClassName);
        TemplateGeneratedClass::declareAttributes (context);
    }

private:
    const char* baseClassText;
    const char* friendlyNameExpression;
    const char* declaringClassName;
};

} // namespace qel
