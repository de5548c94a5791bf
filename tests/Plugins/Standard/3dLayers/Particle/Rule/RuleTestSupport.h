// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Particle rules on Mesa: the field tests' GPU system with a rule list of its own, and the CPU
// reference of one step with rules. Per particle, in world space: the fields, then every rule's
// evaluate, then the execute of each rule that fired, in list order, until one removes the
// particle. Children a rule emits are written before their parent, in the system's local space.
//
//     RuleGpuSystem gpu;
//     gpu.setParticles (*renderer, *context, particles);
//     gpu.setRules ({ rule.get() });
//     gpu.step (*renderer, {}, 0.1);
//     auto expected = ruletest::referenceStep (gpu.settings, particles, 0.1f, {}, { ruletest::eventRule (1.0f, always, { killParticle }) });
#pragma once

#include "../Field/FieldTestSupport.h"

#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

#include <functional>
#include <vector>

namespace ruletest
{
namespace ref = particleReference;
using fieldtest::compare;
using fieldtest::FieldFormula;
using layer3dtest::Held;

/** The collision record of a step, as conditions write it and actions read it. */
struct Collision
{
    int type = 0;
    glm::vec3 position { 0.0f }, normal { 0.0f };
};

/** A rule of the reference, as its shader's evaluate and execute: execute appends the children
    it emits (already in the system's local space) to children, in writing order. */
struct RuleFormula
{
    std::function<bool (const ref::Particle& particle, const ref::Particle& original, glm::vec3& forces, Collision& collision, float deltaTime)> evaluate;
    std::function<bool (ref::Particle& particle, glm::vec3& forces, const Collision& collision, float deltaTime, std::vector<ref::Particle>& children)> execute;
};

/** A condition of the reference; forces are read only. */
using ConditionFormula = std::function<bool (const ref::Particle& particle, const ref::Particle& original, const glm::vec3& forces, Collision& collision, float deltaTime)>;

/** An action of the reference; false removes the particle. */
using ActionFormula = std::function<bool (ref::Particle& particle, glm::vec3& forces, const Collision& collision, float deltaTime, int actionIndex,
                                          std::vector<ref::Particle>& children)>;

/** The null condition. */
inline bool always (const ref::Particle&, const ref::Particle&, const glm::vec3&, Collision&, float)
{
    return true;
}

/** The kill action. */
inline bool killParticle (ref::Particle&, glm::vec3&, const Collision&, float, int, std::vector<ref::Particle>&)
{
    return false;
}

/** The change-group action. */
inline ActionFormula changeGroup (int value, bool incremental)
{
    return [=] (ref::Particle& p, glm::vec3&, const Collision&, float, int, std::vector<ref::Particle>&) {
        p.life.z = incremental ? p.life.z + (float) value : (float) value;
        return true;
    };
}

/** An event rule with the group filter groupFilter (below 0 for every group). */
inline RuleFormula eventRule (float groupFilter, ConditionFormula condition, std::vector<ActionFormula> actions)
{
    RuleFormula rule;
    rule.evaluate = [=] (const ref::Particle& p, const ref::Particle& original, glm::vec3& forces, Collision& collision, float deltaTime) { return (groupFilter < 0.0f || groupFilter == p.life.z) && condition (p, original, forces, collision, deltaTime); };
    rule.execute = [=] (ref::Particle& p, glm::vec3& forces, const Collision& collision, float deltaTime, std::vector<ref::Particle>& children) {
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (! actions[i](p, forces, collision, deltaTime, (int) i, children))
                return false;
        return true;
    };
    return rule;
}

/** One step of a live particle with fields and rules: what it writes (its children, then itself
    unless it died or a rule removed it) is appended to output. */
inline void referenceStep (const ref::Settings& s, ref::Particle p, float stepTime, const std::vector<FieldFormula>& fields, const std::vector<RuleFormula>& rules,
                           std::vector<ref::Particle>& output)
{
    p.position = ref::transformPoint (s.worldMatrix, p.position);
    p.velocity = ref::transformDirection (s.worldMatrix, p.velocity);
    p.life.x += stepTime;
    if (p.life.x / p.life.y >= s.ageThreshold)
        return;
    const ref::Particle original = p;
    glm::vec3 forces (0.0f);
    Collision collision;
    for (const auto& field : fields)
        field (p, forces, stepTime);
    std::vector<char> fired;
    for (const auto& rule : rules)
        fired.push_back (rule.evaluate (p, original, forces, collision, stepTime) ? 1 : 0);
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (fired[i] != 0 && ! rules[i].execute (p, forces, collision, stepTime, output))
            return;
    p.position += p.velocity * stepTime;
    p.velocity += forces * stepTime;
    p.position = ref::transformPoint (s.inverseWorldMatrix, p.position);
    p.velocity = ref::transformDirection (s.inverseWorldMatrix, p.velocity);
    output.push_back (p);
}

/** What one pass writes for particles, in order. */
inline std::vector<ref::Particle> referenceStep (const ref::Settings& s, const std::vector<ref::Particle>& particles, float stepTime, const std::vector<FieldFormula>& fields,
                                                 const std::vector<RuleFormula>& rules)
{
    std::vector<ref::Particle> output;
    for (const auto& p : particles)
        referenceStep (s, p, stepTime, fields, rules, output);
    return output;
}

/** The field tests' GPU system with a rule list: the dummy rule while the list is empty. */
struct RuleGpuSystem : fieldtest::FieldGpuSystem
{
    /** The rules of the next passes, in order. */
    void setRules (const std::vector<vimor::ParticleRule*>& rules)
    {
        shader->rules.clear (false);
        for (auto* r : rules)
            shader->rules.add (r, false, false);
        if (rules.empty())
            shader->rules.add (rule.get(), false, false);
        shader->rules.changed();
    }

    /** One pass with the fields and the current rules, keeping room for the children the rules
        emit: the live particles times the rules' emission counts, as the particle system does. */
    void stepWithRules (vimor::GraphicsRenderer& renderer, graphics::GraphicsContext& context, const std::vector<vimor::Field*>& fields, double deltaTime,
                        std::size_t emitted = 0)
    {
        const auto live = current != nullptr ? current->getNumWrittenVertices (context) : 0;
        const auto extra = (std::uint64_t) std::max (0.0, (double) live * shader->getRulesEmissionCount());
        step (renderer, fields, deltaTime, emitted, extra);
    }
};

/** Loads object text into an element; the errors, if any, fail the test. */
using fieldtest::load;

/** The field tests' GL suite (plugin loaded, 4 × 4 target, errors failing the test). */
using RuleGLTest = fieldtest::FieldGLTest;

} // namespace ruletest
