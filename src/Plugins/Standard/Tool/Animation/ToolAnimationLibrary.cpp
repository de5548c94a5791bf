// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/ToolAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Plugins/Standard/Tool/Animation/CompoundCues.h"
#include "Plugins/Standard/Tool/Animation/FunctionCues.h"
#include "Plugins/Standard/Tool/Animation/InstantaneousCues.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFileClasses.h"

namespace vimor
{
namespace
{
// Registers the cue classes of the Animation library under string names, so that each can be
// declared with its base, options and attributes. The constructor runs once from top to bottom and
// hands the library itself to every declaration. Plain classes go through declareClass, while
// AtomicCue, FunctionCue and InfiniteRampCue also get a generator for variants that carry a type
// argument. This template supplies the factory function for the last two, returning a new object
// through the common qel::Object pointer.
template <class T>
qel::Object* createCue()
{
    return new T();
}
} // namespace

// Bases are given as strings, so the compiler checks neither their spelling nor their order. Each
// base declared in this constructor comes before the classes that name it, for example
// InstantaneousCue, then AtomicCue, then BooleanCue, then EnableCue; keep that when adding or
// moving a line.
ToolAnimationLibrary::ToolAnimationLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<WaitingCue> (*this, "WaitingCue", "Cue");
    qel::declareEnumeration<CueLoopMode> (*this, "CueLoopMode");
    qel::declareClass<RepeatCueTransportLookAhead> (*this, "RepeatCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<RepeatCue> (*this, "RepeatCue", "Cue");
    qel::declareClass<ReferenceCue> (*this, "ReferenceCue", "Cue", { .attributes = { { "creatableInteractively", "False" }, { "cueWithCustomTimeBase", "True" } } });
    qel::declareClass<InstantaneousCue> (*this, "InstantaneousCue", "Cue", abstract);
    qel::declareClass<ActionCue> (*this, "ActionCue", "InstantaneousCue", { .attributes = { { "secret", "True" } } });
    qel::declareClass<AtomicCue> (*this, "AtomicCue", "InstantaneousCue", abstract);
    // The first null stands where the generators below pass createCue: AtomicCue gives no factory,
    // and concrete classes such as TriggerCue derive from its variants instead. The generator
    // precedes the first use of a name like "AtomicCue(Trigger)".
    qel::Library::declareClassGenerator (*this, "AtomicCue", new FunctionClassGenerator ({ "value" }, "AtomicCue", nullptr, nullptr, &AtomicCue::declareGeneratedVariables));
    qel::declareClass<TriggerCue> (*this, "TriggerCue", "AtomicCue(Trigger)");
    qel::declareClass<BooleanCue> (*this, "BooleanCue", "AtomicCue(Boolean)", abstract);
    qel::declareClass<EnableCue> (*this, "EnableCue", "BooleanCue");
    qel::declareClass<DisableCue> (*this, "DisableCue", "BooleanCue");
    qel::declareClass<ActivationCue> (*this, "ActivationCue", "AtomicCue(ActivationState)", abstract);
    qel::declareClass<ActivateCue> (*this, "ActivateCue", "ActivationCue");
    qel::declareClass<DeactivateCue> (*this, "DeactivateCue", "ActivationCue");
    qel::declareClass<CueWithLinkTargets> (*this, "CueWithLinkTargets", "Cue", abstract);
    // Declared abstract under its plain name although the C++ type can be constructed, as
    // createCue<FunctionCue> in the generator shows. InfiniteRampCue follows the same pattern.
    qel::declareClass<FunctionCue> (*this, "FunctionCue", "CueWithLinkTargets", { .isAbstract = true, .attributes = { { "creatableInteractively", "False" } } });
    qel::Library::declareClassGenerator (*this, "FunctionCue", new FunctionClassGenerator ({ "value" }, "FunctionCue", &createCue<FunctionCue>, &FunctionCue::declareGeneratedAttributes, &FunctionCue::declareGeneratedVariables));
    qel::declareClass<InfiniteRampCue> (*this, "InfiniteRampCue", "CueWithLinkTargets", { .isAbstract = true, .attributes = { { "creatableInteractively", "False" } } });
    qel::Library::declareClassGenerator (*this, "InfiniteRampCue", new FunctionClassGenerator ({ "value" }, "InfiniteRampCue", &createCue<InfiniteRampCue>, &InfiniteRampCue::declareGeneratedAttributes, &InfiniteRampCue::declareGeneratedVariables));
    qel::declareClass<SimultaneousCue> (*this, "SimultaneousCue", "CompositeCue");
    qel::declareClass<SequenceCueTransportLookAhead> (*this, "SequenceCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<SequenceCue> (*this, "SequenceCue", "CompositeCue");
    declareMidiFileClasses (*this);
}

juce::String ToolAnimationLibrary::getName() const
{
    return "Animation";
}

} // namespace vimor
