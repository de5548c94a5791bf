// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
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
inline void forwardToGeometry (ParametricNodeGenerator& generator, qel::Object* child, qel::Object* origin)
{
    if (auto* geometry = generator.getGeometryObject(); geometry != nullptr && child != nullptr && child->getParent() == &generator)
        geometry->childChanged (child, origin);
}

} // namespace vimor
