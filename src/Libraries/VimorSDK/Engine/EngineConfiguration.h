// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"

namespace vimor
{
/** The engine's general settings: whether frames are profiled. */
class EngineGeneralConfiguration : public qel::Object
{
    QEL_OBJECT (EngineGeneralConfiguration, qel::Object)

public:
    /** Declares profile. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Profiling off. */
    EngineGeneralConfiguration();

    /** Whether the engine profiles frames: elements then time their updates and renders. */
    qel::Boolean profile;
};

/** The engine's settings, loaded from and saved to the configuration named "Engine". */
class EngineConfiguration : public qel::Object
{
    QEL_OBJECT (EngineConfiguration, qel::Object)

public:
    /** Declares general. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The construction values of every part. */
    EngineConfiguration();

    /** The general settings. */
    EngineGeneralConfiguration general;
};

} // namespace vimor
