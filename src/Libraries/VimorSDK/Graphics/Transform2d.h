// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace vimor
{
/**
    A 2D transform of the unit square of a source onto a target plane, with its inverse. Beside
    the CPU mapping it keeps a shader object: a transform whose shader structure maps output
    coordinates back to source coordinates, refreshed after every change of the transform.

    @code
    vimor::Homogeneous2dTransform t (matrix);
    glm::vec2 source;
    if (t.applyInverse (target, source)) ...
    extracted.transform.set (t.getShaderObject(), true);   // a counted reference
    @endcode
*/
class Transform2d : public qel::Object
{
    QEL_OBJECT (Transform2d, qel::Object)

public:
    /** Declares nameForFriendlyNames and the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Releases the shader object. */
    ~Transform2d() override;

    /** Maps a target point back to the source: the shader object's apply. False when there is
        no inverse at p; out is then unchanged. */
    virtual bool applyInverse (const glm::vec2& p, glm::vec2& out);
    /** Maps a source point to the target. Here: false, out unchanged. */
    virtual bool apply (const glm::vec2& p, glm::vec2& out);
    /** The homography through the images of the unit square's corners, lifted to 4x4 (x, y, w
        on rows and columns 0, 1, 3). */
    virtual glm::mat4 getHomogeneousMatrix();
    /** The class of the shader object, or null when the shader object is a homogeneous
        transform fitted to this one. */
    virtual qel::Class* getShaderClass() const { return nullptr; }
    /** Writes the shader form of this transform into the shader object. Nothing here. */
    virtual void composeInto (qel::Object* shaderObject);

    /** The shader object, created on first use and refreshed when the transform changed; the
        caller receives its own counted reference and releases it. */
    qel::Object* getShaderObject();
    /** apply into a zero point, whatever its result. */
    glm::vec2 transformPoint (const glm::vec2& p);
    /** The lengths of the images of the source's unit edges. */
    glm::vec2 getScale();

    /** Marks the shader object out of date when an editable variable changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Marks the shader object out of date. */
    void setDirty() noexcept { dirty = true; }

protected:
    /** A transform of the given class. */
    explicit Transform2d (qel::Class* cls) : Object (cls) {}

private:
    qel::Object* shaderObject = nullptr;
    bool dirty = true;
};

/**
    A projective map by a 3x3 matrix M: (X, Y, W) = M (x, y, 1), then (X / W, Y / W). Its
    shader object is a homogeneous transform holding M's inverse.
*/
class Homogeneous2dTransform : public Transform2d
{
    QEL_OBJECT (Homogeneous2dTransform, Transform2d)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares matrix. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The identity. */
    Homogeneous2dTransform() : Homogeneous2dTransform (glm::mat3 (1.0f)) {}
    /** The map by m. */
    explicit Homogeneous2dTransform (const glm::mat3& m);

    /** The projective map; false (out unchanged) where |W| is below 1e-12. */
    bool apply (const glm::vec2& p, glm::vec2& out) override;
    /** The inverse map; false (out unchanged) for a singular matrix or where |W| is below 1e-12. */
    bool applyInverse (const glm::vec2& p, glm::vec2& out) override;
    /** M lifted to 4x4. */
    glm::mat4 getHomogeneousMatrix() override;
    /** Homogeneous2dTransform. */
    qel::Class* getShaderClass() const override { return staticMetaClass; }
    /** Sets the target's matrix to M's inverse (unchanged when M is singular). */
    void composeInto (qel::Object* shaderObject) override;
    /** "Homogeneous2dTransform(" + the matrix's text + ")". */
    juce::String toString() const override;

    /** The projective matrix. */
    graphics::Matrix3d matrix;
};

/**
    The bilinear map of the unit square onto the quadrilateral a, b, c, d (the images of (0, 0),
    (1, 0), (1, 1) and (0, 1)). Set the corners with setCorners, which also derives parameters.
*/
class Bilerp2dTransform : public Transform2d
{
    QEL_OBJECT (Bilerp2dTransform, Transform2d)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares a, b, c, d and the read-only parameters. */
    static void declareVariables (qel::DeclarationContext& c);

    /** All corners at (0, 0), identity parameters. */
    Bilerp2dTransform();
    /** The quadrilateral a, b, c, d. */
    Bilerp2dTransform (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d);

    /** Sets the corners and the bilinear coefficients, with notification. */
    void setCorners (const glm::vec2& newA, const glm::vec2& newB, const glm::vec2& newC, const glm::vec2& newD);

    /** a + u (b - a) + v (d - a) + u v (a + c - b - d); always true. */
    bool apply (const glm::vec2& p, glm::vec2& out) override;
    /** The exact inverse of the bilinear map; false (out unchanged) outside the quadrilateral. */
    bool applyInverse (const glm::vec2& p, glm::vec2& out) override;

    /** The image of (0, 0). */
    graphics::Vector2d a;
    /** The image of (1, 0). */
    graphics::Vector2d b;
    /** The image of (1, 1). */
    graphics::Vector2d c;
    /** The image of (0, 1). */
    graphics::Vector2d d;
    /** The coefficients, columns (a, 0, 0), (b - a, 0, 0), (d - a, 1, 0), (a + c - b - d, 0, 1). */
    graphics::Matrix4d parameters;
};

} // namespace vimor
