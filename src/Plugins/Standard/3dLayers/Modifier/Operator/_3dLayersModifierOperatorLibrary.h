// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The modifier root's component "Operator": the operator contract (GeometryOperatorMode,
    OperatorGeometry, OperatorNodeModifier) and the modifiers that build geometry from geometry:
    instancing, repeat and symmetry. Each class is kept in its class's own global
    (qel::classOf), cleared when the class goes; destruction removes the classes last first.
*/
class _3dLayersModifierOperatorLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersModifierOperatorLibrary();
    /** "Operator". */
    juce::String getName() const override;
};

} // namespace vimor
