// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"

namespace vimor
{
/** The 3D mapping by a geometry's own texture coordinates: a fragment's coordinates pass through
    unchanged, and none is discarded. Surfaces draw textures through one. */
class UVMapping : public Mapping3d
{
    QEL_OBJECT (UVMapping, Mapping3d)

public:
    /** Declares creatableInteractively False and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** No variables of its own. */
    UVMapping() = default;
};

} // namespace vimor
