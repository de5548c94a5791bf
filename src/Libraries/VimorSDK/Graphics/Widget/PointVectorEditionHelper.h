// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

namespace vimor
{
class Element;

/** The schema of an element helper that owns a list of child widgets editing a vector of points;
    its behaviour belongs to the editing front end. */
class PointVectorEditionHelper : public Helper<Element>
{
    QEL_OBJECT (PointVectorEditionHelper, Helper<Element>)

public:
    /** Declares helpers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty list. */
    PointVectorEditionHelper();
    /** Destructor. */
    ~PointVectorEditionHelper() override;

    /** The child widgets the helper owns. */
    qel::OwnedVector<GraphicsWidget> helpers;
};

/** The schema of the point-vector edition helper of trajectories. */
class TrajectoryEditionHelper : public PointVectorEditionHelper
{
    QEL_OBJECT (TrajectoryEditionHelper, PointVectorEditionHelper)
};

} // namespace vimor
