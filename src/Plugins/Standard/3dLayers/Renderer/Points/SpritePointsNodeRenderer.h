// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/PointsToSortRenderedGeometry.h"

#include <utility>
#include <vector>

namespace vimor
{
/** The enumeration "SpriteInterpolationType": whether the image selector picks one image
    ("nearest") or mixes two consecutive ones ("linear"). */
class SpriteInterpolationType : public qel::Enumeration
{
    QEL_OBJECT (SpriteInterpolationType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        nearest,
        linear
    };

    /** nearest. */
    SpriteInterpolationType() noexcept : Enumeration (staticMetaClass, nearest) {}
    /** nearest, linear. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The enumeration "Axis3dPair": the two referential axes a sprite is laid along. */
class Axis3dPair : public qel::Enumeration
{
    QEL_OBJECT (Axis3dPair, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        xy,
        xz,
        yz
    };

    /** xy. */
    Axis3dPair() noexcept : Enumeration (staticMetaClass, xy) {}
    /** xy, xz, yz. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The enumeration "SpriteSizeType": sprites sized in object units or in pixels. */
class SpriteSizeType : public qel::Enumeration
{
    QEL_OBJECT (SpriteSizeType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        objectSpace,
        screenSpace
    };

    /** objectSpace. */
    SpriteSizeType() noexcept : Enumeration (staticMetaClass, objectSpace) {}
    /** objectSpace, screenSpace. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    Turns each point into a quad of four vertices laid along two columns of the point's
    referential, anchored at a point of the quad and sized in object units or pixels. The
    selector's value at the point, clamped to [0, 1], travels as the vertex age and picks the
    sprite image in the fragment stage. The renderer writes every property before each draw.
*/
class SpritePointsGeometryShader : public graphics::GeometryShader
{
    QEL_OBJECT (SpritePointsGeometryShader, graphics::GeometryShader)

public:
    /** The referential column indices. */
    static constexpr int numAxes = 3;

    /** Declares referential, anchor, xAxis, flipXAxis, yAxis, flipYAxis, size, sizeType,
        sphericalNormals and selector. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Camera-facing unit quads centred on the points, no selector. */
    SpritePointsGeometryShader();
    /** Forgets the selector. */
    ~SpritePointsGeometryShader() override;

    /** The frame of the quads (class ReferentialChoice). */
    qel::Enumeration referential;
    /** The point of the quad placed on the vertex, (0, 0) its first corner, (1, 1) the opposite. */
    graphics::Vector2d anchor;
    /** The referential column along the width. */
    qel::PositiveInteger xAxis { 0 };
    /** Whether the width axis is reversed. */
    qel::Boolean flipXAxis { false };
    /** The referential column along the height. */
    qel::PositiveInteger yAxis { 1 };
    /** Whether the height axis is reversed. */
    qel::Boolean flipYAxis { false };
    /** Width and height, in object units or pixels per sizeType. */
    graphics::Vector2d size;
    /** How size is measured. */
    SpriteSizeType sizeType;
    /** Whether the normals bulge like a sphere's (balls) instead of facing along the quad. */
    qel::Boolean sphericalNormals { false };
    /** The image selector. */
    qel::WeakPointer<VertexMask> selector;
};

/**
    Colours a sprite with the image of a sprite sheet picked by the fragment's age: the images of
    every selected texture, numSpritesPerRow × numSpritesPerColumn per texture, numbered across
    the textures in order; "linear" mixes two consecutive images. Texture coordinates repeat
    inside an image. Premultiplied result times the vertex colour, lit by the base.
*/
class SpritePointsFragmentColorShader : public LightFragmentColorShader
{
    /** Declares textures, numSpritesPerRow, numSpritesPerColumn and interpolation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpritePointsFragmentColorShader, LightFragmentColorShader);
    /** No texture, one image per texture, nearest. */
    SpritePointsFragmentColorShader();
    /** Empties the selection. */
    ~SpritePointsFragmentColorShader() override;

    /** The sprite sheets, in image order (class Texture). */
    qel::ObjectSelection textures;
    /** Images per row of a sheet. */
    qel::StrictlyPositiveInteger numSpritesPerRow { 1 };
    /** Images per column of a sheet. */
    qel::StrictlyPositiveInteger numSpritesPerColumn { 1 };
    /** One image or a mix of two. */
    SpriteInterpolationType interpolation;
};

/** How big sprites are: in object units or in pixels, each size editable only in its mode. */
class SpritePointsSizeParameters : public qel::Object
{
    /** Declares sizeType, objectSpaceSize and screenSpaceSize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpritePointsSizeParameters, qel::Object);
    /** Object space, 0.1 × 0.1 units or 10 × 10 pixels, both linked. */
    SpritePointsSizeParameters();

    /** Each size is editable only while sizeType selects it. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Which size applies. */
    SpriteSizeType sizeType;
    /** Width and height in object units (class Size2d(Meters)). */
    Size2d objectSpaceSize;
    /** Width and height in pixels (class Size2d(Pixels)). */
    Size2d screenSpaceSize;
};

/** How sprites are laid: the referential and two of its axes, the anchor, a quarter-turn
    orientation and flips. */
class SpritePointsPlacementParameters : public qel::Object
{
    /** Declares referential, axis, anchor, orientation, horizontalFlip and verticalFlip. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpritePointsPlacementParameters, qel::Object);
    /** Camera-facing xy quads centred on the points, flipped vertically. */
    SpritePointsPlacementParameters();

