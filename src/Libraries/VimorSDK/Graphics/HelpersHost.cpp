// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

#include "Libraries/VimorSDK/Graphics/HitTestable.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <algorithm>

namespace vimor
{
// Keeps the list of objects that drew helpers, each with the matrices it was drawn under.
// appendHelper records one object and appendHelpers merges a whole list; both get their matrices
// from getFullMatrix and then check the size limit. The list also observes its objects, so that a
// record goes when its object does and its raw pointers do not outlive it.
glm::mat4 HelpersHost::Context::getFullMatrix() const
{
    return insideCamera ? windowMatrix * projectionMatrix * viewMatrix * modelMatrix : windowMatrix;
}

//==============================================================================
HelpersHost::HelpersVector::~HelpersVector()
{
    detachFromAll();
}

void HelpersHost::HelpersVector::add (const HelperRecord& record)
{
    records.push_back (record);
    if (record.object != nullptr)
        attachTo (record.object, false);
}

void HelpersHost::HelpersVector::clear()
{
    records.clear();
    detachFromAll();
}

void HelpersHost::HelpersVector::objectDeinitialized (qel::Object* object)
{
    removeRecordsOf (object);
}

void HelpersHost::HelpersVector::objectDeleted (qel::Object* object)
{
    removeRecordsOf (object);
}

void HelpersHost::HelpersVector::removeRecordsOf (qel::Object* object)
{
    // One object can have several records, so all of them go, while the rest keep their order. The
    // pointer is only compared here, which works even while the object is being deleted.
    records.erase (std::remove_if (records.begin(), records.end(), [object] (const HelperRecord& r) { return r.object == object; }), records.end());
    detachFrom (object);
}

//==============================================================================
void HelpersHost::setCamera (const glm::mat4&, const glm::mat4&, Camera*) {}
void HelpersHost::enterCamera() {}
void HelpersHost::exitCamera() {}
void HelpersHost::pushModelMatrix (const glm::mat4&) {}
void HelpersHost::popModelMatrix() {}
void HelpersHost::pushWindowMatrix (const glm::mat4&) {}
void HelpersHost::popWindowMatrix() {}
void HelpersHost::pushContext (const Context&) {}
void HelpersHost::popContext (const Context&) {}

namespace
{
bool reportIfHelpersFull (const HelpersHost::HelpersVector& helpers)
{
    // The check comes after the append, so the 2000th record already answers true. The answer
    // stays the same when there is no execution context to report to.
    if (helpers.size() < HelpersHost::maxHelpers)
        return false;
    if (auto* context = qel::getExecutionContext())
        context->information ("ConcreteGraphicsRenderer::helper leak");
    return true;
}
} // namespace

bool HelpersHost::appendHelper (HelpersVector& helpers, qel::Object* object, const Context& context)
{
    HelperRecord record;
    record.object = object;
    record.context = context;
    record.hitTestable = dynamic_cast<HitTestable*> (object);
    record.matrix = context.getFullMatrix();
    helpers.add (record);
    return reportIfHelpersFull (helpers);
}

bool HelpersHost::appendHelpers (HelpersVector& helpers, const HelpersVector& source, const Context& context)
{
    const auto full = context.getFullMatrix();
    // The copy is needed because add can reallocate the vector being read.
    const auto copies = source.getRecords(); // source may be helpers itself
    for (auto record : copies)
    {
        // Only the window matrix takes the outer transform. It is the leftmost factor in both
        // forms of getFullMatrix, so the new full matrix is the outer one times the old, inside a
        // camera or not.
        record.context.windowMatrix = full * record.context.windowMatrix;
        record.matrix = record.context.getFullMatrix();
        helpers.add (record);
    }
    return reportIfHelpersFull (helpers);
}

} // namespace vimor
