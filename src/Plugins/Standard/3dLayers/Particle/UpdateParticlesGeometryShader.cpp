// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Holds the inputs of the particle update pass and sizes its output. The variables declared here
// are bound to the names and types by which the framework knows them. Before a pass,
// updateOutputRoom reads the context's limits, adds up what the rules want to emit, sets the
// number of points one input may write and passes the remaining room to the emit actions. The
// rules must therefore be set before that call, and it must be repeated when they change.
void UpdateParticlesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    using U = UpdateParticlesGeometryShader;
    c.variable (&U::seed, "Integer", "seed");
    // Time moves on with every step. Being dynamic keeps it out of the compiled program, which
    // would otherwise have to be built anew for each value.
    c.variable (&U::time, "Seconds", "time", { { "dynamic", "True" } });
    c.variable (&U::deltaTime, "Seconds", "deltaTime", { { "dynamic", "True" } });
    c.variable (&U::numParticlesToEmit, "Integer", "numParticlesToEmit");
    c.variable (&U::lifeTime, "Seconds", "lifeTime");
    c.variable (&U::lifeTimeRandom, "Seconds", "lifeTimeRandom");
    c.variable (&U::interpolateBetweenFrames, "Boolean", "interpolateBetweenFrames");
    c.variable (&U::ageThreshold, "Percentage", "ageThreshold", { { "dynamic", "True" } });
    c.variable (&U::positions, "WeakPointer(PositionSampler)", "positions");
    c.variable (&U::directions, "WeakPointer(DirectionSampler)", "directions");
    c.variable (&U::speed, "Real", "speed");
    c.variable (&U::speedRandom, "Real", "speedRandom");
    c.variable (&U::worldMatrix, "Matrix4d", "worldMatrix", { { "dynamic", "True" } });
    c.variable (&U::inverseWorldMatrix, "Matrix4d", "inverseWorldMatrix", { { "dynamic", "True" } });
    c.variable (&U::fields, "Selection(Field)", "fields");
    c.variable (&U::rules, "Selection(ParticleRule)", "rules");
}

UpdateParticlesGeometryShader::UpdateParticlesGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // directions is the untyped weak pointer, so its class is looked up by name at run time. If
    // that class is not registered, the pointer keeps the class it already had.
    if (auto* cls = qel::findClassByName ("WeakPointer(DirectionSampler)"))
        directions.setClass (cls);
}

UpdateParticlesGeometryShader::~UpdateParticlesGeometryShader()
{
    // The destructor body runs before the members are destroyed, so both selections are emptied
    // while the whole object still exists.
    fields.set ({}, false);
    rules.set ({}, false);
}

int UpdateParticlesGeometryShader::computeMaximumOutputParticles (double emissionPerParticle, int maxOutputVertices, int maxTotalComponents)
{
    // Both limits bind, and the smaller wins: 256 vertices and 1024 components give min(256, 1024
    // / 14 = 73) = 73. The outer max keeps room for the particle itself.
    const int limit = std::max (1, std::min (maxOutputVertices, maxTotalComponents / 14));
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // counts.
    if (! (emissionPerParticle > 0.0))
        return 1;
    // One place for the parent plus the children rounded up: 2.5 gives 1 + 3 = 4. The comparison
    // is made in double, so a huge or infinite count yields the limit and never reaches the cast
    // to int.
    const double wanted = 1.0 + std::ceil (emissionPerParticle);
    return wanted >= (double) limit ? limit : (int) wanted;
}

namespace updateParticlesDetail
{
/** Calls f on every emit action owned, at any depth, by object. */
template <class F>
void forEachEmitAction (qel::Object& object, F&& f)
{
    // A match does not end the walk: the variables of an emit action are searched as well.
    if (auto* emit = qel::dynamicCast<EmitParticleAction> (&object))
        f (*emit);
    for (int i = 0; i < object.getNumVariables(); ++i)
    {
        auto* variable = object.getVariable (i);
        // Only owning pointers and owning vectors are followed. Objects that are merely referred
        // to are not visited, and null children are skipped.
        if (auto* owned = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
        {
            if (auto* child = owned->get())
                forEachEmitAction (*child, f);
        }
        else if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (variable))
            for (int k = 0; k < vector->size(); ++k)
                if (auto* child = vector->getElement (k))
                    forEachEmitAction (*child, f);
    }
}
} // namespace updateParticlesDetail

void UpdateParticlesGeometryShader::updateOutputRoom (graphics::GraphicsContext& context)
{
    // The limits are queried only when the context differs from the last one. They start at 1 and
    // 14, so the room is one point until an OpenGL context has been seen.
    if (limitsContext != &context)
    {
        limitsContext = &context;
        if (auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (&context))
        {
            GLint vertices = 0, components = 0;
            auto& functions = gl->getFunctions();
            functions.gl.getIntegerv (GL_MAX_GEOMETRY_OUTPUT_VERTICES, &vertices);
            functions.gl.getIntegerv (GL_MAX_GEOMETRY_TOTAL_OUTPUT_COMPONENTS, &components);
            // A query that fails leaves its zero in place. The floors of 1 vertex and 14
            // components then still allow one particle.
            maxOutputVertices = std::max (1, (int) vertices);
            maxTotalComponents = std::max (14, (int) components);
        }
    }
    // One total serves all the emit actions: each gets the same sum and the same limit. With a sum
    // of 2.5 and enough room, room is 4 and the limit 3; with a room of 1 no child fits.
    const double emission = getRulesEmissionCount();
    const int room = computeMaximumOutputParticles (emission, maxOutputVertices, maxTotalComponents);
    setMaximumOutputVertices (room);
    for (int i = 0; i < rules.size(); ++i)
        if (auto* rule = rules.get (i))
            updateParticlesDetail::forEachEmitAction (*rule, [&] (EmitParticleAction& emit) { emit.setEmissionLimit (emission, room - 1); });
}

double UpdateParticlesGeometryShader::getRulesEmissionCount()
{
    return sumEmissionCounts (rules);
}

} // namespace vimor
