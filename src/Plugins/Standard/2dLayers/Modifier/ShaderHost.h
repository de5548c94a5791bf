// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/Object.h"

#include <utility>

namespace vimor
{
/**
    A Base that hosts one shader object of class Shader: an instance of the class named by the
    class attribute "shader" of the object's own meta-class, made on first use with the host as
    parent and held by a counted reference. The template adds no meta-class: the meta-class of a
    hosting base names Base's own base.

    @code
    class ColorLayerModifier : public ShaderHost<LayerModifier, ColorModifier> { ... };
    qel::Object* shader = modifier.getShader();   // null when "shader" names no creatable class
    @endcode
*/
template <class Base, class Shader>
class ShaderHost : public Base
{
public:
    /** Nothing hosted yet. */
    ShaderHost() = default;
    /** Releases the shader object (deleted when nobody else holds it). */
    ~ShaderHost() override { releaseShader(); }

    /** The shader object, created when there is none yet; null when the class attribute "shader"
        is missing or names an abstract class. */
    qel::Object* getShader()
    {
        if (shader != nullptr)
            return shader;
        auto* cls = this->getClass() != nullptr ? this->getClass()->getClassAttribute ("shader", nullptr) : nullptr;
        auto* created = cls != nullptr ? cls->createObject (this) : nullptr;
        if (created == nullptr)
            return nullptr;
        created->addReference();
        shader = created;
        return shader;
    }

    /** The shader object as it stands, without creating it. */
    qel::Object* getExistingShader() const noexcept { return shader; }

protected:
    /** Releases the shader object. */
    void releaseShader()
    {
        if (auto* held = std::exchange (shader, nullptr))
            held->releaseReference();
    }

private:
    qel::Object* shader = nullptr;
};

} // namespace vimor
