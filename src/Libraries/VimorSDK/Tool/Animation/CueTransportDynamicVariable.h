// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"

namespace vimor
{
/**
    A dynamic variable whose value is a standalone-playable transport mirroring the cue transport
    it is bound to: the bound transport's state, position, length and frame rate are copied into
    the value, and the value's state and position synchronise the bound transport.

    Its class is CueTransportDynamicVariable, based on DynamicVariable(StandalonePlayableCueTransport).
*/
class CueTransportDynamicVariable : public qel::DynamicVariable
{
    QEL_OBJECT (CueTransportDynamicVariable, qel::DynamicVariable)

public:
    /** Unbound; the value comes with the class. */
    CueTransportDynamicVariable();

    /** A new standalone-playable transport holding a copy of object. */
    qel::Object* cloneValue (const qel::Object& object) const override;
    /** Synchronises the bound transport to the value's state and position. */
    void updateValue() override;
    /** A change of the bound transport's state, position, length or frame rate is copied into
        the value. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** The predictor given to the bound transport while the value has none. */
    SimpleCueTransportLookAhead defaultLookAhead;

private:
    bool busy = false;
};

} // namespace vimor
