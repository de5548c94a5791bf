// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

namespace vimor
{
/**
    Several member geometries presented as one: counts add up, bounds unite, queries go to the
    members in order. Derived classes say where the members are kept.

    @code
    group.setGeometries ({ &wheel, &frame });
    group.getNumTriangles();   // the wheel's and the frame's
    @endcode
*/
class GroupGeometry : public Geometry
{
    QEL_OBJECT (GroupGeometry, Geometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Makes geometries the members, in that order. */
    virtual void setGeometries (const std::vector<Geometry*>& geometries) = 0;
    /** The number of members. */
    virtual std::uint64_t getNumGeometries() const = 0;
    /** Member index (below getNumGeometries). */
    virtual Geometry* getGeometry (std::uint64_t index) const = 0;

    /** Whether some member has the property. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** Asks every member; true when at least one is ready. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** Draws every member as primitive group i of n; true when at least one drew. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** Updates every member. */
    void update (graphics::GraphicsContext& context) override;
    /** Updates every member's bounds; true when all succeeded. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** Releases every member's GPU objects. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    /** The sum over the members. */
    std::uint64_t getNumPoints() const override;
    /** The sum over the members. */
    std::uint64_t getNumLines() const override;
    /** The sum over the members. */
    std::uint64_t getNumTriangles() const override;
    /** Whether every member is ready (true without members). */
    bool isReady (bool flag) const override;
    /** The union of the members' boxes; the empty box without members. */
    BoundingBox3d getBoundingBox() const override;
    /** The sphere around getBoundingBox. */
    BoundingSphere getBoundingSphere() const override;
    /** The hit of the first member, in order, that is hit. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;
    /** The member owning share t of the summed measures, asked at t rescaled to its share; the
        identity when there is none. */
    glm::mat4 getSampleMatrix (double t) const override;
    /** The sum of the members' measures. */
    double getSamplingMeasure() const override;

protected:
    /** A group of the given class. */
    explicit GroupGeometry (qel::Class* cls) noexcept : Geometry (cls) {}
};

/** A group whose members are a selection: weak references, so that a member destroyed elsewhere
    drops out of the group. */
class SelectionGroupGeometry : public GroupGeometry
{
    QEL_OBJECT (SelectionGroupGeometry, GroupGeometry)

public:
    /** Declares geometries. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No member. */
    SelectionGroupGeometry();

    /** Replaces the selection (notified), unless it already holds exactly that list. */
    void setGeometries (const std::vector<Geometry*>& list) override;
    std::uint64_t getNumGeometries() const override;
    Geometry* getGeometry (std::uint64_t index) const override;

    /** The members. */
    qel::Selection<Geometry> geometries;

protected:
    /** An empty group of the given class, for derived groups. */
    explicit SelectionGroupGeometry (qel::Class* cls);
};

} // namespace vimor
