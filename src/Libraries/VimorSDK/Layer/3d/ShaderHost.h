// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
/**
    An element hosting one shader object: an instance of the class named by its class attribute
    shader, created on first use with the host as parent and kept until the host is destroyed.
    The concrete kinds are the classes a template makes for each shader class.

    @code
    auto* shader = component.getShader();   // null while the class names no creatable shader
    @endcode
*/
template <class Base, class Shader>
class ShaderHost : public Base
{
public:
    using Base::Base;

    /** Releases the shader object. */
    ~ShaderHost() override
    {
        if (shader != nullptr)
            shader->releaseReference();
    }

    /** The hosted shader object; made on first call, null when the class attribute shader names
        no class that creates a Shader. */
    Shader* getShader()
    {
        if (shader == nullptr)
        {
            auto* cls = this->getClass() != nullptr ? this->getClass()->getClassAttribute ("shader", nullptr) : nullptr;
            auto* created = cls != nullptr ? cls->createObject (this) : nullptr;
            if (created == nullptr)
                return nullptr;
            shader = dynamic_cast<Shader*> (created);
            if (shader == nullptr)
            {
                created->addReference();
                created->releaseReference();
                return nullptr;
            }
            shader->addReference();
        }
        return shader;
    }

    /** The hosted shader object when it was made, else null. */
    Shader* getExistingShader() const noexcept { return shader; }

private:
    Shader* shader = nullptr;
};

/**
    An element that provides the canvas of what it holds by asking the nearest canvas-providing
    ancestor, for its children and their descendants alike.
*/
template <class Base>
class DefaultCanvasProvider : public Base, public CanvasProvider
{
public:
    using Base::Base;

    /** The canvas the nearest provider above gives this element. */
    Canvas* getCanvasOf (qel::Object*) override { return findCanvas (this); }
    /** The descendant canvas the nearest provider above gives this element. */
    Canvas* getCanvasOfDescendant (qel::Object*) override
    {
        Canvas* descendant = nullptr;
        findCanvas (this, &descendant);
        return descendant;
    }
};

} // namespace vimor
