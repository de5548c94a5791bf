// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"

namespace vimor
{
/** A directional map read from a 2D texture; the generator that owns the map points texture at
    its layer generator's output every frame. */
class TextureBasedDirectionalMap : public DirectionalMap
{
    /** Declares texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextureBasedDirectionalMap, DirectionalMap);
    /** A map without shader source or texture. */
    TextureBasedDirectionalMap() : TextureBasedDirectionalMap (staticMetaClass) {}
    /** Leaves the texture alone. */
    ~TextureBasedDirectionalMap() override;

    /** The image read (a Texture). */
    qel::ObjectWeakPointer texture;

protected:
    /** A map of the given class without texture. */
    explicit TextureBasedDirectionalMap (qel::Class* cls);
};

/** A sphere image seen along the z axis: direction d reads ((d.x + 1) / 2, (1 − d.y) / 2), so
    the front and back hemispheres read the same point. */
class SphereDirectionalMap : public TextureBasedDirectionalMap
{
    QEL_OBJECT (SphereDirectionalMap, TextureBasedDirectionalMap)

public:
    /** No texture. */
    SphereDirectionalMap();
};

/** A panorama: u from the angle about the vertical axis (+X at the centre column, +Z at 0.75),
    v from the angle to the zenith (0 straight up). mirror uses the left half twice;
    cylindricalDistort stretches v towards the image's middle column; the smoothings widen the
    footprint near the poles. */
class EquirectangularDirectionalMap : public TextureBasedDirectionalMap
{
    /** Declares mirror, cylindricalDistort, topSmoothing and bottomSmoothing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EquirectangularDirectionalMap, TextureBasedDirectionalMap);
    /** No texture, no mirror, no distortion or smoothing. */
    EquirectangularDirectionalMap();

    /** Whether the left half serves twice, the second time reversed. */
    qel::Boolean mirror;
    /** How much the rows are pulled towards the middle away from the centre column. */
    qel::Percentage cylindricalDistort;
    /** The share of the image's top over which lookups blur. */
    qel::Percentage topSmoothing;
    /** The share of the image's bottom over which lookups blur. */
    qel::Percentage bottomSmoothing;
};

/** The beam of a spot light along local −Z: background colour mixed towards color by the
    radial attenuation of the angle from the axis, in radians. */
class SpotDirectionalMap : public TextureBasedDirectionalMap
{
    /** Declares backgroundColor, color and radialAttenuation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpotDirectionalMap, TextureBasedDirectionalMap);
    /** Transparent black colours, no attenuation. */
    SpotDirectionalMap();
    /** Leaves the function alone. */
    ~SpotDirectionalMap() override;

    /** The colour outside the beam. */
    qel::ColorWithAlpha backgroundColor;
    /** The colour on the axis. */
    qel::ColorWithAlpha color;
    /** The beam's profile over the angle (a Function({input=PositiveMeters,output=Percentage})). */
    qel::ObjectWeakPointer radialAttenuation;
};

} // namespace vimor
