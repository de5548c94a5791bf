// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineNodeGenerators.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGeneratorClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
namespace
{
// Wraps the spline geometries as generators of 3D nodes and marks each one as drawing lines. A
// change arriving in childChanged takes one of two paths: the circle's radius and the rectangle's
// size and anchor only update the local matrix, while other children are forwarded to the
// geometry. In both cases the base class is told afterwards. The factory functions at the end tie
// each generator to its geometry class by name, so those names must match the registered classes.
void declareLines (qel::DeclarationContext& c)
{
    c.attribute ("mainGeometryType", "\"lines\"");
}
} // namespace

void CircleNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void CircleNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircleNodeGenerator::radius, "PositiveMeters", "radius", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

CircleNodeGenerator::CircleNodeGenerator() : radius (1.0)
{
    qel::parentDeclaredMembers (*this);
}

CircleNodeGenerator::~CircleNodeGenerator() = default;

glm::mat4 CircleNodeGenerator::getLocalMatrix()
{
    // The geometry stays a unit circle and the radius lives only in the matrix: with radius 2 the
    // point (1, 0, 0) lands on (2, 0, 0). Z keeps a scale of 1.
    const auto r = (float) radius.getValue();
    return glm::scale (glm::mat4 (1.0f), glm::vec3 (r, r, 1.0f));
}

void CircleNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The radius is the generator's own variable, which the geometry does not know, so it is not
    // forwarded. Animating it therefore moves only the matrix and leaves the vertices as they are.
    if (child == &radius)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void RectangleNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void RectangleNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RectangleNodeGenerator::size, "Size2d(PositiveMeters)", "size", { { "default", "{width=1.0, height=1.0}" }, { "oftenAnimated", "True" } });
    c.variable (&RectangleNodeGenerator::anchor, "Position3d", "anchor", { { "default", "{x=0.0, y=0.0, z=0.0}" } });
}

RectangleNodeGenerator::RectangleNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // The member is given the parameterised class that declareVariables names, so that its width
    // and height are of the declared type. If the class is not found, size keeps the class it was
    // constructed with.
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        size.setClass (sizeClass);
    size.setSize (1.0, 1.0, false);
}

RectangleNodeGenerator::~RectangleNodeGenerator() = default;

glm::mat4 RectangleNodeGenerator::getLocalMatrix()
{
    const glm::mat4 scale = glm::scale (glm::mat4 (1.0f), { (float) size.getWidth(), (float) size.getHeight(), 1.0f });
    // glm::translate multiplies on the right, so the anchor is subtracted before scaling and is
    // measured in the unit square, not in metres of the result. With size 2 by 3 and anchor (0.5,
    // 0, 0), the point (0.5, 0.5, 0) becomes (0, 1.5, 0).
    return glm::translate (scale, -anchor.getVector());
}

void RectangleNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Both variables enter getLocalMatrix and nothing else, so the square's vertices need no
    // rebuild.
    if (child == &size || child == &anchor)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void SegmentNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void SegmentNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // This generator declares no variables of its own, so there is nothing to filter out before
    // forwarding. The star, helix, knot and function generators below work the same way.
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void StarNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void StarNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void HelixNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void HelixNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void KnotNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void KnotNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void FunctionSplineNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    declareLines (c);
}

void FunctionSplineNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

qel::Class* createCircleNodeGeneratorClass()
{
    // The last argument equals the number of variables CircleNodeGenerator declares itself, here
    // radius. Adding one to declareVariables calls for the same change here.
    return new MeshNodeGeneratorClass<CircleNodeGenerator> ("CircleSplineGeometry", "", 1);
}

qel::Class* createRectangleNodeGeneratorClass()
{
    // Two own variables: size and anchor.
    return new MeshNodeGeneratorClass<RectangleNodeGenerator> ("RectangleSplineGeometry", "", 2);
}

qel::Class* createSegmentNodeGeneratorClass()
{
    // Zero, as the generator has no declareVariables and shows only the geometry's variables; the
    // same holds for the four factories below.
    return new MeshNodeGeneratorClass<SegmentNodeGenerator> ("SegmentSplineGeometry", "", 0);
}

qel::Class* createStarNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<StarNodeGenerator> ("StarSplineGeometry", "", 0);
}

qel::Class* createHelixNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<HelixNodeGenerator> ("HelixSplineGeometry", "", 0);
}

qel::Class* createKnotNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<KnotNodeGenerator> ("KnotSplineGeometry", "", 0);
}

qel::Class* createFunctionSplineNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<FunctionSplineNodeGenerator> ("FunctionSplineGeometry", "", 0);
}

} // namespace vimor
