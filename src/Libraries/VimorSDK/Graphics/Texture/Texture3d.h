// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/** A colour for each point of the unit cube (3D colour lookups and volume textures); an element,
    unlike the nodes of the 2D texture graph. */
class Texture3d : public Element
{
    QEL_OBJECT (Texture3d, Element)

public:
    /** Declares nameForFriendlyNames "3dTexture" and the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
};

/** The 3D texture of a 3D pixel buffer. */
class Sampler3dTexture : public Texture3d
{
    QEL_OBJECT (Sampler3dTexture, Texture3d)

public:
    /** Declares the shader structure and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    Sampler3dTexture();

    /** Points the sampler at buffer (may be null), with notification. */
    void setPixelBuffer (graphics::Pixel3dBuffer* buffer);

    /** The 3D texture read. */
    graphics::Sampler3d sampler;
};

} // namespace vimor
