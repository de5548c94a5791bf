// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
/**
    The meta-class of a node renderer T embedding a shader object: after the inherited variables and
    T's own come the own variables of the shader's class (T::embeddedShaderClass), their signatures
    shared, each answered by the embedded object (T::getEmbeddedShader). So editing, saving, loading
    or animating the renderer's property writes the shader's uniform, which lives once.

    @code
    declareEmbeddedShaderRenderer<ThickLinesNodeRenderer> (*this, "ThickLinesNodeRenderer", "NodeRenderer", { .version = 1 });
    @endcode
*/
template <class T>
class EmbeddedShaderRendererClass : public qel::TypedClass<T>
{
public:
    /** A meta-class whose base class is named by baseClassText. */
    EmbeddedShaderRendererClass (const juce::String& baseClassText, qel::ClassOptions options) : qel::TypedClass<T> (baseClassText, std::move (options)) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        qel::TypedClass<T>::declareVariables (context);
        firstEmbedded = this->getNumVariableSignatures();
        auto* shader = qel::findClassByName (T::embeddedShaderClass);
        if (shader == nullptr)
            return;
        if (! shader->isClassInitialized())
            shader->initialize();
        firstOfShader = shader->getFirstOwnVariable();
        this->declareVariablesOf (T::embeddedShaderClass, firstOfShader, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        if (index < firstEmbedded)
            return qel::TypedClass<T>::getVariable (object, index);
        auto* renderer = dynamic_cast<T*> (object);
        if (renderer == nullptr)
            return nullptr;
        auto& shader = renderer->getEmbeddedShader();
        const int shaderIndex = index - firstEmbedded + firstOfShader;
        return shaderIndex < shader.getNumVariables() ? shader.getVariable (shaderIndex) : nullptr;
    }

private:
    int firstEmbedded = 0, firstOfShader = 0;
};

/** Creates T's meta-class, keeps it as T's and declares it in library under name. */
template <class T>
EmbeddedShaderRendererClass<T>* declareEmbeddedShaderRenderer (qel::Library& library, const juce::String& name, const juce::String& baseClassText,
                                                               qel::ClassOptions options = {})
{
    auto* cls = new EmbeddedShaderRendererClass<T> (baseClassText, std::move (options));
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

} // namespace vimor
