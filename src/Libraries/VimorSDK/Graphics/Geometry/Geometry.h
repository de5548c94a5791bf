// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace graphics
{
class GeometryShader;
class GraphicsContext;
} // namespace graphics

namespace qel
{
class UInt32Buffer;
}

namespace vimor
{
class FragmentColorShader;
class GraphicsRenderer;

/**
    The abstract base of everything drawn as vertices: meshes, decorators, computed geometries.
    Derived data (counts, bounds, collision shapes) is computed lazily by the queries below.

    @code
    if (geometry.hasProperty (vimor::GeometryProperty::triangles))
        triangles += geometry.getNumTriangles();
    @endcode
*/
class Geometry : public qel::Object
{
    QEL_OBJECT (Geometry, qel::Object)

public:
    /** Declares the shader interface with its shared includes, and creatableInteractively = False. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Whether the geometry can provide that kind of data. */
    virtual bool hasProperty (GeometryProperty::Value property) const = 0;
    /** Brings computed data up to date before use; nothing here. */
    virtual void update (graphics::GraphicsContext& context);
    /** Makes the bounding volumes current; true here. */
    virtual bool updateBounds (graphics::GraphicsContext& context);
    /** Frees the GPU objects made for this geometry in context; nothing here. */
    virtual void releaseGpuResources (graphics::GraphicsContext& context);
    /** For each vertex the index of its shared position, with the number of positions; null and 0
        here. */
    virtual const qel::UInt32Buffer* getVertexToPositions (std::uint64_t& numPositions) const;
    /** Whether the geometry is ready to draw property (0 points, 1 lines, 2 linesAdjacency,
        3 triangles); compute lets geometries that compute their output do so now; on false
        message says why. True here. */
    virtual bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message);
    /** Issues the draw calls for property through renderer; false when nothing could be drawn.
        False here. */
    virtual bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances);
    /** prepareRender, then one run of draws coloured by shader (through geometryStage when not
        null): the triangles with renderTriangles for triangles, else render once. Nothing when the
        preparation or the shader is refused. */
    virtual void renderWithShader (GraphicsRenderer& renderer, FragmentColorShader* shader, graphics::GeometryShader* geometryStage,
                                   GeometryProperty::Value property, SurfaceSide::Value side);
    /** The number of points drawn. */
    virtual std::uint64_t getNumPoints() const = 0;
    /** The number of lines drawn. */
    virtual std::uint64_t getNumLines() const = 0;
    /** The number of triangles drawn. */
    virtual std::uint64_t getNumTriangles() const = 0;
    /** Draws the triangles with the faces of side: back faces culled for front, front faces for
        back, and for both the back faces first, then the front ones; culling is off afterwards.
        The result of the last draw. */
    bool renderTriangles (GraphicsRenderer& renderer, SurfaceSide::Value side);
    /** Whether the vertex data exists; true here. */
    virtual bool isReady (bool flag) const;
    /** The bounding box; here the box with both corners at the origin. */
    virtual BoundingBox3d getBoundingBox() const;
    /** The bounding sphere; here centre 0 and radius 0. */
    virtual BoundingSphere getBoundingSphere() const;
    /** Where the ray first meets the geometry; false here. */
    virtual bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const;
    /** The placement of the point at parameter t in [0, 1] along the geometry; the identity here. */
    virtual glm::mat4 getSampleMatrix (double t) const;
    /** The total measure for sampling along the geometry; 0 here. */
    virtual double getSamplingMeasure() const;

protected:
    /** A geometry of the given class. */
    explicit Geometry (qel::Class* cls) noexcept : Object (cls) {}
};

/**
    A geometry that only answers property questions: it holds a list of properties filled by its
    owner, draws nothing and counts nothing.
*/
class DummyGeometry : public Geometry
{
    QEL_OBJECT (DummyGeometry, Geometry)

public:
    /** An empty list. */
    DummyGeometry() noexcept : Geometry (staticMetaClass) {}

    /** Whether property is in the list. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** 0. */
    std::uint64_t getNumPoints() const override { return 0; }
    /** 0. */
    std::uint64_t getNumLines() const override { return 0; }
    /** 0. */
    std::uint64_t getNumTriangles() const override { return 0; }

    /** The properties answered, in the order the owner declared them. */
    std::vector<GeometryProperty::Value> properties;
};

} // namespace vimor
