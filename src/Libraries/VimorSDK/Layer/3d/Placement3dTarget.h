// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/** The local axis a placement turns towards its target object: "xPos" (+X), "xNeg" (-X), "zPos"
    (+Z) or "zNeg" (-Z). */
class Placement3dTargetAxis : public qel::Enumeration
{
    QEL_OBJECT (Placement3dTargetAxis, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        xPos,
        xNeg,
        zPos,
        zNeg
    };

    /** zPos. */
    Placement3dTargetAxis() noexcept : Enumeration (staticMetaClass, zPos) {}
    /** Adds the four values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    What a position-and-orientation placement aims at: an object its axis turns towards, and an
    object whose Y axis gives the up direction. The placement applies it every frame.

    @code
    glm::mat4 r = target.computeRotation (parentWorld * glm::translate (glm::mat4 (1.0f), position));
    @endcode
*/
class Placement3dTarget : public qel::Object
{
    QEL_OBJECT (Placement3dTarget, qel::Object)

public:
    /** Declares axis, targetObject and upVector. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target, no up object, axis zPos. */
    Placement3dTarget();

    /** Whether a target or an up object is set. */
    bool isActive();
    /** The rotation (columns X, Y, Z) that aims the axis at the target with the up object's Y up;
        the zero matrix when neither is set. parentAndPosition is the containing world matrix
        times the translation by the placement's position. */
    glm::mat4 computeRotation (const glm::mat4& parentAndPosition);

    /** The axis turned towards the target. */
    Placement3dTargetAxis axis;
    /** The object aimed at. */
    qel::WeakPointer<Renderable> targetObject;
    /** The object whose Y axis is up. */
    qel::WeakPointer<Renderable> upVector;
};

} // namespace vimor
