// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"

#include <array>
#include <cstdint>

namespace vimor
{
/**
    The unit cube centred on the origin, faces at plus and minus 0.5, built as six independent face
    grids (flat normals and texture coordinates per face), each with its "Plane" strip, wireframe
    lines and "Points". Faces can be switched off; the slices cut a rectangle out of every face.
    A precision asking for more than maxGeneratedVertices vertices generates none and reports
    "Too many vertices: " with the count, once per change.

    @code
    auto* box = qel::classOf<vimor::BoxGeometry>()->createObject (nullptr);
    static_cast<vimor::BoxGeometry*> (box)->precision.x.setValue (1, true);   // uniform: y and z follow
    static_cast<vimor::BoxGeometry*> (box)->getNumTriangles();                 // 12
    @endcode
*/
class BoxGeometry : public ParametricGeometry
{
    /** Declares precision, uvMode, faces, widthSlice, heightSlice, wireframe and axisWireframe. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxGeometry, ParametricGeometry);

    /** 10 segments per axis, every face, whole slices. */
    BoxGeometry();

    /** Corrects the precision (x and z below 1 to 1, y below 1 to 2) and regenerates on a change of
        precision, faces, wireframe, axisWireframe or uvMode; regenerates on a slice change. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for volume, else the buffer answer. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5). */
    BoundingBox3d getBoundingBox() const override;
    /** Centre 0, radius sqrt (3) / 2. */
    BoundingSphere getBoundingSphere() const override;
    /** The face point of the unit box nearest to the ray's origin on its line; false when missed. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;
    /** The legacy face names "right", "left", "top", "bottom", "front" and "back" load into faces. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The number of vertices the faces switched on ask for at precision (px, py, pz). */
    double countVertices (std::int64_t px, std::int64_t py, std::int64_t pz) const;
    /** The index of the first vertex of face (0 = +X … 5 = -Z) in the last generation, -1 when
        the face was not generated. */
    std::int64_t getFaceFirstVertex (int face) const noexcept { return faceFirst[(size_t) face]; }

    /** The most vertices a generation makes. */
    static constexpr std::uint64_t maxGeneratedVertices = std::uint64_t (1) << 24;

    /** Segments along X, Y and Z. */
    Precision3d precision;
    /** The texture layout. */
    BoxUVMode uvMode;
    /** The faces built. */
    CubeFacesActivation faces;
    /** The columns built, as fractions of each face's width. */
    Interval widthSlice;
    /** The rows built, as fractions of each face's height. */
    Interval heightSlice;
    /** Which line primitives are built. */
    Wireframe wireframe;
    /** Which pair of faces a wireframe box leaves out. */
    AxisWireframe axisWireframe;

protected:
    void generateVertices() override;
    void generatePrimitives() override;

private:
    std::array<std::int64_t, 6> faceFirst { -1, -1, -1, -1, -1, -1 };
};

} // namespace vimor
