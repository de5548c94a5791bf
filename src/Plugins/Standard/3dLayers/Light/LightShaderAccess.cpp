// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/LightShaderAccess.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"

namespace vimor
{
// An unregistered class name raises no error here: object keeps its null initializer, and the
// destructor and each setter test for that before touching it.
OwnedLightShaderObject::OwnedLightShaderObject (const char* className)
{
    if (auto* cls = qel::findClassByName (className))
        qel::Object::holdObject (object, cls->createObject (nullptr));
}

OwnedLightShaderObject::~OwnedLightShaderObject()
{
    // Pairs with holdObject in the constructor. Copying is deleted in the class, so no second
    // wrapper can release the same object.
    if (object != nullptr)
        qel::Object::destroyHeldObject (object);
}

void OwnedLightShaderObject::setReal (const char* name, double value) const
{
    // Both the name and the type must match. A field of another type is skipped without a message,
    // so renaming or retyping a shader field silently turns its calls here into no-ops.
    if (object != nullptr)
        if (auto* real = qel::dynamicCast<qel::Real> (object->findVariable (name)))
            real->setValue (value);
}

void OwnedLightShaderObject::setInteger (const char* name, int value) const
{
    if (object != nullptr)
        if (auto* integer = qel::dynamicCast<qel::Integer> (object->findVariable (name)))
            integer->setValue (value);
}

void OwnedLightShaderObject::setMatrix (const char* name, const glm::mat4& matrix) const
{
    if (object != nullptr)
        if (auto* m = qel::dynamicCast<graphics::Matrix4d> (object->findVariable (name)))
            m->setMatrix (matrix);
}

void OwnedLightShaderObject::setVector2 (const char* name, const glm::dvec2& value) const
{
    if (object != nullptr)
        if (auto* v = qel::dynamicCast<graphics::Vector2d> (object->findVariable (name)))
            v->setValue (value.x, value.y);
}

void OwnedLightShaderObject::setPointer (const char* name, qel::Object* target) const
{
    if (object == nullptr)
        return;
    auto* variable = object->findVariable (name);
    // The field may be declared as either pointer kind, so both casts are tried; a field that is
    // neither stays as it was.
    if (auto* weak = qel::dynamicCast<qel::ObjectWeakPointer> (variable))
        weak->set (target, true);
    else if (auto* shared = qel::dynamicCast<qel::ObjectSharedPointer> (variable))
        shared->set (target, true);
}

void OwnedLightShaderObject::copyInto (const char* name, const qel::Object& source) const
{
    // The address test covers a caller that passes the shader's own field as source, which would
    // otherwise be copied onto itself.
    if (object != nullptr)
        if (auto* target = object->findVariable (name); target != nullptr && target != &source)
            source.copyTo (*target);
}

} // namespace vimor
