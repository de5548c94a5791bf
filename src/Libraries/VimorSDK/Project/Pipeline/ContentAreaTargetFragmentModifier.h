// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"

namespace vimor
{
/** Cuts what is drawn into a content area to the area's unit square and multiplies its alpha by
    the area's mask: fragments outside the square, or where the mask is 0, are discarded. */
class ContentAreaTargetFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (ContentAreaTargetFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares inverseWindowMatrix (dynamic) and maskTexture. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity, no mask. */
    ContentAreaTargetFragmentModifier();

    /** Window positions to the area's unit square. */
    graphics::Matrix4d inverseWindowMatrix;
    /** The area's mask, read in its first component over the unit square. */
    qel::WeakPointer<Texture> maskTexture;
};

} // namespace vimor
