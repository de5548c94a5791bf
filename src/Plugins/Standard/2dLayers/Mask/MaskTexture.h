// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/**
    The texture base of every 2D mask kind: its shader's computeMask gives the mask value k and
    the texture is the opaque grey (k, k, k, 1), or 1 − k when inverse is set. A mask owns one
    as a member and copies into it what the shader needs each frame.
*/
class MaskTexture : public Texture
{
    QEL_OBJECT (MaskTexture, Texture)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares inverse. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Not inverted. */
    MaskTexture();

    /** Whether the value is 1 − k. */
    qel::Boolean inverse;

protected:
    /** A mask texture of a subclass's class. */
    explicit MaskTexture (qel::Class* cls);
};

/**
    The meta-class of a mask T whose own variables are partly the member texture's objects
    (edited in place, nothing copied per frame). T answers which:

    @code
    // own variable number i of mask, or null for T's own member
    static qel::Object* getSharedVariable (RadialMask& mask, int i);
    @endcode
*/
template <class T>
class SharedVariablesMaskClass : public qel::TypedClass<T>
{
public:
    /** A meta-class whose base class is named by baseClassText. */
    explicit SharedVariablesMaskClass (const juce::String& baseClassText, qel::ClassOptions options = {})
        : qel::TypedClass<T> (baseClassText, std::move (options))
    {
    }

    /** The base's variables, then T's shared ones, then its own members. */
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = this->getFirstOwnVariable();
        if (index >= first)
            if (auto* mask = dynamic_cast<T*> (object))
                if (auto* shared = T::getSharedVariable (*mask, index - first))
                    return shared;
        return qel::TypedClass<T>::getVariable (object, index);
    }
};

/** Creates T's shared-variables meta-class, stores it for qel::classOf<T> and declares it in the library. */
template <class T>
SharedVariablesMaskClass<T>* declareSharedVariablesMask (qel::Library& library, const juce::String& name, const juce::String& baseClassText,
                                                         qel::ClassOptions options = {})
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    auto* cls = new SharedVariablesMaskClass<T> (baseClassText, std::move (options));
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

} // namespace vimor
