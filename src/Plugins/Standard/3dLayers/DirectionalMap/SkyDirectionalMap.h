// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"

namespace qel
{
class Library;
}

namespace vimor
{
/** Something a sky draws around its sun (shader interface SkyComponent: compute (k, d) with k
    the cosine to the sun and d the direction in a frame perpendicular to it). */
class SkyComponent : public Element
{
    QEL_OBJECT (SkyComponent, Element)

protected:
    /** Only concrete components are made. */
    SkyComponent() = default;
};

/**
    A glare around the sun: intensity · k^exponent times the colour of its layer generator's
    picture, read along the angle around the sun and scrolled along v once every 60 seconds of
    its transport. The sky's generator points texture at the picture every frame.
*/
class SunGlareSkyComponent : public SkyComponent
{
    /** Declares intensity, exponent, texture (internal), map and transport. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SunGlareSkyComponent, SkyComponent);
    /** Full intensity, exponent 2, no map. */
    SunGlareSkyComponent();
    /** Destroys the map. */
    ~SunGlareSkyComponent() override;

    /** Points texture at this frame's picture of map (notified when it changes); false, leaving
        texture alone, when there is no map or no picture yet. */
    bool updateTexture();

    /** The glare's strength. */
    qel::Percentage intensity { 1.0 };
    /** How tight the glare is. */
    qel::PositiveReal exponent { 2.0 };
    /** The picture read (a Texture), set by updateTexture. */
    qel::ObjectWeakPointer texture;
    /** Where the colours come from. */
    qel::OwnedPointer<LayerGenerator> map { nullptr };
    /** Scrolls the colours. */
    StandalonePlayableCueTransport transport;
};

/** A procedural sky: baseColor at the horizon, bottomColor straight up (extrapolated below the
    horizon), then its components around sunDirection. A direction nothing covers (alpha 0) is
    transparent black. */
class SkyDirectionalMap : public DirectionalMap
{
    /** Declares baseColor, bottomColor, sunDirection and components (two sun glares). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SkyDirectionalMap, DirectionalMap);
    /** The default colours and sun, no component until the declared defaults apply. */
    SkyDirectionalMap();
    /** Destroys the components. */
    ~SkyDirectionalMap() override;

    /** The colour at the horizon. */
    qel::ColorWithAlpha baseColor;
    /** The colour straight up. */
    qel::ColorWithAlpha bottomColor;
    /** Where the sun is. */
    Direction3d sunDirection;
    /** Drawn around the sun, in order. */
    qel::OwnedVector<SkyComponent> components;
};

/**
    The generator of a sky. Its properties are orientation, then the map's but rotationMatrix;
    orientation is not applied. Every frame it points each sun glare at its picture and answers
    null while one has none (no layer generator, or a picture still loading).

    @code
    // the skybox's default map: "=> 'SkyDirectionalMapGenerator void"
    if (auto* sky = generator.getDirectionalMap())   // null while a glare's picture is missing
        consumer.map.set (sky, true);
    @endcode
*/
class SkyDirectionalMapGenerator : public ShaderDirectionalMapGenerator
{
    /** Declares the map's variables after the generator's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SkyDirectionalMapGenerator, ShaderDirectionalMapGenerator);
    /** No map until first asked. */
    SkyDirectionalMapGenerator() = default;

    /** The sky with every sun glare's picture set for this frame; null when one has none. */
    qel::Object* getDirectionalMap() override;
};

/** Declares SkyComponent, SunGlareSkyComponent, SkyDirectionalMap and SkyDirectionalMapGenerator
    in library, in that order */
void declareSkyDirectionalMapClasses (qel::Library& library);

} // namespace vimor
