// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
class ReferentialNodeModifierClassGenerator;

/**
    The 3D plugin's modifier root "Modifier": creates its child components "Attribute", "Distort",
    "Operator" and "Utility" in that order, then registers ReferentialModifier,
    ReferentialVertexModifier and ReferentialNodeModifier (each kept in its class's own global,
    qel::classOf) and the template "ReferentialNodeModifier". The library base removes the
    children, the classes, then the template, each last first.
*/
class _3dLayersModifierLibrary : public qel::Library
{
public:
    /** Creates the children, then registers the classes and the template. */
    _3dLayersModifierLibrary();
    /** "Modifier". */
    juce::String getName() const override;
};

/** The template "ReferentialNodeModifier" while the modifier root is registered, else null. */
ReferentialNodeModifierClassGenerator* getReferentialNodeModifierClassGenerator() noexcept;

/** A new modifier root library; null when it cannot be allocated. */
qel::Library* create3dLayersModifierLibrary();

} // namespace vimor
