// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What value types read of the engine an object belongs to. The engine's classes come from a
// library above this one, so they are looked up by name: before that library is loaded there is
// no engine and the answers are the defaults.
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace vimor::engineSettings
{
/** The engine of the object: the root of its space when that space is "engine", else its nearest
    owner of class "Engine", else the root of the "engine" space its scope reaches; null when none
    (always while no class "Engine" is registered). */
qel::Object* findEngine (qel::Object& object);

/** The engine's configuration.general.currentCanvasUnit, 0 (percents) without an engine. */
int getCurrentCanvasUnit (qel::Object& object);

} // namespace vimor::engineSettings
