// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/SlaveRealLink.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
void SlaveRealLink::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&SlaveRealLink::value, "Real", "value");
    c.variable (&SlaveRealLink::modifiers, "OwnedVector(LinkModifier)", "modifiers", { { "displayInElementTree", "True" } });
    c.variable (&SlaveRealLink::targets, "OwnedVector(LinkTarget)", "targets", { { "displayInElementTree", "True" } });
}

SlaveRealLink::SlaveRealLink()
{
    qel::parentDeclaredMembers (*this);
}

SlaveRealLink::~SlaveRealLink()
{
    targets.clear (false);
    modifiers.clear (false);
}

void SlaveRealLink::setSlaveValue (double x)
{
    // The value sent is a temporary of our own, so that targets never see the shown value change
    // under them.
    sent.setValue (x, false);
    sendToTargets (sent, modifiers, resolvedModifiers, targets);
    if (value.getValue() != x)
    {
        const qel::VolatileTransactionBuilder transaction (*this);
        value.setValue (x, true);
    }
}

bool SlaveRealLink::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    // A refused input has its message in result already.
    auto* outputClass = computeChainOutputClass (modifiers, qel::classOf<qel::Real>(), result);
    if (outputClass == nullptr)
        return false;
    return checkTargets (targets, result, outputClass);
}

} // namespace vimor
