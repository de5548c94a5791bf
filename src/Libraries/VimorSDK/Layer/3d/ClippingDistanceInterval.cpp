// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"

#include <algorithm>

namespace vimor
{
// Derives a frustum's near and far distances from one focus distance, and locks them against
// editing while they are derived. The flag automatic gates both, so distances set by hand are not
// overwritten here.
void ClippingDistanceInterval::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ClippingDistanceInterval::automatic, "Boolean", "automatic", { { "default", "True" } });
}

ClippingDistanceInterval::ClippingDistanceInterval()
{
    qel::parentDeclaredMembers (*this);
}

void ClippingDistanceInterval::adaptToDistance (double d)
{
    auto* frustum = dynamic_cast<Frustum*> (getParent());
    if (! automatic.getValue() || frustum == nullptr || ! frustum->isPerspective())
        return;
    // The clamps keep near below far even for extreme input: d = 0 gives 1e-6 and 0.01, and d =
    // 1e9 gives 1e6 and 1e8.
    setBeginEnd (std::clamp (d / 100.0, 1e-6, 1e6), std::clamp (d * 100.0, 0.01, 1e8));
}

bool ClippingDistanceInterval::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &automatic)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&automatic));
        if (automatic.getValue())
            return false;
    }
    return Interval::isVariableEditable (variable, declarator);
}

} // namespace vimor
