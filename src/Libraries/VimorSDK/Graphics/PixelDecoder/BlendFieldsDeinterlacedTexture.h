// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** A progressive frame rebuilt from two field textures: twice the odd field's height, each line
    from its field, or with blendFields the average of both fields over two lines. */
class BlendFieldsDeinterlacedTexture : public Texture
{
    QEL_OBJECT (BlendFieldsDeinterlacedTexture, Texture)

public:
    /** Declares the shader source and baseLookupCost 0.9. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendFields, oddField and evenField. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No fields; one field per line. */
    BlendFieldsDeinterlacedTexture();

    /** Blend both fields instead of picking one per line. */
    qel::Boolean blendFields;
    /** One field; its resolution is the field's. */
    qel::WeakPointer<Texture> oddField;
    /** The other field. */
    qel::WeakPointer<Texture> evenField;
};

} // namespace vimor
