// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/PointVectorEditionHelper.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
void PointVectorEditionHelper::declareVariables (qel::DeclarationContext& c)
{
    // The type is given as text and has to agree with the C++ member,
    // qel::OwnedVector<GraphicsWidget>.
    c.variable (&PointVectorEditionHelper::helpers, "OwnedVector(GraphicsWidget)", "helpers");
}

PointVectorEditionHelper::PointVectorEditionHelper()
{
    qel::parentDeclaredMembers (*this);
}

// The default destructor destroys the helpers member, and the list owns its child widgets.
PointVectorEditionHelper::~PointVectorEditionHelper() = default;

} // namespace vimor
