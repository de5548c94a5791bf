// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"

namespace vimor
{
/**
    Samples a source through a transform for the mapper's UV pass: the sample's coverage is
    scaled by opacity and a fragment whose coverage becomes 0 writes nothing; with
    discardHalfTriangle the half of the unit square beyond its diagonal (x + y > 1) is dropped;
    with a depth map the fragment depth comes from it.

    @code
    texture.texture.set (uvSource, false);
    texture.transform.set (&inputBilerp, true);   // maps the unit square onto the source region
    renderer.renderTransformedTexture (&texture, &outputBilerp, 1.0f);
    @endcode
*/
class MapperExtractedTexture : public ExtractedTexture
{
    /** Declares opacity, discardHalfTriangle and depth. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MapperExtractedTexture, ExtractedTexture);
    /** Opacity 1, no half discarded, no depth. */
    MapperExtractedTexture();

    /** Scales the coverage. */
    qel::Percentage opacity;
    /** Drops the half of the drawn quad beyond its diagonal. */
    qel::Boolean discardHalfTriangle;
    /** Depth written for the fragments, when not empty. */
    qel::WeakPointer<DepthMap> depth;
};

} // namespace vimor
