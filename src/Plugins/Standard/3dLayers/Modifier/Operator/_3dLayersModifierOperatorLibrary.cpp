// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/_3dLayersModifierOperatorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

namespace vimor
{
_3dLayersModifierOperatorLibrary::_3dLayersModifierOperatorLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };

    // The operator contract.
    declare (qel::declareEnumeration<GeometryOperatorMode> (*this, "GeometryOperatorMode"));
    declare (qel::declareClass<OperatorGeometry> (*this, "OperatorGeometry", "DecoratorGeometry", abstract));
    declare (qel::declareClass<OperatorNodeModifier> (*this, "OperatorNodeModifier", "NodeModifier", abstract));
}

_3dLayersModifierOperatorLibrary::~_3dLayersModifierOperatorLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierOperatorLibrary::getName() const
{
    return "Operator";
}

} // namespace vimor
