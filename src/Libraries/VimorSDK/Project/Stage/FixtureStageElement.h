// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

namespace vimor
{
/** A lighting fixture placed on the stage, of a fixture type owned elsewhere; its pixels are
    driven from content by the set-up plugin. */
class FixtureStageElement : public StageElement
{
    QEL_OBJECT (FixtureStageElement, StageElement)

public:
    /** Declares mainValue "type". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares type. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No type. */
    FixtureStageElement();

    /** The visitor's visitFixtureStageElement. */
    void accept (ElementVisitor& visitor) override;

    /** The fixture's model. */
    qel::WeakPointer<FixtureType> type;
};

} // namespace vimor
