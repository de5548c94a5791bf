// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    Where a placed 3D object lies: one 4x4 matrix (column vectors) from the object's local space
    to the space of the object that contains it. The matrix is T(position) × rotation × scale ×
    T(−anchor) for the kinds that have those; it is cached and recomputed only after an editable
    variable changed. Placements convert into each other and into a Matrix4d through their matrix.

    @code
    auto& m = camera.getPlacement()->getMatrix();   // computed once per change
    other.setMatrix (m);                           // any kind takes any matrix
    @endcode
*/
class Placement3d : public Element, public PlacementMatrixProvider
{
    QEL_OBJECT (Placement3d, Element)

public:
    /** Declares friendlyName "3D Placement" and nameForFriendlyNames "3dPlacement". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares anchor. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Anchor at the origin, identity cache, dirty. */
    Placement3d();

    //==============================================================================
    // Placement operations, in slot order

    /** Sets the variables so that the matrix becomes matrix. */
    virtual void setMatrix (const glm::mat4& matrix) = 0;
    /** Moves the placement so that its position is p; nothing here. */
    virtual void setPosition (const glm::vec3& p);
    /** Computes the matrix from the variables into out (the pose object, when not null, stands for
        the placement's "state" variable) and returns out. */
    virtual glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) = 0;

    //==============================================================================
    /** The cached matrix, recomputed first when a variable changed since the last read. */
    const glm::mat4& getMatrix();
    /** getMatrix, for placement-aware walks. */
    PlacementMatrix getPlacementMatrix() const override;
    /** Marks the cache for recomputation. */
    void invalidateMatrix() noexcept { dirty = true; }
    /** The variable named "state", or null. */
    qel::Object* getStateVariable() const;
    /** Whether there is a "state" variable. */
    bool hasStateVariable() const { return getStateVariable() != nullptr; }
    /** Whether each of the first three columns of the matrix lies along an axis. */
    bool isAxisAligned();
    /** Whether the matrix turns space inside out (negative 3x3 determinant). */
    bool isMirroring();

    /** True for any placement or a Matrix4d; else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A placement of another class or a Matrix4d takes this matrix; else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** Marks the cache dirty when an editable variable changed; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The point of the object's local space that the position refers to. */
    Anchor3d anchor;

private:
    static constexpr int dynamicStateIndex = -2;
    glm::mat4 matrix { 1.0f };
    bool dirty = true;
    mutable qel::Class* stateLookupClass = nullptr;
    mutable int stateIndex = -1;
};

/** Whether matrix is exactly (within 0.001 per column) the matrix of a position, orientation and
    size placement with its anchor at the origin: no shear, no perspective. */
bool isPositionOrientationSizeMatrix (const glm::mat4& matrix);

/** The translation, rotation, scale, skew and perspective of a matrix (glm's decomposition);
    false, leaving the outputs as they were, when the matrix cannot be decomposed. */
bool decomposeMatrix (const glm::mat4& matrix, glm::vec3& translation, glm::vec4& rotation, glm::vec3& scale, glm::vec3& skew, glm::vec4& perspective);

} // namespace vimor
