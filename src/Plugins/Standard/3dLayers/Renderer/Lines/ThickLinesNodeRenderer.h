// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

namespace vimor
{
/** The enumeration "ThickLinesAlgorithm": how a segment is expanded into a ribbon. */
class ThickLinesAlgorithm : public qel::Enumeration
{
    QEL_OBJECT (ThickLinesAlgorithm, qel::Enumeration)

public:
    enum Value
    {
        algorithm1 = 0, ///< one screen-space quad, mitred ends
        algorithm2 = 1, ///< two screen-space strips, one per side of the centre line
        algorithm3 = 2, ///< a screen-space strip turning onto the next segment, never squared off
        algorithm4 = 3  ///< a camera-facing ribbon in object space
    };

    /** algorithm1. */
    ThickLinesAlgorithm() noexcept : Enumeration (staticMetaClass, algorithm1) {}
    /** Declares friendlyName "Thick Lines Algorithm selector". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** algorithm1 to algorithm4. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The geometry stage of the thick lines (lines with adjacency in, strips of up to 11 vertices
    out): each segment as a ribbon thickness pixels wide with mitred joints, or in object space
    with algorithm4. Segments lying wholly outside the target emit nothing. */
class ThickLinesGeometryShader : public graphics::GeometryShader
{
    /** Declares thickness, constantSizeInPixels, algorithm, miterLimit and the texture coordinates. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ThickLinesGeometryShader, graphics::GeometryShader);
    /** 10 pixels, algorithm2, mitre limit 0.75, no mask. */
    ThickLinesGeometryShader();

    /** The ribbon's width in pixels (times the vertex scale's x). */
    qel::PositivePixels thickness { 10.0 };
    /** Whether the width stays the same in pixels at any depth. */
    qel::Boolean constantSizeInPixels;
    /** The expansion. */
    ThickLinesAlgorithm algorithm;
    /** Joints turning sharper than this (the cosine between the directions below its negation)
        are squared off: 1 always mitres, -1 never does. */
    qel::SignedPercentage miterLimit { 0.75 };
    /** The along-line coordinate of each vertex, from its first component. */
    qel::OwnedPointer<VertexMask> textureCoordinates;
    /** How often the map repeats along the line. */
    qel::Real textureRepetitions { 1.0 };
    /** Where the map starts along the line. */
    qel::Percentage textureOffset;
};

/**
    Draws a node's lines, each segment with its neighbours, as ribbons coloured by the picture of
    a layer generator (map): the across coordinate runs from one edge to the other, the along
    coordinate from the textureCoordinates mask. The properties of its geometry stage are its
    own, after map. No generator or no texture this frame: the node is not drawn. Unlit by
    default (autoIlluminate 1).

    @code
    auto* lines = vimor::createElement<ThickLinesNodeRenderer> ("ThickLinesNodeRenderer");
    lines->getGeometryShader().thickness.setValue (4.0);
    @endcode
*/
class ThickLinesNodeRenderer : public NodeRenderer
{
    QEL_OBJECT (ThickLinesNodeRenderer, NodeRenderer)

public:
    /** The class whose variables follow the renderer's own. */
    static constexpr const char* embeddedShaderClass = "ThickLinesGeometryShader";

    /** Declares geometryRequirement "linesAdjacency". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares autoIlluminate's default 1 and map; the meta-class appends the shader's. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An opaque white map. */
    ThickLinesNodeRenderer();
    /** Releases the map. */
    ~ThickLinesNodeRenderer() override;

    /** The normal load; a version-0 renderer saved without a map gets the white gradient fading
        out along the lines. */
    bool load (qel::ObjectImporter& importer) override;
    /** The lines with adjacency through the geometry stage, both sides. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The texture shader filled with map's texture; null without one. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

    /** The geometry stage, whose variables the renderer shows. */
    ThickLinesGeometryShader& getGeometryShader() noexcept { return geometryShader; }
    /** The same, for the meta-class. */
    qel::Object& getEmbeddedShader() noexcept { return geometryShader; }
    /** The shader handed out by every draw. */
    DiffuseTextureFragmentColorShader& getTextureShader() noexcept { return textureShader; }

    /** The layer generator colouring the lines (class LayerGenerator). */
    qel::ObjectOwnedPointer map;

private:
    DiffuseTextureFragmentColorShader textureShader;
    ThickLinesGeometryShader geometryShader;
};

} // namespace vimor
