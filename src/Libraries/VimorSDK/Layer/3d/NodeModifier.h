// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryRequirement.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

#include <vector>

namespace vimor
{
class Geometry;
class GraphicsRenderer;
class HelpersHost;

/**
    A change made to a geometry on its way from a node generator to the node users: generators,
    node users and 3D groups hold stacks of them, applied in order (applyNodeModifiers).

    @code
    Geometry* g = vimor::applyNodeModifiers (generator.modifiers, renderer, &decorated);
    if (g == nullptr)
        return;   // a modifier refused: nothing is drawn through this stack
    @endcode
*/
class NodeModifier : public AnnotatedElement
{
    QEL_OBJECT (NodeModifier, AnnotatedElement)

public:
    /** Declares friendlyName, mainValue and extension. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity and masks. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Full intensity, no masks. */
    NodeModifier();

    /** Registers the modifier, then each active mask, with host. */
    virtual void collectUsedElements (HelpersHost& host);
    /** The modified geometry, or null when the modifier cannot produce one. extraMask, when
        given, multiplies the modifier's own masks. */
    virtual Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) = 0;

    /** modify inside the modifier's frame-profiling bracket. */
    Geometry* apply (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask);
    /** The effective mask for geometry: the active masks that accept it at the intensity, times
        extraMask when given. Valid until the next call. */
    VertexMask* combineMasks (Geometry& geometry, VertexMask* extraMask);

    /** Re-reads the geometry requirement of the new class. */
    void setClass (qel::Class* cls) override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitNodeModifier. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** The requirement's message as an error, else the element's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** How much of the modification applies. */
    qel::Percentage intensity { 1.0 };
    /** Where it applies. */
    qel::OwnedVector<VertexMask> masks;
    /** What the modifier needs of its geometry, and why the last one was refused. */
    GeometryRequirement requirement;

private:
    VertexMaskCombiner combiner;
};

/** Passes geometry through the active modifiers of the vector, in order; each first checks its
    geometry requirement. Null as soon as a requirement fails or a modifier yields nothing;
    geometry itself for an empty stack. */
Geometry* applyNodeModifiers (const qel::ObjectOwnedVector& modifiers, GraphicsRenderer& renderer, Geometry* geometry);

/** Whether some modifier of the vector is active with an intensity other than 0 (NaN counts). */
bool hasEffectiveNodeModifiers (const qel::ObjectOwnedVector& modifiers);

/** A modifier working in the vertex stage: the geometry is decorated so that its vertices pass
    through the modifier's vertex modifier, weighted by its combined masks and intensity. Each
    modifier owns one decorator, re-targeted at every draw. */
class VertexNodeModifier : public NodeModifier
{
    QEL_OBJECT (VertexNodeModifier, NodeModifier)

public:
    /** The decorator and the mask applier, smoothing 0.5. */
    VertexNodeModifier();
    /** Releases the decorator's targets. */
    ~VertexNodeModifier() override;

    /** The vertex modifier for geometry, or null. */
    virtual VertexModifier* getVertexModifier (Geometry& geometry) = 0;
    /** The decorated geometry; null without vertex modifier. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;

    /** The mask applier wrapped around the vertex modifier at each draw. */
    ApplyMaskVertexModifier& getMaskApplier() noexcept { return applyMask; }

private:
    ApplyMaskVertexModifier applyMask;
    VertexModifiedGeometry modified;
};

/** A vertex node modifier whose vertex modifier is an instance of its class attribute shader;
    its concrete classes are made by the template "ShaderVertexNodeModifier". */
class ShaderVertexNodeModifier : public ShaderHost<VertexNodeModifier, VertexModifier>
{
    QEL_OBJECT (ShaderVertexNodeModifier, VertexNodeModifier)

public:
    /** An instance of a generated class. */
    ShaderVertexNodeModifier() = default;
    /** Collects, once, the owned-pointer variables holding exactly a VertexMask; true. */
    bool preload() override;
    /** Prepares the collected active masks for geometry; the shader object. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;

private:
    std::vector<qel::ObjectOwnedPointer*> maskPointers;
};

/** A vertex node modifier reading a layer through two masks giving texture coordinates; its
    concrete classes are made by the template "LayerBasedVertexNodeModifier". */
class LayerBasedVertexNodeModifier : public ShaderHost<VertexNodeModifier, TextureBasedVertexModifier>
{
    QEL_OBJECT (LayerBasedVertexNodeModifier, VertexNodeModifier)

public:
    /** Declares horizontal, vertical and map. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty masks and map until the declared defaults apply. */
    LayerBasedVertexNodeModifier();
    /** The shader pointed at the masks and the map's texture; null when one is missing. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** "Missing layer generator" without map, "Missing horizontal or vertical mask" without
        either mask; else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The node modifier's registrations, then the horizontal and vertical masks. */
    void collectUsedElements (HelpersHost& host) override;

    /** The horizontal texture coordinate. */
    qel::OwnedPointer<VertexMask> horizontal;
    /** The vertical texture coordinate. */
    qel::OwnedPointer<VertexMask> vertical;
    /** The layer read. */
    qel::ObjectOwnedPointer map;
};

} // namespace vimor
