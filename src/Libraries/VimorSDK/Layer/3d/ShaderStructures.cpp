// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

#include <utility>

namespace vimor
{
// Ties element classes to their shader code and supplies directional maps as shader objects. Two
// classes only declare a shader source, while a map generator stands in for the object that
// getDirectionalMap returns. ShaderDirectionalMapGenerator creates that object on demand from its
// class attribute and holds one reference to it until destruction.
void ParticleAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "ParticleAttributes.kglsl");
}

void PositionSampler::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "PositionSampler.kglsl");
}

void DirectionalMapGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("defaultKglslImpl", "'UniformDirectionalMapGenerator");
}

void DirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalMapGenerator::orientation, "EulerAngles", "orientation");
}

DirectionalMapGenerator::DirectionalMapGenerator()
{
    orientation.setParentRecursively (this);
}

qel::Class* DirectionalMapGenerator::getDefaultShaderClass() const
{
    return qel::findClassByName ("UniformDirectionalMap");
}

void DirectionalMapGenerator::accept (ElementVisitor& visitor)
{
    visitor.visitDirectionalMapGenerator (*this);
}

ShaderDirectionalMapGenerator::~ShaderDirectionalMapGenerator()
{
    // The member is cleared before the reference is released, so map does not point at a released
    // object while the release runs.
    if (map != nullptr)
        std::exchange (map, nullptr)->releaseReference();
}

qel::Object* ShaderDirectionalMapGenerator::getDirectionalMap()
{
    if (map == nullptr)
    {
        auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
        // A missing class attribute or a failed creation leaves map null, so the next call tries
        // again.
        map = cls != nullptr ? cls->createObject (this) : nullptr;
        // This reference is the one the destructor gives back; the caller gets a plain pointer and
        // no reference of its own.
        if (map != nullptr)
            map->addReference();
    }
    return map;
}

} // namespace vimor
