// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"

namespace vimor
{
/** How an operator's geometry and its input combine: "replace" draws the operator's geometry
    only, "append" the input then the operator's geometry, "prepend" the operator's geometry then
    the input. */
class GeometryOperatorMode : public qel::Enumeration
{
    QEL_OBJECT (GeometryOperatorMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        replace,
        append,
        prepend
    };

    /** replace. */
    GeometryOperatorMode() noexcept : Enumeration (staticMetaClass, replace) {}
    /** The value (any integer a document stored). */
    int get() const noexcept { return (int) getValue(); }
    /** Adds "replace", "append" and "prepend", without labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The geometry an operator node modifier returns: its decorated geometry is the operator's
    input, operatorGeometry what the operator built, and operatorMode says which of the two are
    drawn and in which order. Counts and readiness follow the mode for the kinds of primitives the
    operator's geometry has; the input answers for the other kinds. Preparation and drawing answer
    true only when every half asked succeeded; the bounds enclose both halves; ray tests ask the
    operator's geometry first, then (except in replace mode) the input.

    @code
    output.operatorGeometry.set (&extruded, true);
    output.geometry.set (&input, true);
    output.operatorMode.setValue (vimor::GeometryOperatorMode::append);
    output.getNumTriangles();   // the input's triangles and the extrusion's
    @endcode
*/
class OperatorGeometry : public DecoratorGeometry
{
    /** Declares operatorGeometry and operatorMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OperatorGeometry, DecoratorGeometry);
    /** No input, no operator geometry, mode replace. */
    OperatorGeometry();
    /** Lets go of both halves without notification. */
    ~OperatorGeometry() override;

    /** The operator's geometry, or null. */
    Geometry* getOperatorGeometry() const;
    /** Whether the operator's geometry is set and has the kind of primitives of property (points,
        lines, linesAdjacency, triangles or volume); false for any other value. */
    bool operatorTakesPart (GeometryProperty::Value property) const;

    /** True when the operator's geometry or the input has property, whatever the mode. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** In the mode's order, the halves drawn; true only when each of them is ready (the first
        refusal's message is kept). The input's answer when the operator does not take part. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** Draws the halves in the mode's order with instances each; true only when each drew. The
        input's answer when the operator does not take part. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** Updates the halves drawn, in the mode's order. */
    void update (graphics::GraphicsContext& context) override;
    /** Updates the bounds of both halves; true when both succeeded. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** The operator's count in replace mode, plus the input's in append and prepend, 0 for any
        other mode, when the operator's geometry has points; else the input's count. */
    std::uint64_t getNumPoints() const override;
    /** As getNumPoints, for lines. */
    std::uint64_t getNumLines() const override;
    /** As getNumPoints, for triangles. */
    std::uint64_t getNumTriangles() const override;
    /** With an operator geometry: its answer in replace mode; in append and prepend mode the
        input's, and then the operator's; false for any other mode. Else the input's answer. */
    bool isReady (bool flag) const override;
    /** The box enclosing both halves (empty halves add nothing). */
    BoundingBox3d getBoundingBox() const override;
    /** The sphere enclosing both halves' spheres (empty halves add nothing). */
    BoundingSphere getBoundingSphere() const override;
    /** The operator's geometry's hit, else (not in replace mode) the input's. */
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;

    /** The geometry built by the operator. */
    qel::WeakPointer<Geometry> operatorGeometry;
    /** How the input and the operator's geometry combine. */
    GeometryOperatorMode operatorMode;

private:
    template <class Count>
    std::uint64_t combinedCount (GeometryProperty::Value property, Count count) const;
    /** The halves drawn, in drawing order; a missing input still counts as a half (it answers
        as a decorator without target). */
    int getHalves (Geometry* halves[2], bool inputHalf[2]) const;
};

} // namespace vimor
