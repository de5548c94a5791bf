// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassExpression.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace qel
{
namespace
{
constexpr unsigned unlimitedDepth = ~0u;

// The part one template argument adds to a flat name. A class expression adds its own flat name,
// so nested templates unwind from the inside out: OwnedVector(OwnedPointer(Layer)) yields
// LayerOwnedPointerOwnedVector. A null expression adds nothing.
juce::String flatNameOfValue (const State& state)
{
    if (state.getType() == State::Type::classExpressionType)
    {
        auto* expression = state.getClassExpressionValue();
        return expression != nullptr ? expression->getFlatName() : juce::String();
    }
    return toValueText (state, unlimitedDepth);
}
} // namespace

ClassExpression::ClassExpression (Form form, const juce::String& name, ClassExpression* owner, std::shared_ptr<State> parameter)
    : form (form), name (name), owner (owner), parameter (std::move (parameter))
{
}

ClassExpression::~ClassExpression() = default;

juce::String ClassExpression::toString() const
{
    switch (form)
    {
        case none:
            return "<noclass>";
        case className:
            return name;
        // A template without arguments still prints its parentheses, as in name().
        case templateInstance:
            return name + "(" + (parameter != nullptr ? toValueText (*parameter, unlimitedDepth) : juce::String()) + ")";
        case classParameter:
            return (owner != nullptr ? owner->toString() : juce::String()) + ":" + name;
    }
    return {};
}

juce::String ClassExpression::getFlatName() const
{
    if (form != templateInstance)
        return toString();

    juce::String flat;
    if (parameter != nullptr)
    {
        // Only the member values are joined, in order, and their names are dropped: Map with the
        // class members key=String and value=State gives StringStateMap. Arguments that differ
        // only in member names therefore share a flat name, so it does not identify an expression.
        if (parameter->getType() == State::Type::variablesType)
        {
            for (int i = 0; i < parameter->getNumVariables(); ++i)
                if (auto* member = parameter->getVariablePointer (i))
                    flat << flatNameOfValue (*member);
        }
        else
        {
            flat << flatNameOfValue (*parameter);
        }
    }
    return flat + name;
}

// Substitutes recursively through owners and template arguments, and returns either this or
// another interned expression; the receiver stays unchanged. With a context whose class attribute
// T is Layer, T becomes Layer and OwnedPointer(T) becomes OwnedPointer(Layer).
ClassExpression* ClassExpression::bindToClass (Class* context)
{
    if (context == nullptr)
        return this;

    auto& registry = ClassRegistry::getInstance();
    switch (form)
    {
        case className:
            // A name that is no class-valued attribute of the context is taken as an ordinary
            // class name and kept.
            if (auto* cls = context->getClassAttribute (name, nullptr); cls != nullptr && cls->getExpression() != nullptr)
                return cls->getExpression();
            return this;

        case classParameter:
            // Only the owner is substituted: with T bound to Layer, T:interpolationKey becomes
            // Layer:interpolationKey, and the parameter itself is not looked up here.
            return registry.internParameter (owner != nullptr ? owner->bindToClass (context) : nullptr, name);

        case templateInstance:
        {
            if (parameter == nullptr)
                return this;

            std::shared_ptr<State> bound;
            if (parameter->getType() == State::Type::classExpressionType)
            {
                auto* argument = parameter->getClassExpressionValue();
                auto* boundArgument = argument != nullptr ? argument->bindToClass (context) : nullptr;
                // A name still plain after binding may match an attribute that holds something
                // other than a class, such as a number. The attribute's State then becomes the
                // argument itself, instead of an expression naming it.
                if (boundArgument != nullptr && boundArgument->form == className && context->has (boundArgument->name))
                    bound = context->getState (boundArgument->name);
                else
                    bound = std::make_shared<State> (boundArgument);
            }
            else if (parameter->getType() == State::Type::variablesType)
            {
                // Built as a new State because the existing one belongs to an interned expression
                // that must not change.
                bound = std::make_shared<State>();
                bound->setType (State::Type::variablesType);
                for (int i = 0; i < parameter->getNumVariables(); ++i)
                {
                    const auto& member = parameter->getVariable (i);
                    if (member != nullptr && member->getType() == State::Type::classExpressionType)
                    {
                        auto* argument = member->getClassExpressionValue();
                        // Unlike a single argument, a member that names a non-class attribute
                        // stays a class expression; the attribute's State is not put in its place.
                        bound->addVariable (parameter->getVariableName (i), std::make_shared<State> (argument != nullptr ? argument->bindToClass (context) : nullptr));
                    }
                    else
                    {
                        bound->addVariable (parameter->getVariableName (i), member);
                    }
                }
            }
            else
            {
                bound = parameter;
            }
            return registry.internTemplate (name, std::move (bound));
        }

        case none:
            break;
    }
    return this;
}

bool ClassExpression::equals (const ClassExpression* a, const ClassExpression* b)
{
    // Also ends the recursion over owners, where both are null.
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->form != b->form || a->name != b->name || ! equals (a->owner, b->owner))
        return false;
    // With at least one parameter absent, the two match only if both are; this also protects the
    // dereferences below.
    if (a->parameter == nullptr || b->parameter == nullptr)
        return a->parameter == b->parameter;
    return *a->parameter == *b->parameter;
}

} // namespace qel
