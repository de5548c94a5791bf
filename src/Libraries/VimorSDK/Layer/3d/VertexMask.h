// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryRequirement.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"

namespace vimor
{
class Geometry;
class HelpersHost;

/**
    A per-vertex weight computed on the GPU that limits where a 3D effect applies. Node modifiers,
    fields and surface components hold lists of masks; the concrete shapes come from plugins and
    only add their shader text and variables.

    @code
    if (mask.prepare (&geometry))   // the geometry has what the mask reads
        shader.mask.set (&mask, true);
    @endcode
*/
class VertexMask : public AnnotatedElement
{
    QEL_OBJECT (VertexMask, AnnotatedElement)

public:
    /** Declares the shader source, friendlyName, mainValue, secondValue and presets. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares blendingMode, opacity and inverse. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Adds, at full opacity, not inverted. */
    VertexMask();

    /** Registers the mask with host; the helpers host's helper here. */
    virtual void collectUsedElements (HelpersHost& host);
    /** Checks the geometry requirement against geometry, keeping its message; false when a
        required property is missing (or there is no geometry). */
    virtual bool prepare (Geometry* geometry);

    /** Re-reads the geometry requirement of the new class. */
    void setClass (qel::Class* cls) override;
    /** (241, 195, 85). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitVertexMask. */
    void accept (ElementVisitor& visitor) override;
    /** The requirement's message as an error, else the element's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** How the mask combines with the masks before it. */
    MaskBlendingMode blendingMode;
    /** How much of the mask applies. */
    qel::Percentage opacity { 1.0 };
    /** Whether the weight is 1 − the shape's. */
    qel::Boolean inverse { false };
    /** What the mask reads of the geometry. */
    GeometryRequirement requirement;
};

/** The weight 1 everywhere. */
class FullVertexMask : public VertexMask
{
    QEL_OBJECT (FullVertexMask, VertexMask)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    FullVertexMask() = default;
};

/** The product of two masks (with the product rule for the derivatives). */
class MultiplyVertexMask : public VertexMask
{
    QEL_OBJECT (MultiplyVertexMask, VertexMask)

public:
    /** Declares the shader source and creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares first and second. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No factors. */
    MultiplyVertexMask();

    /** The first factor. */
    qel::WeakPointer<VertexMask> first;
    /** The second factor. */
    qel::WeakPointer<VertexMask> second;
};

/** Masks blended one after the other, the sum clamped and blended by the composite's own mode and
    opacity (a uniform). */
class CompositeVertexMask : public VertexMask
{
    QEL_OBJECT (CompositeVertexMask, VertexMask)

public:
    /** Declares the shader source and creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares masks and makes opacity dynamic. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No members. */
    CompositeVertexMask();

    /** Registers the composite, then its active members. */
    void collectUsedElements (HelpersHost& host) override;
    /** Prepares every active member; true when all accepted (true without members). */
    bool prepare (Geometry* geometry) override;

    /** The members, in blending order. */
    qel::Selection<VertexMask> masks;
};

/**
    The effective mask of an element with masks and an intensity: the active masks that accept the
    geometry, combined, at the intensity (the full mask at the intensity when none is usable),
    optionally times an extra mask. The result is one of the combiner's members, rewritten at each call.

    @code
    VertexMask* effective = combiner.combine (&geometry, masks, intensity.getValue(), nullptr);
    @endcode
*/
class VertexMaskCombiner
{
public:
    /** Three masks without owner. */
    VertexMaskCombiner();
    /** Releases the masks. */
    ~VertexMaskCombiner();
    VertexMaskCombiner (const VertexMaskCombiner&) = delete;
    VertexMaskCombiner& operator= (const VertexMaskCombiner&) = delete;

    /** The effective mask for geometry. */
    VertexMask* combine (Geometry* geometry, const qel::ObjectOwnedVector& masks, double intensity, VertexMask* extra);

    /** The weight 1. */
    FullVertexMask full;
    /** The product with an extra mask. */
    MultiplyVertexMask multiply;
    /** The combination. */
    CompositeVertexMask composite;

private:
    std::vector<qel::Object*> usable;
};

} // namespace vimor
