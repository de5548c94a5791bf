// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/InteractivelyMovable.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <glm/mat4x4.hpp>

#include <cmath>

namespace vimor
{
/**
    A mapper item (Base: MapperItem or GridMapperItem) placed on the output by a 2D placement:
    it moves by its placement's position, is picked in the placement's unit square, and takes its
    canvas from the nearest provider above. The placement is declared by each registered class.
*/
template <class Base>
class PlacedMapperItem : public DefaultCanvasProvider<Base>, public InteractivelyMovable, public HitTestable
{
public:
    /** No placement; the concrete class declares and parents it, and its default comes from
        the declaration. */
    PlacedMapperItem() = default;

    /** The placement, or null. */
    Placement2d* getPlacement() const { return placement.get(); }
    /** The placement's 2D transform, or null. */
    Transform2d* getPlacementTransform() const
    {
        auto* p = getPlacement();
        return p != nullptr ? p->getTransform2d() : nullptr;
    }
    /** The placement's matrix; the identity without one. */
    glm::mat4 getPlacementMatrix() const
    {
        auto* p = getPlacement();
        return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
    }

    /** False: placed items move, they are not transformed freely. */
    bool canTransformInteractively() const override { return false; }
    /** True. */
    bool isMovable() const override { return true; }
    /** Adds delta to the placement's "position", with notification; nothing without one. */
    void moveBy (glm::vec2 delta) override
    {
        auto* p = getPlacement();
        if (p == nullptr)
            return;
        if (auto* position = dynamic_cast<Canvas2dPosition*> (p->findVariable ("position")))
            position->setVector (position->getVector() + delta, true);
    }

    /** True. */
    bool hasBoundingBox() override { return true; }
    /** The unit cube through the placement's matrix. */
    BoundingBox3d getBoundingBox() override
    {
        BoundingBox3d box ({ 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f });
        box.transform (getPlacementMatrix());
        return box;
    }
    /** The crossing of the ray with the placement's plane (z = 0 in its frame) into hit, when it
        lies in the unit square; false when the ray runs parallel to the plane (z step under 1e-4). */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override
    {
        const glm::mat4 inverse = glm::inverse (getPlacementMatrix());
        const auto map = [&inverse] (const glm::vec3& v) {
            const glm::vec4 h = inverse * glm::vec4 (v, 1.0f);
            return glm::vec3 (h) / h.w;
        };
        const glm::vec3 a = map (ray.origin), b = map (ray.target);
        const glm::vec3 direction = glm::normalize (b - a);
        if (! (std::abs (direction.z) >= 1e-4f))
            return false;
        const float t = -a.z / direction.z;
        const glm::vec2 point (a.x + t * direction.x, a.y + t * direction.y);
        if (point.x < 0.0f || point.x > 1.0f || point.y < 0.0f || point.y > 1.0f)
            return false;
        hit = glm::vec3 (point, 0.0f);
        return true;
    }

    /** Where the item lies on the output. */
    qel::OwnedPointer<Placement2d> placement;
};

} // namespace vimor
