// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Transaction/TransactionBuilderImplementation.h"

namespace qel
{
namespace
{
// Scoped guards that open a level on an object space when constructed and close it when destroyed,
// passing the calls made in between to the level's builder. The space makes the builder and takes
// it back through leaveTransaction, so a guard holds a plain pointer and does not delete it. A
// null builder means that no level is open: forwardTo then drops the call, while includesObject
// answers true.
template <class Call>
void forwardTo (TransactionBuilderImplementation* builder, Call&& call)
{
    if (builder != nullptr)
        call (*builder);
}
} // namespace

TransactionBuilder::TransactionBuilder (const juce::String& name, Object& object, bool deep)
{
    // Opened before the early return below, because the destructor ends the section whether or not
    // a level exists.
    getExecutionContext()->beginSection ("Transaction " + name);
    auto* substitute = object.resolveSubstitute();
    space = substitute->getSpace();
    if (space == nullptr)
        return;
    builder = space->enterTransaction (name, *substitute);
    // Must follow enterTransaction: forwardTo drops the snapshot while builder is still null.
    addObject (*substitute, deep);
}

TransactionBuilder::~TransactionBuilder()
{
    // A builder is only ever obtained from space, so a non-null builder implies a non-null space.
    // The level closes while the section is still open, the reverse of the order of opening.
    if (builder != nullptr)
        space->leaveTransaction (builder);
    getExecutionContext()->endSection();
}

void TransactionBuilder::addObject (Object& object, bool deep)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.addObject (object, deep); });
}

void TransactionBuilder::recordUpdate (Object& object)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.recordUpdate (object); });
}

void TransactionBuilder::recordAssignment (Object& object, Object& previousValue)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.recordAssignment (object, previousValue); });
}

void TransactionBuilder::commitPending()
{
    forwardTo (builder, [] (TransactionBuilderImplementation& b) { b.commitPending(); });
}

bool TransactionBuilder::includesObject (Object& object)
{
    return builder == nullptr || builder->includesObject (object);
}

//==============================================================================
VolatileTransactionBuilder::VolatileTransactionBuilder (Object& object)
    : space (object.resolveSubstitute()->getSpace())
{
    // Unlike TransactionBuilder, this guard takes no first snapshot and opens no section.
    if (space != nullptr)
        builder = space->enterVolatileTransaction();
}

VolatileTransactionBuilder::VolatileTransactionBuilder (ObjectSpace& objectSpace)
    : space (&objectSpace), builder (objectSpace.enterVolatileTransaction())
{
}

VolatileTransactionBuilder::~VolatileTransactionBuilder()
{
    if (builder != nullptr)
        space->leaveTransaction (builder);
}

void VolatileTransactionBuilder::addObject (Object& object, bool deep)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.addObject (object, deep); });
}

void VolatileTransactionBuilder::recordUpdate (Object& object)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.recordUpdate (object); });
}

void VolatileTransactionBuilder::recordAssignment (Object& object, Object& previousValue)
{
    forwardTo (builder, [&] (TransactionBuilderImplementation& b) { b.recordAssignment (object, previousValue); });
}

void VolatileTransactionBuilder::commitPending()
{
    forwardTo (builder, [] (TransactionBuilderImplementation& b) { b.commitPending(); });
}

bool VolatileTransactionBuilder::includesObject (Object& object)
{
    return builder == nullptr || builder->includesObject (object);
}

} // namespace qel
