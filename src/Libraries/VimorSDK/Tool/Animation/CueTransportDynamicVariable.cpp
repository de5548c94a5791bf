// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CueTransportDynamicVariable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace vimor
{
namespace
{
/** Sets a flag for the scope. */
class BusyScope
{
public:
    // The flag in the body is the parameter, which refers to the same bool as the member, so the
    // caller's flag is set. The destructor clears it whatever it was before, so a scope may only
    // be opened while the flag is false; both users below return early on busy first.
    explicit BusyScope (bool& flag) noexcept : flag (flag) { flag = true; }
    ~BusyScope() { flag = false; }
    BusyScope (const BusyScope&) = delete;
    BusyScope& operator= (const BusyScope&) = delete;

private:
    bool& flag;
};
} // namespace

CueTransportDynamicVariable::CueTransportDynamicVariable()
{
    defaultLookAhead.setParent (this);
}

qel::Object* CueTransportDynamicVariable::cloneValue (const qel::Object& object) const
{
    // The copy has this class whatever the class of the object passed in, which may be a plain
    // CueTransport.
    auto* copy = new StandalonePlayableCueTransport();
    object.copyTo (*copy);
    return copy;
}

void CueTransportDynamicVariable::updateValue()
{
    auto* bound = dynamic_cast<CueTransport*> (target.get());
    auto* value = dynamic_cast<CueTransport*> (getValue());
    // busy breaks the circle between the two directions: synchronising the bound transport changes
    // its state and position, and objectChanged would otherwise copy them straight back into the
    // value being read.
    if (busy || bound == nullptr || value == nullptr || bound == value)
        return;
    const BusyScope scope (busy);
    // Taken from the nearest Element above this variable, or 0 without one. synchronize uses it to
    // keep the owning cue from advancing the transport again in that frame.
    int frameNumber = 0;
    for (auto* above = getParent(); above != nullptr; above = above->getParent())
        if (auto* element = qel::dynamicCast<Element> (above))
        {
            frameNumber = element->getFrameNumber();
            break;
        }
    auto* predictor = value->getLookAhead();
    if (predictor == nullptr)
    {
        defaultLookAhead.position.setValue (value->getPosition(), true);
        defaultLookAhead.speed.setValue (1.0, true);
        defaultLookAhead.running.setValue (false, true);
        predictor = &defaultLookAhead;
    }
    bound->synchronize (value->getState(), value->getPosition(), predictor, frameNumber);
}

void CueTransportDynamicVariable::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    auto* bound = dynamic_cast<CueTransport*> (viewed);
    auto* value = getValue();
    if (busy || bound == nullptr || viewed != observedTarget.get() || value == nullptr || value == bound || changed == nullptr)
        return;
    // The frame rate is tested by descent because the change may come from an object inside the
    // timeBase option.
    if (changed != &bound->state && changed != &bound->position && changed != &bound->length && ! qel::Object::isDescendantOf (changed, &bound->timeBase, false))
        return;
    const BusyScope scope (busy);
    qel::VolatileTransactionBuilder transaction (*this);
    bound->copyTo (*value);
}

} // namespace vimor
