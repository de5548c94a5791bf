// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/** A surface that particles collide with (shader interface Collider: isInContact and
    rayCollide, in world space); the concrete colliders carry the parameters of their code. */
class Collider : public qel::Object
{
    QEL_OBJECT (Collider, qel::Object)

protected:
    /** Only concrete colliders are made. */
    Collider() = default;
};

} // namespace vimor
