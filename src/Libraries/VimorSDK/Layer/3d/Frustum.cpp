// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
void Frustum::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Frustum::inheritedAspectRatio, "Real", "inheritedAspectRatio", { { "default", "1.0" } });
    c.variable (&Frustum::customAspectRatio, "Option(Rational)", "customAspectRatio");
}

Frustum::Frustum()
{
    inheritedAspectRatio.setParent (this);
    customAspectRatio.setParent (this);
}

glm::mat4 Frustum::getProjectionMatrix()
{
    return glm::mat4 (1.0f);
}

void Frustum::adaptToCanvas (const Canvas& canvas)
{
    const double ratio = canvas.getAspectRatio();
    if (ratio > 0.0 && ratio != inheritedAspectRatio.getValue())
    {
        qel::VolatileTransactionBuilder guard (*this);
        inheritedAspectRatio.setValue (ratio);
    }
}

double Frustum::getAspectRatio() const
{
    if (customAspectRatio.isEnabled())
        if (auto* ratio = dynamic_cast<const qel::Rational*> (customAspectRatio.getValue()); ratio != nullptr && ratio->getDenominator() != 0)
            return (double) ratio->getNumerator() / (double) ratio->getDenominator();
    return inheritedAspectRatio.getValue();
}

void FieldOfViewPerspectiveFrustum::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FieldOfViewPerspectiveFrustum::fieldOfView, "Real", "fieldOfView", { { "default", "45.0" } });
    c.variable (&FieldOfViewPerspectiveFrustum::near, "Real", "near", { { "default", "0.1" } });
    c.variable (&FieldOfViewPerspectiveFrustum::far, "Real", "far", { { "default", "100.0" } });
}

FieldOfViewPerspectiveFrustum::FieldOfViewPerspectiveFrustum()
{
    fieldOfView.setParent (this);
    near.setParent (this);
    far.setParent (this);
}

glm::mat4 FieldOfViewPerspectiveFrustum::getProjectionMatrix()
{
    const auto aspect = (float) std::max (getAspectRatio(), 1e-6);
    return glm::perspective (glm::radians ((float) fieldOfView.getValue()), aspect, (float) near.getValue(), (float) far.getValue());
}

} // namespace vimor
