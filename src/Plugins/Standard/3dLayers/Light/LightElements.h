// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/3dLayers/Light/Cylinder.h"
#include "Plugins/Standard/3dLayers/Light/DirectionalLightBoundingBox.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/TextureBasedDirectionalMaps.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"
#include "Plugins/Standard/3dLayers/Light/OwnedShaderObject.h"
#include "Plugins/Standard/3dLayers/Light/ProjectorLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ShadowParameters.h"

namespace vimor
{
class Frustum;
class Function;
class LayerGenerator;

/** Light that reaches every surface alike: a tenth of the diffuse colour by default; it has
    neither placement nor specular term in the interface. */
class AmbientLight : public StandardLight
{
    /** Declares the grey diffuse and volumetric defaults. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AmbientLight, StandardLight);
    /** With its shader. */
    AmbientLight();

    /** The shader with the standard fields filled; never null. */
    LightShader* getLightShader() override;
    /** placement and specular are hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

private:
    OwnedShaderObject<AmbientLightShader> shader;
};

/** A light that fades with distance through its attenuation function. */
class AttenuatedLight : public StandardLight
{
    /** Declares attenuation (a falloff over 10 m). */
    VIMOR_OBJECT_DECLARING_VARIABLES (AttenuatedLight, StandardLight);
    /** No function until the declared default is applied. */
    AttenuatedLight();

    /** The distance past which the light gives nothing: the upper input bound of the attenuation,
        0 without a function or bounds. */
    virtual double getInfluenceRadius();

    /** Older states: an "attenuation" structure goes to a falloff function as "distance",
        "attenuationPower" as its "exponent"; both are dropped for another function. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The attenuation function, or null. */
    Function* getAttenuation() const;

    /** The fade with distance. */
    qel::OwnedPointer<Function> attenuation;

protected:
    /** Sets the shader's attenuation and influence radius. */
    void fillAttenuation (AttenuatedLightShader& shader);
};

/** An attenuated light that emits from an area, sampled areaNumSamples times per point. */
class AreaLight : public AttenuatedLight
{
    /** Declares renderLightMesh, areaNoise and areaNumSamples. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AreaLight, AttenuatedLight);
    /** Mesh shown, no noise, one sample. */
    AreaLight();

    /** Whether the emitting area is drawn. */
    qel::Boolean renderLightMesh { true };
    /** How far samples stray from the nearest point of the area. */
    qel::Percentage areaNoise { 0.0 };
    /** The samples per lit point. */
    qel::StrictlyPositiveInteger areaNumSamples { 1 };

protected:
    /** Sets the shader's clamped areaNoise and areaNumSamples. */
    void fillArea (AreaLightShader& shader);
};

/** A sphere of light whose colour in each direction comes from a directional map. */
class PointLight : public AreaLight
{
    /** Declares directionalMap (uniform white) and radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointLight, AreaLight);
    /** With its shader and sphere shader. */
    PointLight();

    /** The attenuation's radius plus radius. */
    double getInfluenceRadius() override;
    /** Null without a map this frame; else the shader with map, radius and area fields. */
    LightShader* getLightShader() override;
    /** The helper, then the sphere of the light's radius showing its map. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** With the full helpers: a point and three circles of the influence radius. */
    void renderHelpers (GraphicsRenderer& renderer, bool full) override;

    /** The colour in every direction. */
    qel::OwnedPointer<DirectionalMapGenerator> directionalMap;
    /** The sphere's radius. */
    qel::PositiveMeters radius { 0.0 };

private:
    OwnedShaderObject<PointLightShader> shader;
    OwnedShaderObject<OmniSphereFragmentColorShader> sphereShader;
};

/** A point light along its local -Z axis, cut to a cone by its radial attenuation. */
class SpotLight : public AttenuatedLight, public GeometryBasedHitTestable
{
    /** Declares radialAttenuation (25°), color and backgroundColor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpotLight, AttenuatedLight);
    /** With its shader and spot map. */
    SpotLight();

    /** The shader, lit through the spot map; never null. */
    LightShader* getLightShader() override;
    /** The icon; with the full helpers, the cone to the attenuation's end. */
    void renderHelpers (GraphicsRenderer& renderer, bool full) override;
    /** The placement's matrix and the class's helper mesh. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The icon's triangles, else its box: the icon is drawn in lines, which a ray never meets. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** The cone the helpers draw: apex at the light, to the attenuation's end. */
    void computeHelperCone (Cylinder& cone) const;

    /** The fade away from the axis. */
    qel::OwnedPointer<Function> radialAttenuation;
    /** The colour inside the cone. */
    qel::Color color { 1.0, 1.0, 1.0 };
    /** The colour outside it. */
    qel::Color backgroundColor;

private:
    OwnedShaderObject<PointLightShader> shader;
    OwnedShaderObject<SpotDirectionalMap> spotMap;
};

/** A rectangle in the light's XY plane, facing +Z, showing its generator's image. */
class RectangularLight : public AreaLight
{
    /** Declares generator, size, side and the viewing angles. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RectangularLight, AreaLight);
    /** With its shader. */
    RectangularLight();

    /** From the unit square scaled by size to the light's plane: (u, v) to (u − w/2, h/2 − v). */
    glm::mat4 getCanvasMatrix() const;
    /** The generator's canvas, or null. */
    Canvas* getProjectedCanvas() override;
    /** Links the shader's shadow resolution to the generator's canvas. */
    void preUpdate (FrameInformation& frame) override;
    /** Null without the generator's texture; else the shader under the rectangle matrix. */
    LightShader* getLightShader() override;
    /** The helper, then the image on the chosen sides. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** With the full helpers: the outline, its diagonals and the facing direction. */
    void renderHelpers (GraphicsRenderer& renderer, bool full) override;

