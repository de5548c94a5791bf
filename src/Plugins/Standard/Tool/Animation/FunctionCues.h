// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"
#include "Plugins/Standard/Tool/Animation/CueWithLinkTargets.h"

#include <typeinfo>

namespace vimor
{
class Function;
class ParametricScalarFunction;

/**
    Evaluates a function of time at its transport position and sends the value to its link
    targets: fades, ramps and keyframe curves of a timeline. The generated classes FunctionCue(X)
    declare function, a Function({input=Seconds,output=X}). The transport's length follows the
    function's once per update; when it changes, the position keeps its fraction of the length
    (or stays at the end).

    @code
    auto* cue = qel::findClassByName ("FunctionCue(Percentage)")->createObject (nullptr);
    static_cast<FunctionCue*> (cue)->function.set (fadeFunction, true);
    static_cast<FunctionCue*> (cue)->targets.append (opacityTarget, true);
    @endcode

    A ready cue shows f(0) and a finalized one f(length − 1e-9), never the value past the end.
*/
class FunctionCue : public DefaultCanvasProvider<CueWithLinkTargets>
{
    /** A new transport is 1 s long. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionCue, CueWithLinkTargets);
    /** friendlyName "Function Cue" (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares function (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** 1 s long, no function. */
    FunctionCue();
    /** Releases the function and the current value. */
    ~FunctionCue() override;

    /** The function, or null. The function resolved last, of the class it had, is read inline
        (asked several times a frame). */
    Function* getFunction() const
    {
        if (auto* object = function.get(); object != nullptr && object == resolvedObject && resolvedClass != nullptr && object->getStoredClass() == resolvedClass)
            return resolvedFunction;
        resolveFunction();
        return resolvedFunction;
    }
    /** The length the function gives: its period for a parametric function, else the upper end
        of its definition bounds; 0 without function or bounds. */
    double computeFunctionLength() const;

    /** On the rendering thread, a new transport length rescales the position. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** The link targets', then function with a parametric function's minimum, maximum and
        repetitions, then the play parameters' looping. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The cue's update; then the transport length follows the function (volatile). */
    void postUpdate (FrameInformation& frame) override;
    /** The link targets' check; then "Missing function in cue", or the warning "function cue as no
        length" for a length of 0. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** "Loop", "Fade In", "Fade Out", the function's name or "Animation"; a space; the target part. */
    juce::String getDefaultLabel() const override;
    /** Remembers the transport length for the rescaling. */
    bool preload() override;
    /** The function, when a ParameterLinkTarget drives target. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** f(min (position, length − 1e-9)) to the link targets; nothing without function or targets or
        when the evaluation fails. The state does not matter. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
    /** The output class of the function; the class "Object" without function. */
    qel::Class* getValueClass() final;
    /** For the function and what lies in it, the canvas of the variable the first active
        ParameterLinkTarget drives; otherwise the canvas above the cue. */
    Canvas* getCanvasOf (qel::Object* child) override;

    /** The function of time. */
    qel::ObjectOwnedPointer function;

private:
    qel::Object* currentValue = nullptr;
    double previousLength = 0.0;
    bool rescaling = false;
    void rescaleToLength();

    // The function as last resolved: the class tests run again only when function changes.
    mutable const qel::Object* resolvedObject = nullptr;
    mutable const qel::Class* resolvedClass = nullptr;
    mutable Function* resolvedFunction = nullptr;
    mutable ParametricScalarFunction* resolvedParametric = nullptr;
    void resolveFunction() const;
    /** The value class for function f: its output class; the class "Object" without one. */
    static qel::Class* valueClassOf (Function* f);

    // The parametric function's period object as last cast, keyed by its address and C++ type:
    // the length is read every frame, the casts run again only when the period object changes.
    mutable const qel::Object* castPeriod = nullptr;
    mutable const std::type_info* castPeriodType = nullptr;
    mutable const qel::Real* periodReal = nullptr;
    mutable const qel::Number* periodNumber = nullptr;
    double readPeriod (const qel::Object* period) const;
};

/**
    Sends a value growing linearly with time, without end: initialValue at 0, referenceValue at
    referenceTime and on at the same slope, bounded by the value class. The generated classes
    InfiniteRampCue(X) declare initialValue, referenceTime and referenceValue. A value class
    without a number interface sends initialValue unchanged.
*/
class InfiniteRampCue : public CueWithLinkTargets
{
    /** A new transport is endless. */
    VIMOR_OBJECT_DECLARING_VARIABLES (InfiniteRampCue, CueWithLinkTargets);
    /** friendlyName "Infinite Ramp Cue" (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares initialValue, referenceTime and referenceValue (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** Endless, no values until the class is set. */
    InfiniteRampCue();
    /** Releases the values. */
    ~InfiniteRampCue() override;

    /** The value at 0 s, or null. */
    qel::Object* getInitialValue() const noexcept { return initialValue; }
    /** The value at referenceTime, or null. */
    qel::Object* getReferenceValue() const noexcept { return referenceValue; }

    /** Creates the missing values of the class bound to "value", then applies the class. */
    void setClass (qel::Class* cls) override;
    /** "Ramp " and the target part. */
    juce::String getDefaultLabel() const override;
    /** None. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;
    /** The value at position to the link targets. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;
    /** The class of initialValue; null without one. */
    qel::Class* getValueClass() override;

    /** When the ramp passes referenceValue. */
    qel::Seconds referenceTime { 1.0 };

private:
    qel::Object* initialValue = nullptr;
    qel::Object* referenceValue = nullptr;
    qel::Object* currentValue = nullptr;
};

} // namespace vimor