    /** The frame (class ReferentialChoice). */
    qel::Enumeration referential;
    /** Which two axes of the frame. */
    Axis3dPair axis;
    /** The point of the quad placed on the vertex. */
    Canvas2dPosition anchor;
    /** A quarter-turn of the image. */
    Placement2dOrientation orientation;
    /** Mirrors the image horizontally. */
    qel::Boolean horizontalFlip { false };
    /** Mirrors the image vertically. */
    qel::Boolean verticalFlip { true };
};

/** The sprite sheet layout and the mask picking each point's image. */
class SpritePointsSpriteParameters : public qel::Object
{
    /** Declares numSpritesPerRow, numSpritesPerColumn, interpolation and selector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpritePointsSpriteParameters, qel::Object);
    /** One image, linear, no selector until the declared default applies. */
    SpritePointsSpriteParameters();
    /** Releases the selector. */
    ~SpritePointsSpriteParameters() override;

    /** Images per row of a sheet. */
    qel::StrictlyPositiveInteger numSpritesPerRow { 1 };
    /** Images per column of a sheet. */
    qel::StrictlyPositiveInteger numSpritesPerColumn { 1 };
    /** One image or a mix of two. */
    SpriteInterpolationType interpolation;
    /** The mask whose value at a point picks its image. */
    qel::OwnedPointer<VertexMask> selector;
};

/**
    Draws every point as a textured quad from a sprite sheet, optionally sorted back to front.
    The referential used is chosen per draw: "camera" through a spherical camera draws with the
    spherical camera's frame, leaving the property as the user set it. With depthSorted, each
    draw captures the points with their depths, sorts them farthest first on the host and draws
    them in that order; a failed capture shows on the status and draws nothing.

    @code
    auto* renderer = vimor::createElement<SpritePointsNodeRenderer> ("SpritePointsNodeRenderer");
    renderer->sprites.numSpritesPerRow.setValue (4);
    renderer->depthSorted.setValue (true);
    @endcode
*/
class SpritePointsNodeRenderer : public NodeRenderer
{
    /** Declares autoIlluminate 1, blendingMode native only, depthSorted, size, placements,
        sprites and maps. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SpritePointsNodeRenderer, NodeRenderer);
    /** Members parented. */
    SpritePointsNodeRenderer();
    /** Empties the shaders' references first. */
    ~SpritePointsNodeRenderer() override;

    /** "map", "sizeParameters", "spriteParameters" and a record named "placement" of older documents. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The base version, the selector pointer's changes and its mask's version. */
    std::int64_t computeContentVersion() override;
    /** "Missing sprite selector", the last sorting failure, else the renderer's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The depth sort when asked (a failed capture ends the draw), then the draw. */
    void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity) override;
    /** The points through the sprite stage, in sorted order when depthSorted is set. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The sprite shader with this frame's textures (white without any), never null. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;
    /** The anchor is measured on an empty canvas: (0.5, 0.5) is the quad's centre. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** As getCanvasOf for the anchor's record. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** Copies the parameter records into the two shaders for geometry; returns the sprite stage. */
    SpritePointsGeometryShader& prepareSpriteShaders (Geometry& geometry);

    /** The sprite stage. */
    SpritePointsGeometryShader& getGeometryShader() noexcept { return geometryShader; }
    /** The sprite colour shader. */
    SpritePointsFragmentColorShader& getFragmentShader() noexcept { return fragmentShader; }
    /** The draw order of the last sort. */
    const qel::UInt32Buffer& getSortedIndices() const noexcept { return sortedIndices; }
    /** The points read back by the last sort, in capture order. */
    const std::vector<PointsToSortRenderedGeometry::Record>& getCapturedPoints() const noexcept { return sortedPoints; }
    /** The captured points of the last sort. */
    PointsToSortRenderedGeometry& getSortGeometry() noexcept { return sortGeometry; }

    /** Sorts (index, key) pairs by key, largest first, NaN keys before every number; equal keys
        (and NaN keys among themselves) by index. */
    static void sortByDepth (std::vector<std::pair<std::uint32_t, float>>& keys);

    /** Sorts the points back to front before drawing. */
    qel::Boolean depthSorted { false };
    /** The sprites' size. */
    SpritePointsSizeParameters size;
    /** How the sprites are laid. */
    SpritePointsPlacementParameters placements;
    /** The sprite sheets' layout and image selector. */
    SpritePointsSpriteParameters sprites;
    /** The sprite sheets (class LayerGenerator). */
    qel::OwnedVector<LayerGenerator> maps;

private:
    bool sortPoints (GraphicsRenderer& renderer, Geometry& geometry);
    bool renderSorted (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader);
    static bool drawsThroughSphericalCamera (GraphicsRenderer& renderer);

    SpritePointsGeometryShader geometryShader;
    SpritePointsFragmentColorShader fragmentShader;
    PointsToSortRenderedGeometry sortGeometry;
    qel::UInt32Buffer sortedIndices;
    std::vector<PointsToSortRenderedGeometry::Record> sortedPoints;
    std::vector<std::pair<std::uint32_t, float>> sortKeys;
    std::vector<qel::Object*> textureList;
    juce::String sortError;
    bool sphericalCameraDraw = false;
};

} // namespace vimor
