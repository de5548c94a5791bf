// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace qel
{
class Library;
}

namespace vimor
{
class Function;

/** Lets a transport driven by a position track anticipate the track's curve of the timeline's time. */
class PositionTrackCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (PositionTrackCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    /** No source. */
    PositionTrackCueTransportLookAhead() = default;

    /** The source's speed times the curve's slope over the next millisecond. */
    double getSpeed() override;
    /** The curve at the source's predicted time; 0 when it cannot be evaluated. */
    double predictPosition (double secondsAhead) override;
};

/**
    The row of a timeline that automates one parameter with a function of time: each application
    writes the function's value at the timeline position into the parameter; for the position of
    a cue transport it synchronises that transport instead (a position track).

    Its classes are ParameterTrack({input=Seconds, output=X}) for a parameter of class X, made by
    the class generator "ParameterTrack" (declareParameterTrackClasses).
*/
class ParameterTrack : public Element, public CanvasProvider
{
    QEL_OBJECT (ParameterTrack, Element)

public:
    /** Declares displayInElementTree "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares, for a generated class, targetParameter and function. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** No parameter, no function. */
    ParameterTrack();
    /** Destroys the function. */
    ~ParameterTrack() override;

    /** The function, or null. */
    Function* getFunction() const;
    /** Writes the function's value at position into the parameter, or drives the transport whose
        position the parameter is. */
    void applyAtPosition (double position, AnimationState::Value state);

    //==============================================================================
    /** A new function takes the track's editability. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Declares targetParameter, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "Track " and the parameter's name; "<Disconnected Track>" without parameter. */
    juce::String getDefaultLabel() const override;
    /** The function is expressed in the canvas of its parameter; anything else of the track in
        the canvas the track itself lies in. */
    Canvas* getCanvasOf (qel::Object* child) override;

    /** The automated parameter (not saved: the timeline restores it from its map key). */
    qel::ObjectWeakPointer targetParameter;
    /** The curve. */
    qel::ObjectOwnedPointer function;
    /** Predicts the transport of a position track. */
    PositionTrackCueTransportLookAhead lookAhead;
};

/** Declares in library the abstract class "ParameterTrack" and its class generator. */
void declareParameterTrackClasses (qel::Library& library);

} // namespace vimor
