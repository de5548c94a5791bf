// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

namespace vimor
{
/** Holds one object made through its meta-class (so its declared defaults apply) and deletes it. */
class OwnedShaderObjectSlot
{
public:
    /** An instance of cls; empty when cls is null or abstract. */
    explicit OwnedShaderObjectSlot (qel::Class* cls);
    /** Deletes the object. */
    ~OwnedShaderObjectSlot();

    OwnedShaderObjectSlot (const OwnedShaderObjectSlot&) = delete;
    OwnedShaderObjectSlot& operator= (const OwnedShaderObjectSlot&) = delete;

protected:
    qel::Object* object = nullptr;
};

/**
    A shader object a light owns for its whole life, filled through its typed members.

    @code
    OwnedShaderObject<PointLightShader> shader;
    if (auto* s = shader.get())
        s->radius.setValue (2.0);
    @endcode
*/
template <class T>
class OwnedShaderObject : private OwnedShaderObjectSlot
{
public:
    /** An instance of T's registered class; empty while T's class is not registered. */
    OwnedShaderObject() : OwnedShaderObjectSlot (qel::classOf<T>()) {}

    /** The object, or null. */
    T* get() const noexcept { return static_cast<T*> (object); }
};

} // namespace vimor
