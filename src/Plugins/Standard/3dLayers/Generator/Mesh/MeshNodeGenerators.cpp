// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGenerators.h"

#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGeneratorClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
namespace
{
/** The local matrix scale (radius, radius, radius). */
glm::mat4 scaleBy (const qel::PositiveMeters& radius)
{
    // One factor on all three axes changes the size and keeps the proportions: a radius of 2 gives
    // the diagonal 2, 2, 2, 1.
    return glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) radius.getValue()));
}
} // namespace

// Only the name is translated: the base class reads the value from the same importer, so an old
// entry loads exactly as one stored under the current name.
bool TorusNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    static const char* const legacy[][2] = {
        { "majorRadius", "ringRadius" }, { "minorRadius", "thickness" }, { "majorSlice", "ringRadiusSlice" }, { "minorSlice", "thicknessSlice" }
    };
    // The comparison is exact and case-sensitive; current names match no entry and fall through to
    // the plain load below.
    for (const auto& [old, current] : legacy)
        if (name == old)
            return ParametricNodeGenerator::loadVariable (importer, current);
    return ParametricNodeGenerator::loadVariable (importer, name);
}

void TorusNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The geometry hears of the change first, so a count below its minimum is already raised when
    // the base class reacts. Nothing is forwarded while there is no geometry or when the child's
    // parent is not this generator.
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void CylinderNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Same order as for the torus: the geometry first, then the base class.
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void CapsuleNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void SphereNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    // This one variable is the reason createSphereNodeGeneratorClass passes 1; declaring another
    // here means raising that number too.
    c.variable (&SphereNodeGenerator::radius, "PositiveMeters", "radius", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

SphereNodeGenerator::SphereNodeGenerator() : radius (1.0)
{
    qel::parentDeclaredMembers (*this);
}

SphereNodeGenerator::~SphereNodeGenerator() = default;

glm::mat4 SphereNodeGenerator::getLocalMatrix()
{
    return scaleBy (radius);
}

void SphereNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The radius is not one of the geometry's variables: it changes the matrix alone and is not
    // forwarded, so animating it does not make the geometry regenerate through this path. The base
    // class is told in both cases.
    if (child == &radius)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void GeosphereNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GeosphereNodeGenerator::radius, "PositiveMeters", "radius", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

GeosphereNodeGenerator::GeosphereNodeGenerator() : radius (1.0)
{
    qel::parentDeclaredMembers (*this);
}

GeosphereNodeGenerator::~GeosphereNodeGenerator() = default;

glm::mat4 GeosphereNodeGenerator::getLocalMatrix()
{
    return scaleBy (radius);
}

void GeosphereNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Same split as for the sphere: radius goes to the matrix, other children to the geometry.
    if (child == &radius)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

qel::Class* createCylinderNodeGeneratorClass()
{
    // With 0 own variables, the generator's first variable index already maps to the geometry's
    // first variable.
    return new MeshNodeGeneratorClass<CylinderNodeGenerator> ("CylinderGeometry", "Generates a cylinder mesh.", 0);
}

qel::Class* createCapsuleNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<CapsuleNodeGenerator> ("CapsuleGeometry", "Generates a capsule mesh.", 0);
}

qel::Class* createTorusNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<TorusNodeGenerator> ("TorusGeometry", "Generates a torus mesh.", 0);
}

qel::Class* createSphereNodeGeneratorClass()
{
    // With 1 own variable, index 0 past the inherited ones is radius and index 3 is the geometry's
    // variable 3 - 1 = 2, counted from 0. Constructing the class also sets the generator's
    // staticMetaClass.
    return new MeshNodeGeneratorClass<SphereNodeGenerator> ("SphereGeometry", "Generates a sphere mesh.", 1);
}

qel::Class* createGeosphereNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<GeosphereNodeGenerator> ("GeosphereGeometry", "Generates a geosphere mesh.", 1);
}

} // namespace vimor
