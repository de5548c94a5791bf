// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex record and the vertex modifiers: objects whose shader structs rewrite one vertex on
// the GPU. Their behaviour is their shader text and their declared variables.
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

namespace vimor
{
/** Carries the shader struct VertexAttributes, the vertex record of every vertex-stage shader. */
class VertexAttributes : public qel::Object
{
    QEL_OBJECT (VertexAttributes, qel::Object)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    VertexAttributes() noexcept : Object (staticMetaClass) {}
};

/**
    The abstract vertex modifier: its shader interface VertexModifier offers modify (the
    modification at full intensity), compute (weighted by an intensity) and
    inverseTransformPosition (the identity unless a kind inverts its mapping).

    @code
    vimor::HomogeneousVertexModifier lift;
    lift.matrix.setMatrix (glm::translate (glm::mat4 (1.0f), { 0.0f, 1.0f, 0.0f }));
    @endcode
*/
class VertexModifier : public qel::Object
{
    QEL_OBJECT (VertexModifier, qel::Object)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A modifier of the given class. */
    explicit VertexModifier (qel::Class* cls) noexcept : Object (cls) {}
};

/** Places vertices under a 4×4 matrix, blended in linearly by the intensity. */
class HomogeneousVertexModifier : public VertexModifier
{
    QEL_OBJECT (HomogeneousVertexModifier, VertexModifier)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares matrix. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity. */
    HomogeneousVertexModifier();

    /** The transform applied to positions and directions. */
    graphics::Matrix4d matrix;
};

/** Moves vertices in the XY plane through a 2D transform. */
class Transform2dVertexModifier : public VertexModifier
{
    QEL_OBJECT (Transform2dVertexModifier, VertexModifier)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares transform. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No transform. */
    Transform2dVertexModifier();

    /** The transform whose shader structure maps each vertex; set it before drawing. */
    qel::WeakPointer<Transform2d> transform;
};

/** Maps x (turns) and y (radius) onto the XZ plane. */
class SphericalToCartesianVertexModifier : public VertexModifier
{
    QEL_OBJECT (SphericalToCartesianVertexModifier, VertexModifier)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    SphericalToCartesianVertexModifier() noexcept : VertexModifier (staticMetaClass) {}
};

/** Lays a mesh out over its texture coordinates, keeping each vertex's world position in its colour. */
class RenderToUVVertexModifier : public VertexModifier
{
    QEL_OBJECT (RenderToUVVertexModifier, VertexModifier)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    RenderToUVVertexModifier() noexcept : VertexModifier (staticMetaClass) {}
};

/** Stores the instance index of the draw in the group attribute. */
class StoreInstanceIdVertexModifier : public VertexModifier
{
    QEL_OBJECT (StoreInstanceIdVertexModifier, VertexModifier)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    StoreInstanceIdVertexModifier() noexcept : VertexModifier (staticMetaClass) {}
};

} // namespace vimor
