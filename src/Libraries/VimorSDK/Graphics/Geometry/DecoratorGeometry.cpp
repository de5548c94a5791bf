// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
// Passes drawing, bounds, count, ray and sampling calls on to another geometry, looked up through
// a weak pointer at the moment of each call. With no target the fallback depends on the question:
// readiness and preparation answer true, drawing and ray hits answer false, counts are zero. The
// target's lifetime is handled apart from this forwarding: childChanged watches geometry and
// ownGeometry and moves one counted reference through hold, and the destructor drops it.
void DecoratorGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "DecoratorGeometry.kglsl");
}

void DecoratorGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecoratorGeometry::geometry, "WeakPointer(Geometry)", "geometry");
    c.variable (&DecoratorGeometry::ownGeometry, "Boolean", "ownGeometry", { { "default", "False" } });
}

DecoratorGeometry::DecoratorGeometry (qel::Class* cls, Geometry* target) : Geometry (cls)
{
    qel::parentDeclaredMembers (*this);
    if (target != nullptr)
        geometry.set (target, false);
}

DecoratorGeometry::~DecoratorGeometry()
{
    // The counted reference would outlive the decorator if it were not given back here.
    hold (nullptr);
}

void DecoratorGeometry::setOwnGeometry (bool own)
{
    ownGeometry.setValue (own, true);
}

Geometry* DecoratorGeometry::getTarget() const
{
    // The const_cast is needed because this getter is const while the pointer is read through a
    // non-const reference. The result may be null, so callers test it before use.
    return dynamic_cast<Geometry*> (const_cast<qel::WeakPointer<Geometry>&> (geometry).get());
}

void DecoratorGeometry::hold (Geometry* target)
{
    // Repeated notifications for the same target must not add a second reference, since only one
    // is ever released.
    if (target == held)
        return;
    // The new target is referenced before the old one is released, so it survives even if the old
    // one was what kept it alive. held is updated before the release too, so code run by that
    // release already sees the new state.
    if (target != nullptr)
        target->addReference();
    auto* previous = held;
    held = target;
    if (previous != nullptr)
        previous->releaseReference();
}

void DecoratorGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    Geometry::childChanged (child, origin);
    // While owning, a switch of geometry from A to B references B and then releases A. A change of
    // geometry while not owning matches neither branch, as nothing is held then.
    if ((child == &geometry || child == &ownGeometry) && ownGeometry.getValue())
        hold (getTarget());
    else if (child == &ownGeometry)
        hold (nullptr);
}

bool DecoratorGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message)
{
    auto* target = getTarget();
    // Without a target this succeeds although render returns false, so renderWithShader still
    // binds and ends the shader but draws nothing.
    return target == nullptr || target->prepareRender (renderer, property, compute, message);
}

bool DecoratorGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    auto* target = getTarget();
    return target != nullptr && target->render (renderer, property, instances);
}

bool DecoratorGeometry::hasProperty (GeometryProperty::Value property) const
{
    auto* target = getTarget();
    return target != nullptr && target->hasProperty (property);
}

void DecoratorGeometry::update (graphics::GraphicsContext& context)
{
    if (auto* target = getTarget())
        target->update (context);
}

bool DecoratorGeometry::updateBounds (graphics::GraphicsContext& context)
{
    auto* target = getTarget();
    return target == nullptr || target->updateBounds (context);
}

void DecoratorGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    if (auto* target = getTarget())
        target->releaseGpuResources (context);
}

std::uint64_t DecoratorGeometry::getNumPoints() const
{
    auto* target = getTarget();
    return target != nullptr ? target->getNumPoints() : 0;
}

std::uint64_t DecoratorGeometry::getNumLines() const
{
    auto* target = getTarget();
    return target != nullptr ? target->getNumLines() : 0;
}

std::uint64_t DecoratorGeometry::getNumTriangles() const
{
    auto* target = getTarget();
    return target != nullptr ? target->getNumTriangles() : 0;
}

bool DecoratorGeometry::isReady (bool flag) const
{
    auto* target = getTarget();
    return target == nullptr || target->isReady (flag);
}

BoundingBox3d DecoratorGeometry::getBoundingBox() const
{
    auto* target = getTarget();
    // The base class supplies a zero-size box at the origin when there is no target.
    return target != nullptr ? target->getBoundingBox() : Geometry::getBoundingBox();
}

BoundingSphere DecoratorGeometry::getBoundingSphere() const
{
    auto* target = getTarget();
    return target != nullptr ? target->getBoundingSphere() : BoundingSphere();
}

bool DecoratorGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    auto* target = getTarget();
    return target != nullptr && target->intersectRay (ray, hitPoint);
}

glm::mat4 DecoratorGeometry::getSampleMatrix (double t) const
{
    auto* target = getTarget();
    return target != nullptr ? target->getSampleMatrix (t) : glm::mat4 (1.0f);
}

double DecoratorGeometry::getSamplingMeasure() const
{
    auto* target = getTarget();
    return target != nullptr ? target->getSamplingMeasure() : 0.0;
}

} // namespace vimor
