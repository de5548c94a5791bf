// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/Container.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
void Container::copyTo (Object& destination) const
{
    if (&destination == this)
        return;
    propagateClassTo (destination);
    if (equals (destination))
        return;
    auto state = exportToState (*this, ObjectExporter::includeReadOnly);
    state->setClassExpression (nullptr);
    ExecutionContext* context = getExecutionContext();
    ExecutionContext fallback;
    loadObjectFromState (destination, context != nullptr ? *context : fallback, state, importEveryState);
}

juce::String Container::toString() const
{
    return getClassName();
}

void Container::initializeElement (Object* element)
{
    if (element == nullptr)
        return;
    if (element->isInitialized())
        element->setParent (this);
    else
        element->initialize (getSpace(), nullptr, this);
}

void Container::deinitializeElement (Object* element)
{
    if (isHeldOnlyBy (element, this))
        element->deinitialize();
}

} // namespace qel
