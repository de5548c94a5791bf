// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/**
    A burst of particles on demand: firing emitNow adds count particles to the next simulation
    step of the particle system that owns the emission parameters holding this emitter.

    @code
    parameters.manualEmit.count.setValue (500, true);
    parameters.manualEmit.emitNow.trig();
    @endcode
*/
class ParticlesManualEmitter : public qel::Object
{
    /** Declares count and emitNow. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParticlesManualEmitter, qel::Object);
    /** 1000 particles, never fired. */
    ParticlesManualEmitter();

    /** The number of particles of one burst. */
    qel::PositiveInteger count { 1000 };
    /** Fires a burst. */
    qel::Trigger emitNow;
};

} // namespace vimor
