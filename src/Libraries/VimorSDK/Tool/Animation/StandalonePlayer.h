// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/Animation/CuePlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"

namespace vimor
{
/**
    The player of a transport that plays by itself (a StandalonePlayableCueTransport): once per
    frame it advances its target transport by the frame's duration according to its play
    parameters, and it applies the launch mode of those parameters when it is activated.

    @code
    transport.ensurePlayer();                          // the player now drives transport
    transport.getPlayer()->parameters.looping.setValue (true, true);
    transport.play.trig();
    element.update (frame);                            // the player advances the transport
    @endcode

    The owning transport sets targetTransport; the player holds it only weakly.
*/
class StandalonePlayer : public Element, public qel::TimeBaseProvider
{
    QEL_OBJECT (StandalonePlayer, Element)

public:
    /** Declares requiresAncestorOfClass "OwnedPointer(StandalonePlayer)" and mainValue
        "targetTransport". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares parameters. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Without target, with the default play parameters. */
    StandalonePlayer();

    /** The animation colour. */
    static constexpr std::uint32_t displayColour = 0xffff9a7c;

    /** The transport driven, or null. */
    CueTransport* getTargetTransport();

    //==============================================================================
    /** A legacy play setting saved on the player goes to parameters; "shift" is the offset. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "speed" names the speed of parameters. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Follows a new target with the look-ahead; applies the intensity launch on a change of the
        launch mode or of the intensity's side of the threshold while active. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** displayColour. */
    std::uint32_t getDisplayColour() const override;
    /** Advances and synchronises the target, then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** "No target transport" without a target; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Wires the look-ahead to the target and parameters and applies the preload reset; false
        without a target. */
    bool preload() override;
    /** Applies the launch mode to the target; false without a target. */
    bool activate() override;
    /** Applies the deactivation reset to the target. */
    void deactivate() override;
    /** The value of the target's timeBase; null without a target. */
    qel::Rational* getTimeBase (qel::Object* object) override;

    /** How the target is played. */
    CuePlayParameters parameters;
    /** The transport driven (not saved). */
    qel::ObjectWeakPointer targetTransport;
    /** Predicts the target from parameters. */
    MasterCueTransportLookAhead lookAhead;
};

} // namespace vimor
