// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/3dLayers/Light/ShadowParameters.h"

namespace vimor
{
/** Lights every point with its diffuse colour times diffuseColor; along view rays it adds
    volumetricColor as it is. No rays for physically based shading. */
class AmbientLightShader : public StandardLightShader
{
    QEL_OBJECT (AmbientLightShader, StandardLightShader)

public:
    /** White colours, identity matrices. */
    AmbientLightShader() = default;
};

/** The shader interface of lights whose level falls with the distance: attenuation, a function
    of the distance in metres, and the distance past which the light is taken as nil. */
class AttenuatedLightShader : public StandardLightShader
{
    /** Declares attenuation and influenceRadius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AttenuatedLightShader, StandardLightShader);
    /** Leaves the pointers' targets alone. */
    ~AttenuatedLightShader() override;

    /** The falloff over distance (a Function({input=PositiveMeters,output=Percentage})). */
    qel::ObjectWeakPointer attenuation;
    /** How far the light reaches. */
    qel::PositiveMeters influenceRadius;

protected:
    /** No falloff function, radius 0. */
    AttenuatedLightShader();
};

/** The shader interface of lights that emit from a surface: each lit point averages
    areaNumSamples points of the light, jittered by areaNoise. */
class AreaLightShader : public AttenuatedLightShader
{
    /** Declares areaNoise and areaNumSamples. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AreaLightShader, AttenuatedLightShader);

    /** How far samples stray from the nearest point of the light, 0 to 1. */
    qel::Percentage areaNoise;
    /** How many points of the light each lit point samples. */
    qel::StrictlyPositiveInteger areaNumSamples { 1 };

protected:
    /** No noise, one sample. */
    AreaLightShader();
};

/** A sphere of radius around the light's origin, coloured per direction by map; the falloff
    starts at the sphere's surface. Also serves the spot light, whose map shapes its beam. */
class PointLightShader : public AreaLightShader
{
    /** Declares radius, map and the map colours (dynamic). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointLightShader, AreaLightShader);
    /** Radius 0, no map. */
    PointLightShader();
    /** Leaves the map alone. */
    ~PointLightShader() override;

    /** Keeps the map colours on the light's colours and the map, whoever sets them. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The radius of the emitting sphere. */
    qel::PositiveMeters radius;
    /** The colour emitted per light-local direction (a DirectionalMap). */
    qel::ObjectWeakPointer map;
    /** A uniform map's colour times diffuseColor, made on the CPU: the programs of a uniform
        map read it in place of a product per light and pixel. */
    graphics::Vector3d diffuseMapColor;
    /** The same for specularColor. */
    graphics::Vector3d specularMapColor;

private:
    /** Hears the edits of the map's own colour, which reach the shader through no child. */
    struct MapWatcher : qel::View
    {
        explicit MapWatcher (PointLightShader& s) : shader (s) {}
        void objectChanged (qel::Object*, qel::Object*) override { shader.updateMapColors(); }
        PointLightShader& shader;
    };

    /** A UniformDirectionalMap's colour times the light's colours; black for other maps, whose
        programs do not read them. */
    void updateMapColors();

    MapWatcher mapWatcher { *this };
};

/** An emitting rectangle from (0, 0) to size in the light's local XY plane, textured by
    texture (v = 0 on the edge y = 0), lighting the half-spaces side chooses and fading outside
    the viewing angles (centre, half width) in radians. */
class RectangularLightShader : public AreaLightShader
{
    /** Declares size, texture, side, horizontalViewingAngle, verticalViewingAngle and
        shadowParameters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RectangularLightShader, AreaLightShader);
    /** A 1 × 1 rectangle, no texture, zero viewing angles; side "both" as declared. */
    RectangularLightShader();
    /** Leaves the texture alone. */
    ~RectangularLightShader() override;

    /** The rectangle's extent in metres. */
    Size2d size;
    /** The colour emitted across the rectangle (a Texture). */
    qel::ObjectWeakPointer texture;
    /** Which half-spaces are lit. */
    SurfaceSide side;
    /** The horizontal viewing angle: centre and half width. */
    graphics::Vector2d horizontalViewingAngle;
    /** The vertical viewing angle: centre and half width. */
    graphics::Vector2d verticalViewingAngle;
    /** The shadow settings, whose resolution the light links to its generator's canvas; not a
        member of the shader struct. */
    ShadowParameters shadowParameters;
};

/** Parallel light along the light's local −Z axis, shadowed through an orthographic depth map
    whose canvas-space projection is frustumMatrix. */
class DirectionalLightShader : public StandardLightShader
{
    /** Declares nearPlane, frustumMatrix (dynamic), shadowParameters and depthMap. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DirectionalLightShader, StandardLightShader);
    /** Identity projection, 2048 × 2048 shadows, no depth map. */
    DirectionalLightShader();
    /** Leaves the depth map alone. */
    ~DirectionalLightShader() override;

    /** The near distance of the shadow projection. */
    qel::Real nearPlane;
    /** Light-local points to the depth map's canvas space. */
    graphics::Matrix4d frustumMatrix;
    /** The shadow settings; the light shows this very object as its own property. */
    ShadowParameters shadowParameters;
    /** The depth seen from the light (a DepthMap; the empty one without shadows). */
    qel::ObjectWeakPointer depthMap;
};

/** Another light's shader scaled by intensity in the classic and volumetric terms; physically
    based rays pass through unscaled. */
class ReferenceLightShader : public LightShader
{
    /** Declares intensity and light. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceLightShader, LightShader);
    /** Intensity 1, no light. */
    ReferenceLightShader();
    /** Leaves the light alone. */
    ~ReferenceLightShader() override;

    /** The factor on the referenced light. */
    qel::Percentage intensity { 1.0 };
    /** The referenced light shader. */
    qel::ObjectWeakPointer light;
};

/** Paints the visible sphere of a point light: the fragment's direction from the light centre
    (window position brought back to view space, then to light-local space) looked up in map,
    its colour times intensity. */
class OmniSphereFragmentColorShader : public FragmentColorShader
{
    /** Declares map, viewToLocalMatrix and intensity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OmniSphereFragmentColorShader, FragmentColorShader);
    /** No map, identity matrix, intensity 0. */
    OmniSphereFragmentColorShader();
    /** Leaves the map alone. */
    ~OmniSphereFragmentColorShader() override;

    /** The colour per light-local direction (a DirectionalMap). */
    qel::ObjectWeakPointer map;
    /** View space to the light's local space. */
    graphics::Matrix4d viewToLocalMatrix;
    /** The factor on the map's colour. */
    qel::PositiveReal intensity;
};

} // namespace vimor
