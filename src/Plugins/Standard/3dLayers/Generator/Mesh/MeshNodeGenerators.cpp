// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGenerators.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
namespace
{
/**
    The meta-class of a generator of one parametric geometry: its own variables (numOwn of them),
    then the geometry's own variables (not those of its buffer-array bases), which are the owned
    geometry's objects.
*/
template <class G>
class MeshNodeGeneratorClass : public qel::TypedClass<G>
{
public:
    MeshNodeGeneratorClass (const char* geometry, const char* description, int numOwn)
        : qel::TypedClass<G> (juce::String ("ParametricNodeGenerator(") + geometry + ")", { .description = description }), geometryName (geometry), numOwn (numOwn)
    {
        G::staticMetaClass = this;
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        qel::TypedClass<G>::declareVariables (context);
        auto* geometryClass = qel::findClassByName (geometryName);
        geometryFirst = geometryClass != nullptr ? geometryClass->getFirstOwnVariable() : 0;
        this->declareVariablesOf (geometryName, geometryFirst, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int own = index - this->getFirstOwnVariable();
        if (own >= numOwn)
        {
            auto* generator = dynamic_cast<G*> (object);
            auto* geometry = generator != nullptr ? generator->getGeometryObject() : nullptr;
            return geometry != nullptr ? geometry->getVariable (geometryFirst + own - numOwn) : nullptr;
        }
        return qel::TypedClass<G>::getVariable (object, index);
    }

private:
    const char* geometryName;
    int numOwn;
    int geometryFirst = 0;
};

/** The geometry's variables are held by the generator: their changes reach the generator, and
    the geometry corrects and regenerates only when handed them. */
void forwardToGeometry (ParametricNodeGenerator& generator, qel::Object* child, qel::Object* origin)
{
    if (auto* geometry = generator.getGeometryObject(); geometry != nullptr && child != nullptr && child->getParent() == &generator)
        geometry->childChanged (child, origin);
}

/** The local matrix scale (radius, radius, radius). */
glm::mat4 scaleBy (const qel::PositiveMeters& radius)
{
    return glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) radius.getValue()));
}
} // namespace

bool TorusNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    static const char* const legacy[][2] = {
        { "majorRadius", "ringRadius" }, { "minorRadius", "thickness" }, { "majorSlice", "ringRadiusSlice" }, { "minorSlice", "thicknessSlice" }
    };
    for (const auto& [old, current] : legacy)
        if (name == old)
            return ParametricNodeGenerator::loadVariable (importer, current);
    return ParametricNodeGenerator::loadVariable (importer, name);
}

void TorusNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

void CylinderNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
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
    c.variable (&SphereNodeGenerator::radius, "PositiveMeters", "radius", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

SphereNodeGenerator::SphereNodeGenerator() : radius (1.0)
{
    radius.setParent (this);
}

SphereNodeGenerator::~SphereNodeGenerator() = default;

glm::mat4 SphereNodeGenerator::getLocalMatrix()
{
    return scaleBy (radius);
}

void SphereNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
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
    radius.setParent (this);
}

GeosphereNodeGenerator::~GeosphereNodeGenerator() = default;

glm::mat4 GeosphereNodeGenerator::getLocalMatrix()
{
    return scaleBy (radius);
}

void GeosphereNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &radius)
        updateMatrix();
    else
        forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

qel::Class* createCylinderNodeGeneratorClass()
{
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
    return new MeshNodeGeneratorClass<SphereNodeGenerator> ("SphereGeometry", "Generates a sphere mesh.", 1);
}

qel::Class* createGeosphereNodeGeneratorClass()
{
    return new MeshNodeGeneratorClass<GeosphereNodeGenerator> ("GeosphereGeometry", "Generates a geosphere mesh.", 1);
}

} // namespace vimor
