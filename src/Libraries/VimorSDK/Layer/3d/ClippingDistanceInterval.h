// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Type/Interval.h"

namespace vimor
{
/**
    The near (begin) and far (end) clipping distances of a frustum, in metres. While automatic,
    a perspective frustum's distances follow the focus distance of its camera.

    @code
    frustum.clippingDistances.adaptToDistance (3.5);   // near 0.035, far 350
    @endcode
*/
class ClippingDistanceInterval : public Interval
{
    QEL_OBJECT (ClippingDistanceInterval, Interval)

public:
    /** Declares automatic. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Automatic; the distances come with the class. */
    ClippingDistanceInterval();

    /** The near distance. */
    double getNear() const noexcept { return getBegin(); }
    /** The far distance. */
    double getFar() const noexcept { return getEnd(); }

    /** While automatic and owned by a perspective frustum: near = clamp (d / 100, 1e-6, 1e6) and
        far = clamp (d · 100, 0.01, 1e8), in one change. */
    void adaptToDistance (double focusDistance);
    /** begin, end and the derived members are editable only while not automatic. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the distances follow the focus distance. */
    qel::Boolean automatic { true };
};

} // namespace vimor
