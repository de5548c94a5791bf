// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Collider/ColliderSelection.h"

namespace vimor
{
/**
    Any number of colliders as one. In shaders a contact is the first selected collider's that
    touches; a hit is the one nearest to the start of the move, the earlier collider among equal
    distances. With no collider it never touches.
*/
class CompositeCollider : public Collider
{
    /** Declares colliders. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CompositeCollider, Collider);
    /** No collider. */
    CompositeCollider();
    /** Lets go of the colliders. */
    ~CompositeCollider() override;

    /** The colliders, in the order they are asked. */
    ColliderSelection colliders;
};

} // namespace vimor
