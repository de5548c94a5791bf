// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Library/_3dLayersModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/_3dLayersModifierDistortLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/_3dLayersModifierOperatorLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/_3dLayersModifierUtilityLibrary.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Builds the modifier branch of the class tree: child libraries first, then the three referential
// classes, then the template that shares its name with the last of them. Base classes are given as
// text names rather than as C++ types, so a misspelt name is not caught by the compiler. The
// accessor and the factory below are the plain functions through which other code reaches the
// template and creates the library.
_3dLayersModifierLibrary::_3dLayersModifierLibrary()
{
    // Each row pairs a child's name with the function that creates it; the row order is the
    // creation order.
    static constexpr ChildLibrary children[] = { { "Attribute", &create<_3dLayersModifierAttributeLibrary> },
                                                 { "Distort", &create<_3dLayersModifierDistortLibrary> },
                                                 { "Operator", &create<_3dLayersModifierOperatorLibrary> },
                                                 { "Utility", &create<_3dLayersModifierUtilityLibrary> } };
    addChildLibraries (children);

    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ReferentialModifier> (*this, "ReferentialModifier", "Object", with3dLayersShaderSource ("Modifier/ReferentialModifier.kglsl", { .isAbstract = true }));
    qel::declareClass<ReferentialVertexModifier> (*this, "ReferentialVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/ReferentialVertexModifier.kglsl"));
    qel::declareClass<ReferentialNodeModifier> (*this, "ReferentialNodeModifier", "VertexNodeModifier", abstract);
    qel::Library::declareClassGenerator (*this, "ReferentialNodeModifier", new ReferentialNodeModifierClassGenerator());
}

juce::String _3dLayersModifierLibrary::getName() const
{
    return "Modifier";
}

ReferentialNodeModifierClassGenerator* getReferentialNodeModifierClassGenerator() noexcept
{
    // Read afresh on each call, so a caller should not keep the pointer beyond the library's life.
    return ReferentialNodeModifierClassGenerator::current;
}

qel::Library* create3dLayersModifierLibrary()
{
    // Plain new would throw when storage runs out; this form yields null, which the caller has to
    // test.
    return new (std::nothrow) _3dLayersModifierLibrary();
}

} // namespace vimor
