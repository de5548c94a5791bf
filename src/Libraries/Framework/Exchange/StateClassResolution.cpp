// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The parts of State that resolve class expressions through the class registry.
#include "Libraries/Framework/State/State.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

namespace qel
{

void State::setClassValue (Class* cls)
{
    setClassExpressionValue (cls != nullptr ? cls->getExpression() : nullptr);
    resolvedValueClass = cls;
}

Class* State::getClassValue() const
{
    if (type != Type::classExpressionType)
        return nullptr;
    if (resolvedValueClass == nullptr)
        if (auto* e = getClassExpressionValue())
            resolvedValueClass = ClassRegistry::getInstance().resolveClassExpression (e);
    return resolvedValueClass;
}

void State::setClass (Class* cls)
{
    classExpression = cls != nullptr ? cls->getExpression() : nullptr;
    resolvedClass = cls;
}

Class* State::getClass (juce::String* error) const
{
    if (error != nullptr)
        error->clear();
    if (classExpression == nullptr)
    {
        if (error != nullptr)
            *error = "no class expression";
        return nullptr;
    }
    if (resolvedClass != nullptr)
        return resolvedClass;

    juce::String message;
    resolvedClass = ClassRegistry::getInstance().resolveClassExpressionWithError (classExpression, message);
    if (error != nullptr)
        *error = message;
    return resolvedClass;
}

std::vector<Class*> State::getClasses() const
{
    std::vector<Class*> classes;
    if (type == Type::classExpressionType)
    {
        if (auto* cls = getClassValue())
            classes.push_back (cls);
    }
    else if (type == Type::variablesType)
    {
        for (const auto& v : getVariables())
            if (v.value != nullptr)
                if (auto* cls = v.value->getClassValue())
                    classes.push_back (cls);
    }
    return classes;
}

} // namespace qel
