// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Library;

/** Declares "Preset" (abstract, base "Object"), "DefaultPreset" (base "Preset"), "ObjectPresets"
    (abstract, base "Object"), "PresetSelector" (abstract, base "Object") and
    "MirrorablePresetSelector" (abstract, base "PresetSelector"), in that order; the framework's
    standard library calls it. */
void declarePresetClasses (Library& library);

} // namespace qel
