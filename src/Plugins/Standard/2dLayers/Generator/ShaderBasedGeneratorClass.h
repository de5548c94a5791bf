// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"

namespace vimor
{
/**
    The meta-class of a shader-based generator T, whose base-class expression is
    "ShaderBasedLayerGenerator(X)": the properties T declares after its bases are its own members,
    then views of the properties of the same name of its texture node, an X created on first use.
    T may map them otherwise, and act on new instances:

    @code
    // the own property number i of generator, when the names do not say it
    static qel::Object* getShownVariable (MultiPointGradientLayerGenerator& generator, int i);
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

    /** Base variables from the base class; the others as T maps them, else T's members, then
        the texture node's variables of their names. */
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = this->getFirstOwnVariable();
        if (index < first)
            return this->getVariableFromBase (object, index);
        auto* generator = dynamic_cast<T*> (object);
        if (generator == nullptr || index >= this->getNumVariableSignatures())
            return nullptr;
        if constexpr (requires (T & shown) { T::getShownVariable (shown, 0); })
            return T::getShownVariable (*generator, index - first);
        else if (auto* member = qel::TypedClass<T>::getVariable (object, index))
            return member;
        else
            return getShaderVariable (*generator, this->getVariableSignature (index)->name);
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
/** The node's property of that name, or null when the generator has no node or the node no such property. */
qel::Object* getShaderVariable (ShaderBasedLayerGenerator& generator, const juce::String& name);

} // namespace vimor
