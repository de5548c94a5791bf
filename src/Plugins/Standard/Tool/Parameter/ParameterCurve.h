// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"

#include <deque>

namespace vimor
{
class OwnedBufferScalarFunction;

/**
    Records the recent history of a numeric property, its target, as a sampled function: sample
    index to value, oldest first. The generated classes ParameterCurve(T) declare that function as
    their read-only variable "values", of class OwnedBufferScalarFunction({input=PositiveInteger,
    output=T}). The history lives in memory only.

    @code
    curve->target.set (&layer->opacity, true);
    curve->historySize.setValue (100);     // one sample per frame, the last 100 frames
    @endcode
*/
class ParameterCurve : public Tool, public qel::Attachable
{
    /** Declares target, historySize and updateOnlyChanges. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParameterCurve, Tool);
    /** Declares values (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: values. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** No target, a history of 256 samples. */
    ParameterCurve();
    /** Destroys values. */
    ~ParameterCurve() override;

    /** Applies the class, then creates values for the class bound to "value" (Real without). */
    void setClass (qel::Class* cls) override;
    /** Attaches to the target; true. */
    bool activate() override;
    /** A new target is attached; a new historySize trims the history of an active curve. Then
        the tool's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The target changed: flags the change while active. */
    void targetChanged() override;
    /** The tool's post-update, then records a sample and rewrites values. */
    void postUpdate (FrameInformation& frame) override;
    /** "No target" without target; "Target is not a number" for a target that is not a number;
        else the tool's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The target's friendly name + " Curve", or "<detached> Curve". */
    juce::String getDefaultLabel() const override;
    /** target, then the tool's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The recorded function; null for the plain class. */
    OwnedBufferScalarFunction* getValues() const;
    /** The samples kept, oldest first. */
    const std::deque<double>& getHistory() const noexcept { return history; }

    /** The recorded property. */
    using qel::Attachable::target;
    /** The number of samples kept. */
    qel::PositiveInteger historySize { 256 };
    /** Record only in frames in which the target changed. */
    qel::Boolean updateOnlyChanges;

private:
    void trimHistory();
    void writeValues();

    qel::Object* values = nullptr;
    std::deque<double> history;
    bool targetChangedFlag = false;
};

} // namespace vimor