    /** The image. */
    qel::OwnedPointer<LayerGenerator> generator;
    /** The rectangle's width and height. */
    Size2d size;
    /** The sides that emit. */
    SurfaceSide side;
    /** The vertical angles it lights. */
    Interval verticalViewingAngle;
    /** The horizontal angles it lights. */
    Interval horizontalViewingAngle;

private:
    OwnedShaderObject<RectangularLightShader> shader;
};

/** A light throwing its generator's image through a perspective frustum, with shadows. */
class ProjectorLight : public AttenuatedLight, public Canvas, public CanvasProvider, public GeometryBasedHitTestable
{
    /** Declares shadowParameters, frustum, generator and renderProjectorMatrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ProjectorLight, AttenuatedLight);
    /** With its shader; the attenuation's own changes count as the light's. */
    ProjectorLight();

    /** The frustum's canvas-space projection; the identity without a frustum. */
    glm::mat4 getLightMatrix() override;
    /** The frustum's far distance; without one, the attenuation's. */
    double getInfluenceRadius() override;
    /** The generator's canvas, or null. */
    Canvas* getProjectedCanvas() override;
    /** Links the shadow resolution to the generator's canvas. */
    void preUpdate (FrameInformation& frame) override;
    /** Automatic clipping distances from the attenuation's range. */
    void postUpdate (FrameInformation& frame) override;
    /** Binds the depth renderer. */
    bool preload() override;
    /** Releases the depth renderer. */
    void unload() override;
    /** Null without the generator's texture; else the shader with image, depth map and frustum. */
    LightShader* getLightShader() override;
    /** The helper, then the image on the near plane. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The icon; with the full helpers, the frustum. */
    void renderHelpers (GraphicsRenderer& renderer, bool full) override;
    /** The placement's matrix and the class's helper mesh. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The icon's triangles, else its box: the icon is drawn in lines, which a ray never meets. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** No physical size. */
    glm::vec2 getSize() const override;
    /** 1024 × 1024. */
    glm::vec2 getResolution() const override;
    /** 1. */
    float getAspectRatio() const override;
    /** This light's canvas. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** This light's canvas. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The depth map rendered last, or the shared empty one (also when shadows are off). */
    DepthMap* updateDepthMap();
    /** The depth pass. */
    StandardLightDepthRenderer& getDepthRenderer() noexcept { return depthRenderer; }

    /** The shadow settings. */
    ShadowParameters shadowParameters;
    /** The projection. */
    qel::OwnedPointer<Frustum> frustum;
    /** The image. */
    qel::OwnedPointer<LayerGenerator> generator;
    /** Whether the image is drawn on the near plane. */
    qel::Boolean renderProjectorMatrix { false };

private:
    OwnedShaderObject<ProjectorLightShader> shader;
    StandardLightDepthRenderer depthRenderer;
};

/** Parallel light along the local -Z axis, with an orthographic shadow map over the scene. */
class DirectionalLight : public StandardLight, public GeometryBasedHitTestable
{
    /** Declares shadowParameters (2048 × 2048) and sceneBoundingBox. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DirectionalLight, StandardLight);
    /** With its shader. */
    DirectionalLight();

    /** The box's canvas-space projection × translation by −center. */
    glm::mat4 getLightMatrix() override;
    /** Without a placement: the error "Light has no placement". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Older states: "direction" becomes a rotating placement, "frustum" goes to the box. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Binds the depth renderer. */
    bool preload() override;
    /** Releases the depth renderer. */
    void unload() override;
    /** Null without a placement; else the box fitted, the depth map and the standard fields. */
    LightShader* getLightShader() override;
    /** The icon scaled by the box's depth; with the full helpers, the box. */
    void renderHelpers (GraphicsRenderer& renderer, bool full) override;
    /** The placement's matrix and the class's helper mesh. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The icon's triangles, else its box: the icon is drawn in lines, which a ray never meets. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** Radius 0.5 at the origin, wherever the light is. */
    BoundingSphere getBoundingSphere() override;
    /** Nothing. */
    void renderBoundingBox (GraphicsRenderer& renderer, const glm::vec4& colour, bool flag) override;

    /** The depth map rendered last, or the shared empty one (also when shadows are off). */
    DepthMap* updateDepthMap();
    /** The depth pass. */
    StandardLightDepthRenderer& getDepthRenderer() noexcept { return depthRenderer; }

    /** The shadow settings. */
    ShadowParameters shadowParameters;
    /** The volume the shadow map covers. */
    DirectionalLightBoundingBox sceneBoundingBox;

private:
    OwnedShaderObject<DirectionalLightShader> shader;
    StandardLightDepthRenderer depthRenderer;
};

/** Several lights as one, scaled by the group's intensity. */
class GroupLight : public Light
{
    /** Declares lights. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupLight, Light);
    /** No light. */
    GroupLight();
    /** Empties the shader's selection. */
    ~GroupLight() override;

    /** The active members' shaders; null when none gives one. */
    LightShader* getLightShader() override;
    /** The helper; outside depth-only passes, the active members under the placement. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;

    /** The members. */
    qel::OwnedVector<Light> lights;

private:
    GroupLightShader shader;
};

/** Another light, shared by reference. */
class ReferenceLight : public ReferenceElement<Light, Light>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceLight, Light);
    /** No target. */
    ReferenceLight();

    /** The referenced light's shader scaled by intensity; null without one or in a cycle. */
    LightShader* getLightShader() override;
    /** Outside depth-only passes, the referenced light under the placement; then the helper. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;

private:
    OwnedShaderObject<ReferenceLightShader> shader;
};

} // namespace vimor
