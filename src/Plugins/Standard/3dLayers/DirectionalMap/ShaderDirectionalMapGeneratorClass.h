// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

namespace vimor
{
/**
    The meta-class of a generator G made from "ShaderDirectionalMapGenerator(M)": a variable past
    the generator's own is its map's, one further on (past rotationMatrix). The map is made when
    first needed, whatever G's getDirectionalMap would answer this frame.

    @code
    // in G::declareVariables: c.getClass().declareVariablesOf ("SkyDirectionalMap", 1, -1);
    declareShaderDirectionalMapGenerator<SkyDirectionalMapGenerator> (library, "SkyDirectionalMapGenerator",
                                                                      "ShaderDirectionalMapGenerator(SkyDirectionalMap)");
    @endcode
*/
template <class G>
class ShaderDirectionalMapGeneratorClass : public qel::TypedClass<G>
{
public:
    /** A class whose base is the generated class named by baseExpression. */
    explicit ShaderDirectionalMapGeneratorClass (const juce::String& baseExpression) : qel::TypedClass<G> (baseExpression, {}) {}

    /** The generator's own variables, then its map's from the second on; null past them. */
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = this->getFirstOwnVariable();
        if (index < first)
            return this->getVariableFromBase (object, index);
        auto* generator = dynamic_cast<ShaderDirectionalMapGenerator*> (object);
        auto* map = generator != nullptr ? generator->ShaderDirectionalMapGenerator::getDirectionalMap() : nullptr;
        const int mapIndex = index - first + 1;
        if (map == nullptr || map->getClass() == nullptr || mapIndex >= map->getClass()->getNumVariableSignatures())
            return nullptr;
        return map->getVariable (mapIndex);
    }
};

/** Creates G's meta-class on base baseExpression, stores it for qel::classOf and declares it in
    library under name. */
template <class G>
qel::Class* declareShaderDirectionalMapGenerator (qel::Library& library, const juce::String& name, const juce::String& baseExpression)
{
    auto* cls = new ShaderDirectionalMapGeneratorClass<G> (baseExpression);
    G::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

/** Declares, as the generator's variables, those of the map class named mapClass from the second
    on (the signatures are shared); initialises that class first when needed. */
inline void declareMapVariablesOf (qel::DeclarationContext& c, const char* mapClass)
{
    if (c.recordsMembersOnly())
        return;
    if (auto* map = qel::findClassByName (mapClass); map != nullptr && ! map->isClassInitialized())
        map->initialize();
    c.getClass().declareVariablesOf (mapClass, 1, -1);
}

} // namespace vimor
