// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"

namespace vimor
{
/**
    The meta-class of a shader-based generator T, whose base-class expression is
    "ShaderBasedLayerGenerator(X)": the properties T declares after its bases are views of
    properties of its texture node, an X created on first use. T gives the mapping:

    @code
    // the own property number i of generator is the node's property number i + 1
    static qel::Object* getShownVariable (UniformLayerGenerator& generator, int i);
    // optional: runs on each new instance made by the meta-class
    static void onCreated (GradientLayerGenerator& generator);
    @endcode
*/
template <class T>
class ShaderBasedGeneratorClass : public qel::TypedClass<T>
{
public:
    /** A meta-class whose base class is named by baseClassText. */
    explicit ShaderBasedGeneratorClass (const juce::String& baseClassText, qel::ClassOptions options = {})
        : qel::TypedClass<T> (baseClassText, std::move (options))
    {
    }

    /** A new T; then T's static onCreated (generator), when T has one. */
    qel::Object* createInstance() const override
    {
        auto* object = qel::TypedClass<T>::createInstance();
        if constexpr (requires (T & generator) { T::onCreated (generator); })
            if (auto* generator = dynamic_cast<T*> (object))
                T::onCreated (*generator);
        return object;
    }

    /** Base variables from the base class; the others from the texture node, as T maps them. */
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = this->getFirstOwnVariable();
        if (index < first)
            return this->getVariableFromBase (object, index);
        auto* generator = dynamic_cast<T*> (object);
        return generator != nullptr ? T::getShownVariable (*generator, index - first) : nullptr;
    }
};

/** Creates T's meta-class, stores it for qel::classOf<T> and declares it in the library under name. */
template <class T>
ShaderBasedGeneratorClass<T>* declareShaderBasedGenerator (qel::Library& library, const juce::String& name, const juce::String& baseClassText,
                                                           qel::ClassOptions options = {})
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    auto* cls = new ShaderBasedGeneratorClass<T> (baseClassText, std::move (options));
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

/** Appends, shared, the texture node class's property signatures from number first to the end
    (the class attribute "shader" of the class being declared). */
void declareShaderVariables (qel::DeclarationContext& c, int first);

/** Declares a property of a generator that views a property of its node: its class expression
    text, name and attribute texts, parsed under "Declaration of <class>::<name>::<attribute>". */
void declareViewVariable (qel::DeclarationContext& c, const juce::String& classText, const juce::String& name,
                          std::initializer_list<qel::AttributeText> attributes = {});

/** The node's property number index, or null when the generator has no node or the node no such property. */
qel::Object* getShaderVariable (ShaderBasedLayerGenerator& generator, int index);

} // namespace vimor
