// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void AttributeVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Attribute/AttributeVertexModifier.kglsl");
}

void AttributeVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AttributeVertexModifier::blendingMode, "MaskBlendingMode", "blendingMode", { { "default", "\"multiply\"" } });
}

AttributeVertexModifier::AttributeVertexModifier (qel::Class* cls) : VertexModifier (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
