// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"

namespace vimor
{
/**
    The decorated geometry placed under a 4×4 matrix: bounds, ray queries, position mappings and
    sample placements are those of the decorated geometry seen through localMatrix.

    @code
    vimor::HomogeneousTransformGeometry placed (mesh);
    placed.localMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), offset));
    @endcode
*/
class HomogeneousTransformGeometry : public DecoratorGeometry
{
    QEL_OBJECT (HomogeneousTransformGeometry, DecoratorGeometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares localMatrix. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No decorated geometry, the identity. */
    HomogeneousTransformGeometry() : HomogeneousTransformGeometry (nullptr) {}
    /** Decorates target, under the identity. */
    explicit HomogeneousTransformGeometry (Geometry* target);

    /** The decorated geometry's mapping (none without one). */
    const qel::UInt32Buffer* getVertexToPositions (std::uint64_t& numPositions) const override;
    /** The decorated box through the matrix; the box at the origin without a target. */
    BoundingBox3d getBoundingBox() const override;
    /** The decorated sphere through the matrix; the empty sphere without a target. */
    BoundingSphere getBoundingSphere() const override;
    /** Asks the decorated geometry with the ray mapped by the inverse matrix, and maps the hit back. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;
    /** The matrix times the decorated sample matrix. */
    glm::mat4 getSampleMatrix (double t) const override;
    /** The decorated draw; unless the matrix is the identity, through a vertex modifier holding it,
        with the winding flipped while the matrix mirrors. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;

    /** Where the decorated geometry is placed. */
    graphics::Matrix4d localMatrix;

private:
    HomogeneousVertexModifier placement;
};

} // namespace vimor
