// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Standard/3dLayers/Collider/Collider.h"

namespace vimor
{
/** The collider that touches nothing: both of its shader tests answer false. */
class NullCollider : public Collider
{
    QEL_OBJECT (NullCollider, Collider)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A collider without properties. */
    NullCollider() = default;
};

} // namespace vimor
