// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
/**
    The meta-class of a node modifier T hosting a shader object (T derives from ShaderHost): after
    the inherited variables and T's own come the variables of the class named by the class
    attribute shader, their signatures shared, each answered by the hosted object (made on first
    access). So the values live once, in the hosted object, and saving, loading, animating or
    linking the node modifier's property reads and writes it. A shader attribute that names no
    creatable Shader class adds no variables: there would be no object behind them.

    @code
    declareHostingNodeModifier<SpherifyNodeModifier, ReferentialModifier> (
        *this, "SpherifyNodeModifier", "ReferentialNodeModifier(SpherifyReferentialModifier)");
    @endcode
*/
template <class T, class Shader>
class HostingNodeModifierClass : public qel::TypedClass<T>
{
public:
    /** A meta-class whose base class is named by baseClassText. */
    HostingNodeModifierClass (const juce::String& baseClassText, qel::ClassOptions options) : qel::TypedClass<T> (baseClassText, std::move (options)) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        qel::TypedClass<T>::declareVariables (context);
        firstHosted = this->getNumVariableSignatures();
        auto* shader = this->getClassAttribute ("shader", nullptr);
        auto* shaderBase = qel::classOf<Shader>();
        if (shader == nullptr || shaderBase == nullptr || shader->isAbstract() || ! shader->inheritsFrom (shaderBase))
            return;
        // The shader class declares its signatures when initialised; it may not have been yet.
        if (! shader->isClassInitialized())
            shader->initialize();
        this->declareVariablesOf (shader->getName(), 0, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        if (index < firstHosted)
            return qel::TypedClass<T>::getVariable (object, index);
        auto* host = dynamic_cast<T*> (object);
        qel::Object* hosted = host != nullptr ? host->getShader() : nullptr;
        return hosted != nullptr && index - firstHosted < hosted->getNumVariables() ? hosted->getVariable (index - firstHosted) : nullptr;
    }

    /** The index of the first hosted variable. */
    int getFirstHostedVariable() const noexcept { return firstHosted; }

private:
    int firstHosted = 0;
};

/** Creates a hosting meta-class for T, keeps it as T's meta-class when T has none yet (a class of
    its own; a shared C++ class keeps its meta-class) and declares it in the library under name. */
template <class T, class Shader>
HostingNodeModifierClass<T, Shader>* declareHostingNodeModifier (qel::Library& library, const juce::String& name, const juce::String& baseClassText,
                                                                 qel::ClassOptions options = {})
{
    auto* cls = new HostingNodeModifierClass<T, Shader> (baseClassText, std::move (options));
    if (T::staticMetaClass == nullptr)
        T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

} // namespace vimor
