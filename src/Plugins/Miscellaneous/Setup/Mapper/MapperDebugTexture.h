// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
class DepthMap;

/**
    Shows a mapper's UV map: a grey checkerboard tinted toward (u, v) by the coverage, a red
    checkerboard where the map holds the force-black value, and a one-percent frame coloured from
    renderableVersion, so that every redraw of the map changes its colour.
*/
class MapperDebugTexture : public Texture
{
    /** Declares renderableVersion, uvMapTexture, auxTexture and auxDepthMap. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MapperDebugTexture, Texture);
    /** Nothing shown yet. */
    MapperDebugTexture();

    /** The render stamp of the map shown. */
    qel::PositiveReal renderableVersion;
    /** The UV map. */
    qel::WeakPointer<Texture> uvMapTexture;
    /** The mapper's auxiliary picture (kept for inspection, not drawn). */
    qel::WeakPointer<Texture> auxTexture;
    /** The mapper's auxiliary depth (kept for inspection, not drawn). */
    qel::WeakPointer<DepthMap> auxDepthMap;
};

} // namespace vimor
