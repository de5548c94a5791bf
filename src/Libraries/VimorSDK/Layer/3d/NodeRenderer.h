// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include <vector>

namespace vimor
{
class FragmentColorShader;
class LightShader;

/**
    The node user that finally draws a geometry: it pushes its blending mode, depth settings and
    alpha test, asks its concrete class for the fragment shader of the draw, binds the scene's
    lights to it and has the geometry drawn; everything pushed is popped in reverse order. As a
    canvas it sizes the layers of its maps by defaultMapResolution.

    @code
    class FlatRenderer : public vimor::NodeRenderer
    {
        FragmentColorShader* prepareFragmentShader (GraphicsRenderer&, Geometry&, double opacity) override;
        void renderGeometry (GraphicsRenderer& r, const LayerInterpreter& i, Geometry& g, FragmentColorShader* s) override
        {
            i.renderTriangles (r, g, s, nullptr, SurfaceSide::both);
        }
    };
    @endcode
*/
class NodeRenderer : public DefaultCanvasProvider<NodeUser>, public Canvas
{
    QEL_OBJECT (NodeRenderer, NodeUser)

public:
    /** Declares friendlyName "3D Renderer" and secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode, depthBuffer, autoIlluminate and defaultMapResolution. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Normal blending, depth tested and written, threshold 0.01. */
    NodeRenderer();
    /** Releases the alpha test. */
    ~NodeRenderer() override;

    //==============================================================================
    // Node renderer operations, in slot order

    /** Draws geometry with shader. */
    virtual void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) = 0;
    /** The fragment colour shader of this draw at opacity; null draws nothing. */
    virtual FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) = 0;

    //==============================================================================
    /** The element of the variable "map" when there is one; else the element's answer. */
    Element* getMainSubElement() override;
    /** True. */
    bool isFrameProfiled() const override;
    /** Whether depth is written. */
    bool isShadowCaster() override;
    /** Prepares the shader, pushes blending, depth and alpha test, binds the lights and draws. */
    void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity) override;
    /** Whether the class's geometryRequirement names the type (lines also accept linesAdjacency). */
    bool acceptsGeometry (GeometryProperty::Value type) override;

    /** The renderer itself for its own children, the provider above for deeper ones. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** No size. */
    glm::vec2 getSize() const override;
    /** defaultMapResolution. */
    glm::vec2 getResolution() const override;

    /** How the draw blends onto the target. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** Depth test, depth writes and alpha test. */
    RendererDepthSettings depthBuffer;
    /** How much the surface lights itself (read by the surface renderers). */
    qel::Percentage autoIlluminate { 0.0 };
    /** The canvas resolution of the maps' layers. */
    ImageResolution defaultMapResolution;

private:
    AlphaTestFragmentModifier alphaTest;
    std::vector<LightShader*> lightList;
    std::vector<qel::Object*> lightObjects;
};

/** The geometry stage of flat shading: one normal per face, agreeing with the vertex normals. */
class FlatShadingGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (FlatShadingGeometryShader, graphics::GeometryShader)

public:
    /** Declares the shader source and the triangle input and output. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    FlatShadingGeometryShader() : GeometryShader (staticMetaClass) {}
};

/** The base of the physically based surface renderers: triangles, a side, optional flat shading. */
class PBRBasedNodeRenderer : public NodeRenderer
{
    QEL_OBJECT (PBRBasedNodeRenderer, NodeRenderer)

public:
    /** Declares geometryRequirement "triangles". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares side and flatShading. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Front faces, smooth. */
    PBRBasedNodeRenderer();

    /** Hides autoIlluminate. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The user's check, then the linear-colour-space warning. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The triangles of side, through the flat-shading stage when asked. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;

    /** Notes whether the last prepared shader worked in a linear colour space. */
    void setLinearColorSpace (bool linear) noexcept { linearColorSpace = linear; }

    /** Which faces are drawn. */
    SurfaceSide side;
    /** Whether each triangle takes its face normal. */
    qel::Boolean flatShading { false };

private:
    FlatShadingGeometryShader flatShadingStage;
    bool linearColorSpace = true;
};

} // namespace vimor
