// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** A node that stores its own natural size: the base of the samplers and of generators that
    know their resolution. */
class LeafTexture : public Texture
{
    QEL_OBJECT (LeafTexture, Texture)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The natural size in pixels; 0 by 0 for none. */
    qel::PixelSize resolution;

protected:
    /** A node of the given class, of resolution 0 by 0. */
    explicit LeafTexture (qel::Class* cls);
};

} // namespace vimor
