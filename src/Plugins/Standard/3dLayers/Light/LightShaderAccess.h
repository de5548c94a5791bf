// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>

namespace vimor
{
/** A light's own shader object, made by class name with the light and deleted with it. */
class OwnedLightShaderObject
{
public:
    /** An instance of the named class, or nothing when the class is not registered. */
    explicit OwnedLightShaderObject (const char* className);
    /** Deletes the object. */
    ~OwnedLightShaderObject();

    /** The object, or null. */
    qel::Object* get() const noexcept { return object; }

    /** Sets the named number field; nothing without one. */
    void setReal (const char* name, double value) const;
    /** Sets the named integer field; nothing without one. */
    void setInteger (const char* name, int value) const;
    /** Sets the named matrix field; nothing without one. */
    void setMatrix (const char* name, const glm::mat4& matrix) const;
    /** Sets the named 2D vector field; nothing without one. */
    void setVector2 (const char* name, const glm::dvec2& value) const;
    /** Points the named pointer field at target; nothing without one. */
    void setPointer (const char* name, qel::Object* target) const;
    /** Copies source into the named field; nothing without one. */
    void copyInto (const char* name, const qel::Object& source) const;

private:
    qel::Object* object = nullptr;

    OwnedLightShaderObject (const OwnedLightShaderObject&) = delete;
    OwnedLightShaderObject& operator= (const OwnedLightShaderObject&) = delete;
};

} // namespace vimor
