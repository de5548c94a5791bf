// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Context/GraphicsContext.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
void GraphicsContext::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsContext::cardProperties, "GraphicsCardProperties", "cardProperties");
}

// The derived class passes its own class up, as the pure virtual operations prevent creating this
// one alone.
GraphicsContext::GraphicsContext (qel::Class* cls) : Object (cls)
{
    // cardProperties is already constructed here.
    qel::parentDeclaredMembers (*this);
}

} // namespace graphics
