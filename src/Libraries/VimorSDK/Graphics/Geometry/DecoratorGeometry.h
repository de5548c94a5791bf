// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

namespace vimor
{
/**
    A geometry standing for another one: every operation is forwarded to the decorated geometry,
    and a decorator without one is an empty geometry that is always ready. While ownGeometry is
    set the decorator holds a counted reference on the decorated geometry.

    @code
    decorator.geometry.set (mesh, true);
    decorator.setOwnGeometry (true);   // mesh lives at least as long as the decorator holds it
    @endcode
*/
class DecoratorGeometry : public Geometry
{
    QEL_OBJECT (DecoratorGeometry, Geometry)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares geometry and ownGeometry. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Releases the held geometry. */
    ~DecoratorGeometry() override;

    /** Sets ownGeometry, with notification. */
    void setOwnGeometry (bool own);
    /** The decorated geometry, or null. */
    Geometry* getTarget() const;

    bool hasProperty (GeometryProperty::Value property) const override;
    /** The decorated answer; true without a target. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** The decorated draw; false without a target. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    void update (graphics::GraphicsContext& context) override;
    bool updateBounds (graphics::GraphicsContext& context) override;
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    std::uint64_t getNumPoints() const override;
    std::uint64_t getNumLines() const override;
    std::uint64_t getNumTriangles() const override;
    bool isReady (bool flag) const override;
    BoundingBox3d getBoundingBox() const override;
    BoundingSphere getBoundingSphere() const override;
    bool intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const override;
    glm::mat4 getSampleMatrix (double t) const override;
    double getSamplingMeasure() const override;
    /** Moves the held reference when geometry or ownGeometry changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The decorated geometry. */
    qel::WeakPointer<Geometry> geometry;
    /** Whether the decorator keeps the decorated geometry alive. */
    qel::Boolean ownGeometry;

protected:
    /** A decorator of the given class, pointed at target (or at nothing). */
    DecoratorGeometry (qel::Class* cls, Geometry* target);

private:
    void hold (Geometry* target);

    Geometry* held = nullptr;
};

} // namespace vimor
