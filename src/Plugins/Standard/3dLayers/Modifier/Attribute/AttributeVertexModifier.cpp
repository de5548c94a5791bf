// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Gives derived vertex modifiers a shared blendingMode that defaults to "multiply". The protected
// constructor passes the concrete class on and parents the member, so derived constructors need
// not.
void AttributeVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AttributeVertexModifier::blendingMode, "MaskBlendingMode", "blendingMode", { { "default", "\"multiply\"" } });
}

AttributeVertexModifier::AttributeVertexModifier (qel::Class* cls) : VertexModifier (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
