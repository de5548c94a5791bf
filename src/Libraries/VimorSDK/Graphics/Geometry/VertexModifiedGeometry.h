// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"

namespace vimor
{
/**
    The decorated geometry with one vertex modifier attached: drawn through the modifier, and in
    shaders sampled through it and measured through its inverse. Without a modifier it is exactly
    its decorated geometry.

    @code
    vimor::VertexModifiedGeometry lifted (mesh);
    lifted.modifier.set (&liftModifier, true);
    @endcode
*/
class VertexModifiedGeometry : public DecoratorGeometry
{
    QEL_OBJECT (VertexModifiedGeometry, DecoratorGeometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares modifier. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No decorated geometry, no modifier. */
    VertexModifiedGeometry() : VertexModifiedGeometry (nullptr) {}
    /** Decorates target, without a modifier. */
    explicit VertexModifiedGeometry (Geometry* target);

    /** The modifier, or null. */
    VertexModifier* getModifier() const;
    /** The decorated draw with the modifier on the renderer's vertex-modifier stack. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** True for the property named by the class attribute geometryProperty of the modifier's class
        (looking through a mask-applying modifier to the one it holds), else the decorated answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** The decorated geometry's mapping (none without one). */
    const qel::UInt32Buffer* getVertexToPositions (std::uint64_t& numPositions) const override;

    /** The modifier applied to the decorated geometry's vertices. */
    qel::WeakPointer<VertexModifier> modifier;

protected:
    /** Decorates target, without a modifier, for derived geometries of class cls. */
    VertexModifiedGeometry (qel::Class* cls, Geometry* target);
};

} // namespace vimor
