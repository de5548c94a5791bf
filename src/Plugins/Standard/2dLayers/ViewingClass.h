// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"

#include <array>

namespace vimor
{
/** The objects whose variables a viewing meta-class's instances show, searched in this order;
    unused places are null. */
using ShownObjects = std::array<qel::Object*, 4>;

/** What every viewing meta-class answers, whatever its instance type. */
class ViewingClass
{
public:
    virtual ~ViewingClass() = default;
    /** The objects whose variables instance shows (created first when needed); none when instance
        is not of the class's type. */
    virtual ShownObjects getShownObjects (qel::Object& instance) const = 0;
};

/**
    The meta-class of a T whose own properties are (partly) views of objects it holds, such as the
    node a generator draws or the texture a mask fills. A variable T declares as a member
    (c.variable) is that member; any other own variable is the variable of the same name of the
    first shown object that has one. The shown objects are those T names, else its hosted shader
    (getHostedShader or getShader):

    @code
    static ShownObjects getShownObjects (OverlayLayerModifier& modifier) { return { &modifier.overlayTexture }; }
    // optional: runs on each new instance made by the meta-class
    static void onCreated (GradientLayerGenerator& generator);
    @endcode
*/
template <class T>
class ViewingClassOf : public qel::TypedClass<T>, public ViewingClass
{
public:
    /** A meta-class whose base class is named by baseClassText. */
    ViewingClassOf (const juce::String& baseClassText, qel::ClassOptions options) : qel::TypedClass<T> (baseClassText, std::move (options)) {}

    /** A new T; then T's static onCreated (instance), when T has one. */
    qel::Object* createInstance() const override
    {
        auto* object = qel::TypedClass<T>::createInstance();
        if constexpr (requires (T & instance) { T::onCreated (instance); })
            if (auto* instance = dynamic_cast<T*> (object))
                T::onCreated (*instance);
        return object;
    }

    /** Base variables from the base class, declared members as declared, the others by name. */
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        if (index < this->getFirstOwnVariable())
            return this->getVariableFromBase (object, index);
        if (auto* member = qel::TypedClass<T>::getVariable (object, index))
            return member;
        if (index >= this->getNumVariableSignatures() || object == nullptr)
            return nullptr;
        const auto& name = this->getVariableSignature (index)->getName();
        for (auto* shown : getShownObjects (*object))
            if (auto* variable = shown != nullptr ? shown->findVariable (name) : nullptr)
                return variable;
        return nullptr;
    }

    /** T::getShownObjects when T has it, else the hosted shader. */
    ShownObjects getShownObjects (qel::Object& instance) const override
    {
        auto* viewer = dynamic_cast<T*> (&instance);
        if (viewer == nullptr)
            return {};
        if constexpr (requires { T::getShownObjects (*viewer); })
            return T::getShownObjects (*viewer);
        else if constexpr (requires { viewer->getHostedShader(); })
            return { viewer->getHostedShader() };
        else
            return { viewer->getShader() };
    }
};

/** Creates T's viewing meta-class, stores it for qel::classOf<T> and declares it in library. */
template <class T>
ViewingClassOf<T>* declareViewingClass (qel::Library& library, const juce::String& name, const juce::String& baseClassText, qel::ClassOptions options = {})
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    auto* cls = new ViewingClassOf<T> (baseClassText, std::move (options));
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

/** Declares a property that views a shown object's property of the same name (no member): its
    class expression text, name and attribute texts, parsed under
    "Declaration of <class>::<name>::<attribute>". */
void declareViewVariable (qel::DeclarationContext& c, const juce::String& classText, const juce::String& name,
                          std::initializer_list<qel::AttributeText> attributes = {});

/** Appends, shared, the variables of the class named by the class attribute "shader" of the class
    being declared, from number first (count of them; all when count < 0). */
void declareHostedShaderVariables (qel::DeclarationContext& c, int first, int count = -1);
/** Appends, shared, the variables first .. first + count - 1 of the named class (all from first
    when count < 0). */
void declareVariablesOfClass (qel::DeclarationContext& c, const juce::String& className, int first, int count);
/** Appends, shared, count variables of the named class from the one named firstName (all from it
    when count < 0). */
void declareVariablesOfClassFrom (qel::DeclarationContext& c, const juce::String& className, const juce::String& firstName, int count = -1);

} // namespace vimor
