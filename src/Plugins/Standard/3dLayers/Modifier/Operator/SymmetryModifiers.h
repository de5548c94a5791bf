// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    A geometry drawn twice without copying a vertex: a plain copy and its symmetric image, two
    transform decorators over the same input, in that order. The image's matrix mirrors, so it is
    drawn with the winding flipped and its front faces stay front faces.
*/
class BaseSymmetryGeometry : public SelectionGroupGeometry
{
    QEL_OBJECT (BaseSymmetryGeometry, SelectionGroupGeometry)

public:
    /** Releases the copies' input. */
    ~BaseSymmetryGeometry() override;

    /** Makes input the geometry of both copies (null: they draw nothing). */
    void setInput (Geometry* input);
    /** Recomputes the copies' matrices from the properties. */
    virtual void updateMatrices() = 0;
    /** The matrix the helpers are drawn in: the symmetry's centre or frame. */
    const glm::mat4& getCachedMatrix() const noexcept { return cachedMatrix; }

    /** The input as it is (or moved by the mirror's offset). */
    HomogeneousTransformGeometry plainCopy;
    /** The input's symmetric image. */
    HomogeneousTransformGeometry imageCopy;

protected:
    /** Both copies under the identity, listed as the group's members. */
    explicit BaseSymmetryGeometry (qel::Class* cls);

    glm::mat4 cachedMatrix { 1.0f };
};

/** The point reflection p ↦ 2c − p through center; the plain copy stays where it is. */
class CentralSymmetryGeometry : public BaseSymmetryGeometry
{
    /** Declares center. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CentralSymmetryGeometry, BaseSymmetryGeometry);
    /** The reflection through the origin. */
    CentralSymmetryGeometry();

    /** The image is T · S(−1, −1, −1) · T⁻¹, T the translation to center (also cached). */
    void updateMatrices() override;
    /** Recomputes the matrices when center changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The centre of the symmetry. */
    Position3d center;
};

/** The reflection across the plane through mirrorPosition spanned by the local x and z axes of
    the frame turned by mirrorRotation (by default the plane x = 0); offset moves the plain copy,
    and the image reflects the moved copy. */
class MirrorGeometry : public BaseSymmetryGeometry
{
    /** Declares mirrorPosition, mirrorRotation and offset. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MirrorGeometry, BaseSymmetryGeometry);
    /** The default plane x = 0, no offset. */
    MirrorGeometry();

    /** Frame R = T · Rx · Ry · Rz (cached), W = R · S(1, −1, 1) · R⁻¹, O the offset's
        translation: the plain copy gets O, the image W · O. */
    void updateMatrices() override;
    /** Recomputes the matrices when mirrorPosition, mirrorRotation or offset changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** A point of the plane. */
    Position3d mirrorPosition;
    /** The frame whose local y axis is the plane's normal. */
    EulerAngles mirrorRotation;
    /** Where the plain copy moves. */
    Position3d offset;
};

/**
    The operators drawing their input and its symmetric image. The symmetry's properties are
    the modifier's own; the matrices are computed at construction, after loading and whenever a
    property changes. T is CentralSymmetryGeometry or MirrorGeometry.
*/
template <class T>
class SymmetryNodeModifier : public OperatorNodeModifier
{
public:
    /** The symmetry's input becomes input; the symmetry geometry. Never null. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** Loads the properties, then recomputes the matrices (loading may not notify). */
    bool load (qel::ObjectImporter& importer) override;
    /** Passes the change to the symmetry (its properties are the modifier's variables, so their
        changes reach the modifier first), then to the element. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Draws the symmetry's helper while the modifier is edited. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The symmetry geometry applyOperator returns. */
    T& getSymmetry() noexcept { return symmetry; }

protected:
    SymmetryNodeModifier();
    ~SymmetryNodeModifier() override;

    // Before symmetry: tearing symmetry down notifies this modifier, which must not pass the
    // change on to a symmetry being destroyed.
    bool tearingDown = false;
    T symmetry;
    qel::WeakPointer<Geometry> lastInput;
};

/** Draws its input and its reflection through a centre point. */
class CentralSymmetryNodeModifier : public SymmetryNodeModifier<CentralSymmetryGeometry>
{
    /** Hides masks; declares center (the symmetry's). */
    VIMOR_OBJECT_DECLARING_VARIABLES (CentralSymmetryNodeModifier, OperatorNodeModifier);
    /** The reflection through the origin. */
    CentralSymmetryNodeModifier() = default;
};

/** Draws its input and its reflection across a plane. */
class MirrorNodeModifier : public SymmetryNodeModifier<MirrorGeometry>
{
    /** Hides masks; declares mirrorPosition, mirrorRotation and offset (the symmetry's). */
    VIMOR_OBJECT_DECLARING_VARIABLES (MirrorNodeModifier, OperatorNodeModifier);
    /** The plane x = 0. */
    MirrorNodeModifier() = default;
};

} // namespace vimor
