// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Preset/PresetClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Preset/ObjectPresets.h"
#include "Libraries/Framework/Preset/PresetSelector.h"

namespace qel
{
// Registers the preset classes with the given library, each after the class it names as base, so
// that DefaultPreset follows Preset and MirrorablePresetSelector follows PresetSelector;
// DefaultPreset is the only one not marked abstract.
void declarePresetClasses (Library& library)
{
    declareClass<Preset> (library, "Preset", "Object", { .isAbstract = true });
    declareClass<DefaultPreset> (library, "DefaultPreset", "Preset");
    declareClass<ObjectPresets> (library, "ObjectPresets", "Object", { .isAbstract = true });
    declareClass<PresetSelector> (library, "PresetSelector", "Object", { .isAbstract = true });
    declareClass<MirrorablePresetSelector> (library, "MirrorablePresetSelector", "PresetSelector", { .isAbstract = true });
}

} // namespace qel
