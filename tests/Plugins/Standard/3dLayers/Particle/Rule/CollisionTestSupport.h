// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Collisions of particles with 3D nodes: plane and sphere nodes placed by a world matrix, a rule
// made of a collision condition over them and a bounce action, and the CPU reference of both as
// their shaders compute them: the node's geometry asked in its local space (through the
// generator's own matrix, as its decorated geometry does), points carried back by the world
// matrix, normals by its inverse transpose; contact from the first collider in order, the hit
// nearest to the start of the move.
//
//     CollisionScene scene;
//     auto& floor = scene.addPlane (glm::scale (glm::mat4 (1.0f), glm::vec3 (10.0f)));
//     auto* rule = scene.makeRule ("{restitution = 0.5}");
//     auto formula = collisiontest::eventRule (1.0f, scene.condition(), { collisiontest::bounce ({ .restitution = 0.5f }) });
#pragma once

#include "RuleTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/BounceParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CollisionParticleCondition.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace collisiontest
{
namespace ref = particleReference;
using ruletest::Collision;
using ruletest::eventRule;

//==============================================================================
// The reference colliders.

/** One geometry collider of the reference: the node's world matrix and the generator's own. */
struct ReferenceCollider
{
    enum Kind
    {
        plane,
        sphere
    } kind;
    glm::mat4 world, local;

    static glm::vec3 normalToWorld (const glm::mat4& m, glm::vec3 n)
    {
        // The node's collider: the inverse transpose, a zero normal kept zero.
        const glm::vec3 w = glm::vec3 (glm::transpose (glm::inverse (m)) * glm::vec4 (n, 0.0f));
        const float l = glm::length (w);
        return l > 0.0f ? w / l : glm::vec3 (0.0f);
    }
    static glm::vec3 decoratedNormal (const glm::mat4& m, glm::vec3 n)
    {
        // The generator's decorated geometry carries normals by its own matrix.
        return glm::normalize (ref::transformDirection (m, n));
    }

    /** The geometry's own contact test in its local space. */
    bool rawContact (glm::vec3 q, glm::vec3& n) const
    {
        if (kind == plane)
        {
            n = { 0.0f, 1.0f, 0.0f };
            return q.y >= -0.001f && q.y <= 0.001f && std::abs (q.x) <= 0.5f && std::abs (q.z) <= 0.5f;
        }
        if (std::abs (glm::length (q) - 1.0f) > 0.001f)
            return false;
        n = glm::normalize (q);
        return true;
    }

    /** The geometry's own ray test in its local space. */
    bool rawRay (glm::vec3 s, glm::vec3 e, glm::vec3& position, glm::vec3& n) const
    {
        if (kind == plane)
        {
            n = { 0.0f, 1.0f, 0.0f };
            if (! ((s.y > 0.0f && e.y < 0.0f) || (s.y < 0.0f && e.y > 0.0f)))
                return false;
            const float t = std::clamp (-s.y / (e.y - s.y), 0.0f, 1.0f);
            position = s * (1.0f - t) + e * t;
            return std::abs (position.x) <= 0.5f && std::abs (position.z) <= 0.5f;
        }
        const float l = glm::length (e - s);
        if (l < 0.001f)
            return false;
        if (l < 1.0f)
        {
            const float r1 = glm::length (s), r2 = glm::length (e);
            if (! ((r1 > 1.0f && r2 < 1.0f) || (r1 < 1.0f && r2 > 1.0f)))
                return false;
            const float t = (1.0f - r1) / (r2 - r1);
            position = s * (1.0f - t) + e * t;
            n = glm::normalize (position);
            return true;
        }
        const glm::vec3 dir = glm::normalize (e - s);
        const float b = 2.0f * glm::dot (s, dir), c = glm::dot (s, s) - 1.0f;
        const float delta = b * b - 4.0f * c;
        if (delta < 0.0f)
            return false;
        float x = (-b - std::sqrt (delta)) / 2.0f;
        if (x < 0.0f || x > l)
        {
            x = (-b + std::sqrt (delta)) / 2.0f;
            if (x < 0.0f || x > l)
                return false;
        }
        position = s + x * dir;
        n = glm::normalize (position);
        return true;
    }

    bool contact (glm::vec3 p, glm::vec3& n) const
    {
        const glm::vec3 q = ref::transformPoint (glm::inverse (world), p);
        glm::vec3 raw;
        if (! rawContact (ref::transformPoint (glm::inverse (local), q), raw))
            return false;
        n = normalToWorld (world, decoratedNormal (local, raw));
        return true;
    }

    bool ray (glm::vec3 s, glm::vec3 e, glm::vec3& position, glm::vec3& n) const
    {
        const glm::mat4 toGeometry = glm::inverse (local) * glm::inverse (world);
        glm::vec3 rawPosition, rawNormal;
        if (! rawRay (ref::transformPoint (toGeometry, s), ref::transformPoint (toGeometry, e), rawPosition, rawNormal))
            return false;
        position = ref::transformPoint (world, ref::transformPoint (local, rawPosition));
        n = normalToWorld (world, decoratedNormal (local, rawNormal));
        return true;
    }
};

/** The collision condition of the reference over colliders in order. */
inline ruletest::ConditionFormula collisionCondition (std::vector<ReferenceCollider> colliders)
{
    return [=] (const ref::Particle& p, const ref::Particle&, const glm::vec3&, Collision& collision, float deltaTime) {
        collision.type = 0;
        const glm::vec3 move = p.velocity * deltaTime;
        for (const auto& c : colliders)
        {
            glm::vec3 n;
            if (c.contact (p.position, n))
            {
                if (std::abs (glm::dot (n, move)) >= 0.001f)
                    break;
                collision = { 1, p.position, n };
                return true;
            }
        }
        bool hit = false;
        float best = 0.0f;
        for (const auto& c : colliders)
        {
            glm::vec3 position, n;
            if (c.ray (p.position, p.position + move, position, n))
            {
                const float distance = glm::length (position - p.position);
                if (! hit || distance < best)
                {
                    hit = true;
                    best = distance;
                    collision = { 2, position, n };
                }
            }
        }
        if (hit)
            return true;
        collision.type = 0;
        return false;
    };
}

/** The bounce action's properties. */
struct Bounce
{
    float restitution = 0.7f, restitutionRandom = 0.0f, friction = 0.0f, frictionRandom = 0.0f, spread = 0.0f, traversalChance = 0.0f;
};

/** The bounce action of the reference. */
inline ruletest::ActionFormula bounce (Bounce b)
{
    return [=] (ref::Particle& p, glm::vec3& forces, const Collision& collision, float, int, std::vector<ref::Particle>&) {
        if (collision.type == 0)
            return true;
        const glm::vec3 n = collision.normal;
        if (collision.type == 1)
        {
            forces -= n * glm::dot (forces, n);
            p.velocity -= n * glm::dot (p.velocity, n);
            return true;
        }
        const float s = p.seed;
        if (b.traversalChance > 0.0f && ref::random2 (s, 8.6f) <= b.traversalChance)
            return true;
        const float k = glm::dot (p.velocity, n);
        const glm::vec3 tangential = (p.velocity - k * n) * (1.0f - (b.friction + ref::random2 (s, 16.64f) * b.frictionRandom));
        const glm::vec3 normal = -(b.restitution + ref::random2 (s, 33.0f) * b.restitutionRandom) * k * n;
        glm::vec3 v = normal + tangential;
        const float speed = glm::length (v);
        if (b.spread > 0.0f && speed > 0.0f)
            v = speed * ref::sampleDirectionWithSpread (v / speed, b.spread, ref::random2 (s, 51.0f));
        p.velocity = v;
        p.position += 0.999f * (collision.position - p.position);
        return true;
    };
}

//==============================================================================
// The scene.

/** Nodes to collide with, each held by the scene, and a collision rule over them. */
struct CollisionScene
{
    ~CollisionScene()
    {
        for (auto* node : nodes)
            node->releaseReference();
    }

    /** A plane node (the unit square of the XZ plane scaled by size) placed by world. */
    vimor::Node& addPlane (const glm::mat4& world, glm::vec2 size = glm::vec2 (1.0f))
    {
        auto* generator = layertest::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        EXPECT_NE (generator, nullptr);
        generator->size.setSize (size.x, size.y, true);
        generator->updateMatrix();
        references.push_back ({ ReferenceCollider::plane, world, generator->getLocalMatrix() });
        return add (generator, world);
    }

    /** A sphere node of radius placed by world. */
    vimor::Node& addSphere (const glm::mat4& world, double radius = 1.0)
    {
        auto* generator = layertest::make<vimor::SphereNodeGenerator> ("SphereNodeGenerator");
        EXPECT_NE (generator, nullptr);
        generator->radius.setValue (radius, true);
        generator->updateMatrix();
        references.push_back ({ ReferenceCollider::sphere, world, generator->getLocalMatrix() });
        return add (generator, world);
    }

    /** An event rule (every group) whose collision condition selects every node, with a bounce
        action loaded from bounceText (none when empty); its colliders built. */
    vimor::EventParticleRule* makeRule (const juce::String& bounceText = "{}")
    {
        auto* rule = layertest::make<vimor::EventParticleRule> ("EventParticleRule");
        if (rule == nullptr)
            return nullptr;
        rule->addReference();
        rules.emplace_back (rule, [] (vimor::EventParticleRule* r) { r->releaseReference(); });
        rule->groupFilter.enabled.setValue (false, true);
        auto* condition = layertest::make<vimor::CollisionParticleCondition> ("CollisionParticleCondition");
        rule->condition.set (condition, true);
        std::vector<qel::Object*> selected (nodes.begin(), nodes.end());
        condition->collidables.set (selected, true);
        vimor::FrameInformation frame;
        condition->postUpdate (frame);
        if (bounceText.isNotEmpty())
        {
            auto* action = layertest::make<vimor::BounceParticleAction> ("BounceParticleAction");
            ruletest::load (*action, bounceText);
            rule->actions.append (action, true);
        }
        return rule;
    }

    /** The reference's collision condition over the nodes, in order. */
    ruletest::ConditionFormula condition() const { return collisionCondition (references); }

    std::vector<vimor::Node*> nodes;
    std::vector<ReferenceCollider> references;
    std::vector<std::unique_ptr<vimor::EventParticleRule, void (*) (vimor::EventParticleRule*)>> rules;

private:
    vimor::Node& add (vimor::NodeGenerator* generator, const glm::mat4& world)
    {
        auto* node = vimor::createNode (generator, nullptr);
        node->addReference();
        node->worldMatrix.setMatrix (world);
        nodes.push_back (node);
        return *node;
    }
};

} // namespace collisiontest
