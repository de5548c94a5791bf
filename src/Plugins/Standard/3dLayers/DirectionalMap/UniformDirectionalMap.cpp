// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Defines a map of one colour and a generator that exposes the map's variables as if they were its
// own. The generator's class shares the map's signatures, and a custom meta-class redirects each
// access past the inherited variables to the map object itself. Both sides skip the map's first
// variable, so the start index in the declaration and the offset in getVariable must change
// together.
void UniformDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UniformDirectionalMap::color, "ColorWithAlpha", "color", { { "default", "{alpha=1.0}" } });
}

UniformDirectionalMap::UniformDirectionalMap() : DirectionalMap (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// The generator has no fields behind these variables, so the pass that records members has nothing
// to collect and returns early.
void UniformDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    // Shared signatures: the map's variables from the second on (all but rotationMatrix).
    if (c.recordsMembersOnly())
        return;
    // The signatures can only be shared once the map's class has built them, so it is initialised
    // here if nothing has done so yet.
    if (auto* map = qel::findClassByName ("UniformDirectionalMap"); map != nullptr && ! map->isClassInitialized())
        map->initialize();
    c.getClass().declareVariablesOf ("UniformDirectionalMap", 1, -1);
}

namespace uniformDirectionalMap
{
/** The generator's meta-class: a variable past the generator's own is its map's, one further on. */
class GeneratorClass : public qel::TypedClass<UniformDirectionalMapGenerator>
{
public:
    GeneratorClass() : TypedClass ("ShaderDirectionalMapGenerator(UniformDirectionalMap)", {}) {}

    // Translates a variable index of the generator into one of its map. With orientation as the
    // only inherited variable, first is 1: index 0 goes to the base, and index 1 becomes 1 - 1 + 1
    // = 1, the map's color, since rotationMatrix sits at 0.
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int first = getFirstOwnVariable();
        if (index < first)
            return getVariableFromBase (object, index);
        auto* generator = dynamic_cast<UniformDirectionalMapGenerator*> (object);
        auto* map = generator != nullptr ? generator->getDirectionalMap() : nullptr;
        const int mapIndex = index - first + 1;
        // Without a map, or with an index past the map's last signature, the answer is null
        // instead of a read out of range.
        if (map == nullptr || map->getClass() == nullptr || mapIndex >= map->getClass()->getNumVariableSignatures())
            return nullptr;
        return map->getVariable (mapIndex);
    }
};
} // namespace uniformDirectionalMap

qel::Class* declareUniformDirectionalMapGenerator (qel::Library& library)
{
    auto* cls = new uniformDirectionalMap::GeneratorClass();
    // Set by hand because this meta-class is built here and not by the declareClass template;
    // qel::classOf relies on it.
    UniformDirectionalMapGenerator::staticMetaClass = cls;
    qel::Library::declareClass (library, "UniformDirectionalMapGenerator", cls);
    return cls;
}

} // namespace vimor
