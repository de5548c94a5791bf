// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Library/_3dLayersModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/_3dLayersGeneratorLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/_3dLayersModifierDistortLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/_3dLayersModifierOperatorLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/_3dLayersModifierUtilityLibrary.h"

#include <new>

namespace vimor
{
namespace
{
ReferentialNodeModifierClassGenerator* referentialNodeModifierClassGenerator = nullptr;

/** The component of that name; an empty library of the name while the component does not exist. */
qel::Library* createChildLibrary (const char* childName)
{
    const juce::String name (childName);
    if (name == "Attribute")
        return new (std::nothrow) _3dLayersModifierAttributeLibrary();
    if (name == "Distort")
        return new (std::nothrow) _3dLayersModifierDistortLibrary();
    if (name == "Operator")
        return new (std::nothrow) _3dLayersModifierOperatorLibrary();
    if (name == "Utility")
        return new (std::nothrow) _3dLayersModifierUtilityLibrary();
    return createPending3dLayersLibrary (childName);
}
} // namespace

_3dLayersModifierLibrary::_3dLayersModifierLibrary()
{
    for (const char* name : childLibraryNames)
        if (auto* child = createChildLibrary (name))
            addChildLibrary (child);

    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ReferentialModifier> (*this, "ReferentialModifier", "Object", abstract);
    qel::declareClass<ReferentialVertexModifier> (*this, "ReferentialVertexModifier", "VertexModifier");
    qel::declareClass<ReferentialNodeModifier> (*this, "ReferentialNodeModifier", "VertexNodeModifier", abstract);
    referentialNodeModifierClassGenerator = new ReferentialNodeModifierClassGenerator();
    qel::Library::declareClassGenerator (*this, "ReferentialNodeModifier", referentialNodeModifierClassGenerator);
}

_3dLayersModifierLibrary::~_3dLayersModifierLibrary()
{
    removeClassGenerator ("ReferentialNodeModifier");
    referentialNodeModifierClassGenerator = nullptr;
    for (auto i = std::size (classNames); i-- > 0;)
        if (auto* cls = qel::findClassByName (classNames[i]); cls != nullptr && cls->getLibrary() == this)
            removeClass (cls);
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (juce::String (childLibraryNames[i]));
}

juce::String _3dLayersModifierLibrary::getName() const
{
    return "Modifier";
}

ReferentialNodeModifierClassGenerator* getReferentialNodeModifierClassGenerator() noexcept
{
    return referentialNodeModifierClassGenerator;
}

qel::Library* create3dLayersModifierLibrary()
{
    return new (std::nothrow) _3dLayersModifierLibrary();
}

} // namespace vimor
