// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
void GroupGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "GroupGeometry.kglsl");
}

// Ready as soon as one member is, since the others may simply lack this property. All members
// share message, so it can hold one member's reason even when the result is true.
bool GroupGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message)
{
    bool ready = false;
    for (std::uint64_t i = 0; i < getNumGeometries(); ++i)
        if (auto* member = getGeometry (i))
            ready = member->prepareRender (renderer, property, compute, message) || ready;
    return ready;
}

bool GroupGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    bool drawn = false;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        // The group is opened and closed for every position, even without a member there, so the
        // calls stay paired and i keeps matching the member's place among n.
        renderer.beginGroup ((int) i, (int) n);
        // As in prepareRender, the member is drawn before drawn is consulted; the other order
        // would stop after the first successful draw.
        if (auto* member = getGeometry (i))
            drawn = member->render (renderer, property, instances) || drawn;
        renderer.endGroup();
    }
    return drawn;
}

// One member with the property is enough, so different members may satisfy different entries of a
// requirement. An empty group has no property.
bool GroupGeometry::hasProperty (GeometryProperty::Value property) const
{
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        if (getGeometry (i)->hasProperty (property))
            return true;
    return false;
}

void GroupGeometry::update (graphics::GraphicsContext& context)
{
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        getGeometry (i)->update (context);
}

bool GroupGeometry::updateBounds (graphics::GraphicsContext& context)
{
    bool all = true;
    const auto n = getNumGeometries();
    // updateBounds comes before && so that a failing member does not keep later ones from being
    // updated. An empty group gives true.
    for (std::uint64_t i = 0; i < n; ++i)
        all = getGeometry (i)->updateBounds (context) && all;
    return all;
}

void GroupGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        getGeometry (i)->releaseGpuResources (context);
}

// This sum and the two below ask each member in turn, so a group nested in a group contributes its
// own total.
std::uint64_t GroupGeometry::getNumPoints() const
{
    std::uint64_t sum = 0;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        sum += getGeometry (i)->getNumPoints();
    return sum;
}

std::uint64_t GroupGeometry::getNumLines() const
{
    std::uint64_t sum = 0;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        sum += getGeometry (i)->getNumLines();
    return sum;
}

std::uint64_t GroupGeometry::getNumTriangles() const
{
    std::uint64_t sum = 0;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        sum += getGeometry (i)->getNumTriangles();
    return sum;
}

// Unlike prepareRender, this needs every member to agree; with no members the answer is true.
bool GroupGeometry::isReady (bool flag) const
{
    bool all = true;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        all = getGeometry (i)->isReady (flag) && all;
    return all;
}

BoundingBox3d GroupGeometry::getBoundingBox() const
{
    BoundingBox3d box;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        const auto member = getGeometry (i)->getBoundingBox();
        // Extending by the two opposite corners is enough to enclose the member's whole
        // axis-aligned box.
        box.extend (member.min);
        box.extend (member.max);
    }
    return box;
}

// Built from the joint box of the members, not from their own spheres.
BoundingSphere GroupGeometry::getBoundingSphere() const
{
    // An empty box gives the cleared sphere rather than one of infinite radius.
    return BoundingSphere (getBoundingBox());
}

bool GroupGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        if (getGeometry (i)->intersectRay (ray, hitPoint))
            return true;
    return false;
}

// Each member takes a share of [0, 1] in proportion to its measure, and t is rescaled to that
// share. With measures 1 and 3 and t = 0.5, the first share ends at 0.25, so the second member is
// asked for (0.5 - 0.25) / 0.75 = 1/3. At t = 0.25 exactly, the first member is asked for its end,
// 1.
glm::mat4 GroupGeometry::getSampleMatrix (double t) const
{
    const double total = getSamplingMeasure();
    double previous = 0.0, cumulative = 0.0;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        auto* member = getGeometry (i);
        const double m = member->getSamplingMeasure();
        cumulative += m;
        // A member without measure has no share of [0, 1].
        if (m > 0.0 && cumulative / total >= t)
            return member->getSampleMatrix ((t - previous / total) / (m / total));
        // previous is the start of the next member's share, so it may only move on once this
        // member has been passed over.
        previous = cumulative;
    }
    // Reached when no member has a positive measure, an empty group included, or when t lies
    // beyond the last share.
    return glm::mat4 (1.0f);
}

// The measures summed here are the ones getSampleMatrix adds up again, so a member must give the
// same value on both calls for the shares to fill [0, 1].
double GroupGeometry::getSamplingMeasure() const
{
    double sum = 0.0;
    const auto n = getNumGeometries();
    for (std::uint64_t i = 0; i < n; ++i)
        sum += getGeometry (i)->getSamplingMeasure();
    return sum;
}

//==============================================================================
void SelectionGroupGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SelectionGroupGeometry::geometries, "Selection(Geometry)", "geometries");
}

SelectionGroupGeometry::SelectionGroupGeometry() : SelectionGroupGeometry (staticMetaClass) {}

// Derived classes pass their own meta-class through here, and the default constructor delegates to
// it, so the members are parented on either path.
SelectionGroupGeometry::SelectionGroupGeometry (qel::Class* cls) : GroupGeometry (cls)
{
    qel::parentDeclaredMembers (*this);
}

void SelectionGroupGeometry::setGeometries (const std::vector<Geometry*>& list)
{
    // The selection takes plain objects, so the typed pointers are first copied into a vector of
    // the base type, in the same order.
    geometries.set (std::vector<qel::Object*> (list.begin(), list.end()), true);
}

// Together with getGeometry this feeds every loop of GroupGeometry, so the two must agree on the
// range of positions. The const_cast lets a const query call size() on a non-const selection.
std::uint64_t SelectionGroupGeometry::getNumGeometries() const
{
    return (std::uint64_t) const_cast<qel::Selection<Geometry>&> (geometries).size();
}

Geometry* SelectionGroupGeometry::getGeometry (std::uint64_t index) const
{
    // The position is narrowed to int for the selection, so it has to lie within int's range.
    return const_cast<qel::Selection<Geometry>&> (geometries).get ((int) index);
}

} // namespace vimor
