// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/** The base of the noise functions: its shader interface NoiseFunction maps a 3D point
    (compute3D) or a 4D point (compute4D) to a value in [-1, 1]. Noise-based textures and gradients
    hold one and call it on the GPU. */
class NoiseFunction : public Element
{
    QEL_OBJECT (NoiseFunction, Element)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** Only the kinds are made. */
    NoiseFunction() = default;
};

} // namespace vimor
