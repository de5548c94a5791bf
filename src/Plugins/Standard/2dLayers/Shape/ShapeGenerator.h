// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeModifier.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
class BufferArrayGeometry;
class GroupShapeGenerator;
class HelpersHost;
class Path2d;
class Placement2d;
class ShapeJoinerOptions;

/**
    The element that produces, every frame, the list of shapes a shape layer draws. It places
    its shapes (placement, in normalised target space), passes them through its modifiers, merges
    them into those of the generators before it in a group (merger, mergeOpacity) and can hand
    them out rasterised into distance textures. The lists and shapes it hands out are its own
    members, valid until its next generateShapes; generateShapes is not re-entrant.

    @code
    vimor::ShapeList& list = generator.generateShapes ({ 1920.0f, 1080.0f }, false);
    list.enumerate ({ 1920.0f, 1080.0f }, draw);
    @endcode
*/
class ShapeGenerator : public Element, public CanvasProvider, public Canvas, public HitTestable
{
    /** Declares modifiers, placement, edgeLength, merger, mergeOpacity and rasterizeMergedShape. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeGenerator, Element);
    /** The working lists and shapes; no frame buffer yet. */
    ShapeGenerator();
    /** Releases the frame buffers. */
    ~ShapeGenerator() override;

    //==============================================================================
    // Shape generator operations, in slot order
    /** Records the generator as a helper of host, then its active modifiers under its placement. */
    virtual void collectHelpers (HelpersHost& host);
    /** The extent of the generated shapes before placement. */
    virtual BoundingBox2d getLocalBoundingBox() = 0;
    /** A new editable path generator made from this one, or null. */
    virtual ShapeGenerator* createPathGenerator() = 0;
    /** This frame's list before modifiers. */
    virtual ShapeList& getShapeList (const glm::vec2& resolution) = 0;
    /** Appends the outline polyline to builder; nothing here. */
    virtual void appendToGeometry (BufferArrayGeometry& builder);

    //==============================================================================
    /** This frame's list after modifiers, edgeLength updated; every shape rasterised when
        rasterize. Must not be called again while one of its lists is being enumerated. */
    ShapeList& generateShapes (const glm::vec2& resolution, bool rasterize);
    /** This generator's list merged into previous by merger and mergeOpacity, with joiner. */
    ShapeList& mergeShapes (ShapeList& previous, const ShapeJoinerOptions& joiner, const glm::vec2& resolution, bool rasterize);
    /** Copies merger, mergeOpacity, placement and modifiers into other; nothing for itself. */
    void copyGeneratorSettingsTo (ShapeGenerator& other) const;
    /** The matrix of placement; the identity without one. */
    glm::mat4 getPlacementMatrix() const;
    /** The nearest ancestor that is a group generator, or null. */
    GroupShapeGenerator* findGroupAncestor() const;
    /** The outline polyline, rebuilt by appendToGeometry when a parameter changed. */
    BufferArrayGeometry& getOutlineGeometry();
    /** Whether the outline waits to be rebuilt. */
    bool isOutlineDirty() const noexcept { return outlineDirty; }

    //==============================================================================
    // Canvases: placement is measured in the canvas that holds the generator, everything else
    // in the generator's own canvas (that canvas under placement's scale).
    /** The holding canvas for placement, else this generator's own canvas. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The internal canvas for placement's descendants, else the holding provider's answer. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** The holding canvas's size under placement's scale; (0, 0) without one. */
    glm::vec2 getSize() const override;
    /** The holding canvas's resolution under placement's scale; (0, 0) without one. */
    glm::vec2 getResolution() const override;
    /** The holding canvas's aspect ratio times scale.x / scale.y; 1 without one. */
    float getAspectRatio() const override;

    //==============================================================================
    // Picking: the local box, in the holding canvas, at least 5 pixels wide and high.
    /** Whether the ray's origin, brought into local space, lies in the local box (edges in). */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** True. */
    bool hasBoundingBox() override;
    /** The local box through placement, widened to 5 pixels of the holding canvas. */
    BoundingBox3d getBoundingBox() override;
    /** False. */
    bool hasBoundingSphere() override;

    /** The two frame buffers rasterised shapes are rendered into: 0 for the rasterising list,
        1 for the merged shape. */
    FrameBufferRenderer& getFrameBufferRenderer (int index) noexcept { return index == 0 ? listRenderer : mergeRenderer; }

    //==============================================================================
    /** Binds both frame buffers to the element's graphics context; rebuilds the outline. */
    bool preload() override;
    /** A change of a variable that ShapeGenerator does not declare marks the outline. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Releases both frame buffers. */
    void unload() override;
    /** merger and mergeOpacity only under a group generator. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The element's rule, then: merger not for the first child of a group, mergeOpacity not for
        passThrough. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Modifiers applied in order to the generated list. */
    qel::OwnedVector<ShapeModifier> modifiers;
    /** Placement of the shapes in normalised target space; may be empty. */
    qel::OwnedPointer<Placement2d> placement;
    /** Outline length of the last generated list after modifiers, pixels. */
    qel::PositivePixels edgeLength;
    /** How the shapes join those of the previous generators of a group. */
    SdfMerger merger;
    /** Strength of the merge; 0 leaves the previous shapes alone. */
    qel::Percentage mergeOpacity { 1.0 };
    /** Whether a merged shape is rasterised into a distance texture. */
    qel::Boolean rasterizeMergedShape;

private:
    /** The canvas of what lies under placement: the holding canvas's size and resolution, the
        owner's local box as bounds. */
    class ShapeInternalCanvas : public Canvas
    {
    public:
        explicit ShapeInternalCanvas (ShapeGenerator& owner) : owner (owner) {}
        glm::vec2 getSize() const override;
        glm::vec2 getResolution() const override;
        BoundingBox2d getBounds() const override;

