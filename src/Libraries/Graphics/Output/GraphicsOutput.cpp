// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Output/GraphicsOutput.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace graphics
{
// Keeps the one flag that tells whether an output is open and routes opening, closing and drawing
// through it. The derived class does the platform work in open, close and update; the functions
// here decide when each is called.
void GraphicsOutput::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsOutput::callback, "OwnedPointer(GraphicsOutputCallback)", "callback");
}

GraphicsOutput::GraphicsOutput (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
}

bool GraphicsOutput::ensureOpen (qel::ExecutionContext* context)
{
    if (! opened)
        opened = open (context != nullptr ? *context : *qel::getExecutionContext());
    return opened;
}

void GraphicsOutput::ensureClosed (qel::ExecutionContext* context)
{
    if (! opened)
        return;
    close (context != nullptr ? *context : *qel::getExecutionContext());
    opened = false;
}

void GraphicsOutput::render (GraphicsContext& context)
{
    if (! opened)
    {
        // A failed opening is tried again on the next frame, so reporting it to the thread's
        // context would repeat the message every frame.
        qel::ExecutionContext silent;
        opened = open (silent);
    }
    update (context);
}

void GraphicsOutput::deinitializeVariables()
{
    // This must come first: close is virtual and may still need the variables, callback included.
    ensureClosed (nullptr);
    Object::deinitializeVariables();
}

} // namespace graphics
