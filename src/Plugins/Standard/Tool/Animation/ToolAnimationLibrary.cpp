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
template <class T>
qel::Object* createCue()
{
    return new T();
}
} // namespace

ToolAnimationLibrary::ToolAnimationLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<WaitingCue> (*this, "WaitingCue", "Cue"));
    declare (qel::declareEnumeration<CueLoopMode> (*this, "CueLoopMode"));
    declare (qel::declareClass<RepeatCueTransportLookAhead> (*this, "RepeatCueTransportLookAhead", "DecoratorCueTransportLookAhead"));
    declare (qel::declareClass<RepeatCue> (*this, "RepeatCue", "Cue"));
    declare (qel::declareClass<ReferenceCue> (*this, "ReferenceCue", "Cue"));
    declare (qel::declareClass<InstantaneousCue> (*this, "InstantaneousCue", "Cue", abstract));
    declare (qel::declareClass<ActionCue> (*this, "ActionCue", "InstantaneousCue"));
    declare (qel::declareClass<AtomicCue> (*this, "AtomicCue", "InstantaneousCue", abstract));
    declareGenerator ("AtomicCue", new FunctionClassGenerator ({ "value" }, "AtomicCue", nullptr, nullptr, &AtomicCue::declareGeneratedVariables));
    declare (qel::declareClass<TriggerCue> (*this, "TriggerCue", "AtomicCue(Trigger)"));
    declare (qel::declareClass<BooleanCue> (*this, "BooleanCue", "AtomicCue(Boolean)", abstract));
    declare (qel::declareClass<EnableCue> (*this, "EnableCue", "BooleanCue"));
    declare (qel::declareClass<DisableCue> (*this, "DisableCue", "BooleanCue"));
    declare (qel::declareClass<ActivationCue> (*this, "ActivationCue", "AtomicCue(ActivationState)", abstract));
    declare (qel::declareClass<ActivateCue> (*this, "ActivateCue", "ActivationCue"));
    declare (qel::declareClass<DeactivateCue> (*this, "DeactivateCue", "ActivationCue"));
    declare (qel::declareClass<CueWithLinkTargets> (*this, "CueWithLinkTargets", "Cue", abstract));
    declare (qel::declareClass<FunctionCue> (*this, "FunctionCue", "CueWithLinkTargets", abstract));
    declareGenerator ("FunctionCue", new FunctionClassGenerator ({ "value" }, "FunctionCue", &createCue<FunctionCue>, &FunctionCue::declareGeneratedAttributes,
                                                                 &FunctionCue::declareGeneratedVariables));
    declare (qel::declareClass<InfiniteRampCue> (*this, "InfiniteRampCue", "CueWithLinkTargets", abstract));
    declareGenerator ("InfiniteRampCue", new FunctionClassGenerator ({ "value" }, "InfiniteRampCue", &createCue<InfiniteRampCue>,
                                                                     &InfiniteRampCue::declareGeneratedAttributes, &InfiniteRampCue::declareGeneratedVariables));
    declare (qel::declareClass<SimultaneousCue> (*this, "SimultaneousCue", "CompositeCue"));
    declare (qel::declareClass<SequenceCueTransportLookAhead> (*this, "SequenceCueTransportLookAhead", "DecoratorCueTransportLookAhead"));
    declare (qel::declareClass<SequenceCue> (*this, "SequenceCue", "CompositeCue"));
    for (auto* cls : declareMidiFileClasses (*this))
        declare (cls);
}

ToolAnimationLibrary::~ToolAnimationLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        if (it->first != nullptr)
            removeClass (it->first);
        else
            removeClassGenerator (it->second);
    }
}

juce::String ToolAnimationLibrary::getName() const
{
    return "Animation";
}

void ToolAnimationLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ cls, {} });
}

void ToolAnimationLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    qel::Library::declareClassGenerator (*this, name, generator);
    registrations.push_back ({ nullptr, name });
}

} // namespace vimor
