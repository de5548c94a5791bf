// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the GL tests of particle emitters share: the rendering service an emitter looks for, and
// a replaced millisecond counter that makes every simulation step cost what the case says.
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"

namespace particleEmitterGLTestSupport
{
/** The rendering service as an emitter finds it: its name tells the rendering thread. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)

public:
    RenderingStandIn() : qel::Service ("rendering") {}
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ExecutionContext context;
};

class StandInLibrary : public qel::Library
{
public:
    StandInLibrary() { qel::declareClass<RenderingStandIn> (*this, "ParticleEmitterRenderingStandIn", "Service"); }
    ~StandInLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "ParticleEmitterGLTests"; }
};

inline void ensureStandInLibrary()
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ParticleEmitterGLTests") == nullptr)
        top.addChildLibrary (new StandInLibrary());
}

/** What each step costs on the replaced counter, in milliseconds; each step reads it twice. */
inline double stepCost = 0.0;
inline double clockNow = 0.0;
inline bool clockStarted = false;

inline double steppedClock()
{
    // Reads alternate between the start and the end of a step.
    clockStarted = ! clockStarted;
    if (! clockStarted)
        clockNow += stepCost;
    return clockNow;
}
} // namespace particleEmitterGLTestSupport