    private:
        ShapeGenerator& owner;
    };

    glm::vec2 getPlacementScale() const;

    ShapeInternalCanvas internalCanvas { *this };
    OwnedBufferArrayGeometry outlineGeometry;
    bool outlineDirty = true;
    RenderedShapeList rasterizingList;
    FrameBufferRenderer listRenderer;
    UnionShape previousUnion, ownUnion;
    MergedShape mergedShape;
    FrameBufferRenderer mergeRenderer;
    RenderedShape renderedMergedShape;
    SingleShapeList mergeResult;
    GroupShapeList passThroughResult;
    bool generating = false;
};

/** A generator of exactly one shape. */
class AtomicShapeGenerator : public ShapeGenerator
{
    QEL_OBJECT (AtomicShapeGenerator, ShapeGenerator)

public:
    /** An empty list. */
    AtomicShapeGenerator();

    /** The one shape, its parameters pushed into it, or null. */
    virtual Shape* getUpdatedShape() = 0;

    /** The single list holding getUpdatedShape under placement. */
    ShapeList& getShapeList (const glm::vec2& resolution) override;
    /** The shape's local box; the empty box without shape. */
    BoundingBox2d getLocalBoundingBox() override;
    /** A new path generator (no parent, the caller owns it) holding the shape's outline and
        this generator's settings. */
    ShapeGenerator* createPathGenerator() override;
    /** The shape's outline as a path polyline. */
    void appendToGeometry (BufferArrayGeometry& builder) override;
    /** The variables' helpers under placement; with active, the outline in opaque white under
        placement too. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** Appends the shape's outline, when there is a shape. */
    void appendShapeToPath (Path2d& path);
    /** Atomic generators. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Takes the source's generator settings. */
    void convertFrom (const qel::Object& source) override;

private:
    SingleShapeList list;
};

/** An atomic generator whose shape is an instance of the class attribute shader of its class
    (the template "ShaderBasedShapeGenerator"), created on first use with the generator as parent. */
class ShaderBasedShapeGenerator : public AtomicShapeGenerator
{
    QEL_OBJECT (ShaderBasedShapeGenerator, AtomicShapeGenerator)

public:
    /** No shape yet. */
    ShaderBasedShapeGenerator() = default;
    /** The hosted shape, created when missing; null (and tried again next time) when the class
        cannot be instantiated. */
    Shape* getUpdatedShape() override;
    /** What the generator's views of shape properties show: the shape, made when missing. */
    static ShownObjects getShownObjects (ShaderBasedShapeGenerator& generator) { return { generator.getUpdatedShape() }; }

private:
    qel::ObjectReference hosted;
};

/** The template "ShaderBasedShapeGenerator": one parameter, shader (any class); the generated
    class is abstract and names the shape class in its attribute shader. */
class ShaderBasedShapeGeneratorClassGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** The user's joiner between the children of a group generator, with its radius in pixels. */
class ShapeJoinerOptions : public SdfJoinerOptions
{
    /** Declares radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeJoinerOptions, SdfJoinerOptions);
    /** Disabled, radius 5. */
    ShapeJoinerOptions();

    /** The joiner radius in pixels. */
    qel::PositivePixels radius { 5.0 };
};

/** Child generators whose shapes are merged in order. */
class GroupShapeGenerator : public ShapeGenerator
{
    /** Declares joiner, rasterizeShapes and shapes. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupShapeGenerator, ShapeGenerator);
    /** No child. */
    GroupShapeGenerator();

    /** The first active child's list, each later active child merged into it, under placement. */
    ShapeList& getShapeList (const glm::vec2& resolution) override;
    /** The active children's boxes through their placements. */
    BoundingBox2d getLocalBoundingBox() override;
    /** Null. */
    ShapeGenerator* createPathGenerator() override;
    /** Every active child's outline. */
    void appendToGeometry (BufferArrayGeometry& builder) override;
    /** Its own helpers, then every active child's under the group's placement. */
    void collectHelpers (HelpersHost& host) override;
    /** shapes and what lies under it: the canvas that holds the group. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** Atomic generators. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Takes the source's settings, empties its modifiers and moves it into shapes. */
    void convertFrom (const qel::Object& source) override;

    /** The seam of the merges between children. */
    ShapeJoinerOptions joiner;
    /** Whether every child's list is rasterised. */
    qel::Boolean rasterizeShapes;
    /** The child generators, in merge order. */
    qel::OwnedVector<ShapeGenerator> shapes;

private:
    GroupShapeList list;
};

} // namespace vimor
