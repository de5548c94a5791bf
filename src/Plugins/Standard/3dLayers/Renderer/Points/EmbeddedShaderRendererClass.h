// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
/**
    The meta-class of a node renderer T that embeds a shader object and shows its properties as
    its own: after the inherited variables and T's own come every variable of the shader's class,
    their signatures shared, each answered by T's embedded shader (T::getEmbeddedShader). So the
    values live once, in the shader object: editing, saving, loading or animating the renderer's
    property writes the shader's uniform.

    @code
    declareEmbeddedShaderRenderer<BoxPointsNodeRenderer> (*this, "BoxPointsNodeRenderer", "SurfaceNodeRenderer", "BoxPointsGeometryShader");
    @endcode
*/
template <class T>
class EmbeddedShaderRendererClass : public qel::TypedClass<T>
{
public:
    /** A meta-class whose base class is named by baseClassText, embedding the class shaderClassName. */
    EmbeddedShaderRendererClass (const juce::String& baseClassText, const juce::String& shaderClassName)
        : qel::TypedClass<T> (baseClassText, {}), shaderClassName (shaderClassName)
    {
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        qel::TypedClass<T>::declareVariables (context);
        firstEmbedded = this->getNumVariableSignatures();
        // The shader class declares its signatures when initialised; it may not have been yet.
        if (auto* shader = qel::findClassByName (shaderClassName); shader != nullptr && ! shader->isClassInitialized())
            shader->initialize();
        this->declareVariablesOf (shaderClassName, 0, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        if (index < firstEmbedded)
            return qel::TypedClass<T>::getVariable (object, index);
        auto* renderer = dynamic_cast<T*> (object);
        if (renderer == nullptr)
            return nullptr;
        qel::Object& shader = renderer->getEmbeddedShader();
        return index - firstEmbedded < shader.getNumVariables() ? shader.getVariable (index - firstEmbedded) : nullptr;
    }

private:
    juce::String shaderClassName;
    int firstEmbedded = 0;
};

/** Creates T's embedding meta-class, stores it for qel::classOf<T> and declares it in library under name. */
template <class T>
qel::Class* declareEmbeddedShaderRenderer (qel::Library& library, const juce::String& name, const juce::String& baseClassText, const juce::String& shaderClassName)
{
    auto* cls = new EmbeddedShaderRendererClass<T> (baseClassText, shaderClassName);
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

} // namespace vimor
