// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/TemplateClassGenerator.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace qel
{
// Turns class arguments into a new generated class and lets that class describe itself by them.
// generateClass has the parameters declared on first use, checks each argument against its
// parameter's class and stores the accepted ones in the generated class as class-expression
// States. That class later publishes the stored values as attributes and fills them into its
// friendly name. The values must therefore be added before declareAttributes runs or the name is
// computed.
void TemplateGeneratedClass::addParameterValue (const juce::String& name, std::shared_ptr<State> value)
{
    parameterValues.emplace_back (name, std::move (value));
}

void TemplateGeneratedClass::declareParameterAttributes()
{
    for (const auto& [name, value] : parameterValues)
        declareAttributeQuietly (name, value);
}

// The context goes unused because the values are States already, with no text left to parse.
void TemplateGeneratedClass::declareAttributes (ExecutionContext&)
{
    declareParameterAttributes();
}

juce::String TemplateGeneratedClass::computeFriendlyName() const
{
    const auto expression = getString ("friendlyNameExpression", {});
    // An expression counts as inherited when its text equals the base's, so a class that declares
    // the very same text also gets the default name.
    auto* base = getInitializedBaseClass();
    if (expression.isEmpty() || (base != nullptr && base->getString ("friendlyNameExpression", {}) == expression))
        return Class::computeFriendlyName();
    return expandFriendlyNameExpression (expression, parameterValues);
}

// With "Owned %1 List" and one value whose class has the friendly name Tool, the loop copies
// "Owned ", appends "Tool", moves position from 0 to 8, finds no further % and adds " List":
// "Owned Tool List".
juce::String TemplateGeneratedClass::expandFriendlyNameExpression (const juce::String& expression, const std::vector<ParameterValue>& values)
{
    juce::String result;
    int position = 0;
    const int length = expression.length();
    for (;;)
    {
        const int percent = expression.indexOfChar (position, '%');
        // Testing for a % in last place first keeps the digit check from reading past the text.
        // Breaking out leaves the text from position on to be copied unchanged.
        if (percent < 0 || percent == length - 1 || ! juce::CharacterFunctions::isDigit (expression[percent + 1]))
            break;
        result << expression.substring (position, percent);
        const int digit = expression[percent + 1] - '0';
        if (digit == 0 || digit > (int) values.size())
        {
            result << "%%";
        }
        else
        {
            // Placeholders count from 1 and the vector from 0. The branch above has taken digit 0,
            // so the subtraction cannot wrap around.
            const auto& value = values[(size_t) digit - 1].second;
            Class* cls = value != nullptr && value->getType() == State::Type::classExpressionType ? value->getClassValue() : nullptr;
            if (cls != nullptr)
                result << cls->getFriendlyName();
            else if (value != nullptr)
                result << toValueText (*value, (unsigned) -1);
        }
        // A placeholder is one digit long, so "%12" is %1 followed by a plain 2.
        position = percent + 2;
        if (position >= length)
            return result;
    }
    return result + expression.substring (position);
}

//==============================================================================
void TemplateClassGenerator::ensureParametersDeclared()
{
    // declareParameters is virtual and needs the finished derived object, so it runs at the first
    // query and not in the constructor. The flag keeps later queries from appending the parameters
    // again.
    if (parametersDeclared)
        return;
    // The registry's class and generator locks serialise this.
    ExecutionContext context;
    declareParameters (context);
    parametersDeclared = true;
}

void TemplateClassGenerator::declareParameter (const juce::String& name, const juce::String& classText)
{
    // A skipped parameter also shifts the indexes of those declared after it and lowers the count
    // by which generateClass chooses the form of its arguments.
    if (auto* cls = findClassByName (classText))
        parameters.emplace_back (name, cls);
}

int TemplateClassGenerator::getNumParameters()
{
    ensureParametersDeclared();
    return (int) parameters.size();
}

Class* TemplateClassGenerator::getParameterClass (int index)
{
    ensureParametersDeclared();
    // The index must lie between 0 and getNumParameters() - 1, as it is not checked here.
    return parameters[(size_t) index].second;
}

TemplateClassGenerator::Parameter TemplateClassGenerator::getParameter (int index)
{
    ensureParametersDeclared();
    return parameters[(size_t) index];
}

int TemplateClassGenerator::findParameterIndex (const juce::String& name)
{
    ensureParametersDeclared();
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == name)
            return (int) i;
    return -1;
}

// Works in three steps: the State must be a class expression, the expression must resolve to a
// class, and that class must inherit from required. The first two leave the error text to the
// calls they make.
Class* TemplateClassGenerator::checkArgument (const ClassGenerator& generator, const State& argument, Class* required, juce::String& error)
{
    if (! argument.checkType (State::Type::classExpressionType, error))
        return nullptr;
    auto* cls = ClassRegistry::getInstance().resolveClassExpressionWithError (argument.getClassExpressionValue(), error);
    if (cls == nullptr)
        return nullptr;
    if (required == nullptr || required == Object::staticMetaClass || cls->inheritsFrom (required))
        return cls;
    error = "Cannot generate class " + generator.getName() + ": parameter " + cls->getName() + " does not inherit from " + required->getName();
    return nullptr;
}

Class* TemplateClassGenerator::generateClass (const State& arguments, juce::String& error)
{
    ensureParametersDeclared();
    // Held by a unique_ptr so that each early return deletes the half-filled class; release hands
    // it to the caller once the arguments have passed.
    std::unique_ptr<TemplateGeneratedClass> generated (createGeneratedClass());

    // Stores the resolved class's own expression, not the State the caller passed in.
    const auto addValue = [&generated] (const juce::String& name, Class* cls) { generated->addParameterValue (name, std::make_shared<State> (cls->getExpression())); };

    // A single parameter takes its argument bare: for OwnedVector(Tool), arguments is itself the
    // class expression. Otherwise arguments must hold named variables, matched to the parameters
    // by name.
    if (parameters.size() == 1)
    {
        auto* cls = checkArgument (*this, arguments, parameters.front().second, error);
        if (cls == nullptr)
            return nullptr;
        addValue (parameters.front().first, cls);
        return generated.release();
    }

    if (! arguments.checkType (State::Type::variablesType, error))
        return nullptr;
    for (const auto& member : arguments.getVariables())
    {
        const int index = findParameterIndex (member.name);
        if (index < 0)
        {
            error = "Could not find parameter " + member.name;
            return nullptr;
        }
        auto* cls = member.value != nullptr ? checkArgument (*this, *member.value, parameters[(size_t) index].second, error) : nullptr;
        if (cls == nullptr)
            return nullptr;
        // Values are appended in the order the arguments are written, and %1, %2 follow that
        // order, not the order of declaration.
        addValue (parameters[(size_t) index].first, cls);
    }
    return generated.release();
}

//==============================================================================
void declareFriendlyNameExpression (Class& cls, ExecutionContext& context, const juce::String& expression, const juce::String& declaringClassName)
{
    // The quotes make the text parse as a string State, the kind computeFriendlyName reads through
    // getString.
    cls.declareAttribute (context, "friendlyNameExpression",
                          State::parse (context, expression.quoted(), "Declaration of " + declaringClassName + "::friendlyNameExpression"));
}

} // namespace qel
