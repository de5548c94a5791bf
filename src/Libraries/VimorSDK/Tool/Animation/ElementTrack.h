// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Function/PositionedKey.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementAutomationTarget.h"
#include "Libraries/VimorSDK/Tool/Animation/Footage.h"
#include "Libraries/VimorSDK/Tool/Animation/ParameterTrack.h"

namespace vimor
{
/** A stretch of an element track: a footage placed at position for length seconds. */
class ElementTrackBlock : public PositionedKey
{
    QEL_OBJECT (ElementTrackBlock, PositionedKey)

public:
    /** Declares canHavePresets "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares position, autoLength, length and footage. */
    static void declareVariables (qel::DeclarationContext& c);
    /** At 0, of length 0, with an automatic length. */
    ElementTrackBlock();

    /** position + length; the largest double for an infinite length. */
    double getEnd() const noexcept;
    /** The end plus the footage's unload time. */
    double getUnloadEnd() const noexcept;
    /** Whether every search skips the block. */
    bool isInactive() const noexcept { return activation.getValue() == qel::ActivationState::inactive; }
    /** Places the block and sizes it, bounding the footage's out by the media where it fits. */
    void setPositionAndLength (double newPosition, double newLength);
    /** position := position * scale + offset; the speed follows; the length too unless automatic. */
    void transformPosition (double offset, double scale) override;
    /** position. */
    qel::Object* getPositionVariable() override { return &position; }
    /** length. */
    qel::Object* getLengthVariable() override { return &length; }
    /** The footage's apply with the block's length. */
    void apply (double u, AnimationState::Value state, CueTransportLookAhead* lookAhead, ElementAutomationTarget& target, int frameNumber, bool forceNotify);

    /** The base load; a block saved before autoLength existed keeps its length unless it is the
        footage's play duration. */
    bool load (qel::ObjectImporter& importer) override;
    /** An automatic length follows the footage's play duration. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** length needs autoLength off; autoLength needs automateTransport. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Declares position and length, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "Position: " + position + ", Length: " + length. */
    juce::String getDefaultLabel() const override;

    /** Start on the timeline. */
    qel::Seconds position;
    /** Whether length follows the footage's play duration. */
    qel::Boolean autoLength;
    /** Duration. */
    qel::Seconds length;
    /** What the block does to the track's target. */
    Footage footage;

private:
    double lastTargetLength = 0.0;
    bool updatingLength = false;
    void recomputeLength();
};

/** Lets the automated element's transport anticipate the timeline through the track's blocks. */
class ElementTrackCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (ElementTrackCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    /** The source's speed times the governing footage's speed factor. */
    double getSpeed() override;
    /** The governing footage's transport position at the source's prediction; 0 without block. */
    double predictPosition (double secondsAhead) override;
};

/**
    The row of a timeline that automates one element: blocks placed on the time line, of which
    the one governing a position applies its footage to the track's target.
*/
class ElementTrack : public Element
{
    QEL_OBJECT (ElementTrack, Element)

public:
    /** Declares displayInElementTree "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares target, blocks, customIntensityTrack and customPositionTrack. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target, no blocks. */
    ElementTrack();
    /** Releases the blocks. */
    ~ElementTrack() override;

    /** A search result: the governing block, the local position and the block's state. */
    struct BlockToApply
    {
        ElementTrackBlock* block = nullptr; ///< null when none governs
        double localPosition = 0.0;         ///< seconds from the block's start
        AnimationState::Value state = AnimationState::ready;
    };

    /** Applies the block governing position to the target. */
    void applyAtPosition (double position, AnimationState::Value state, bool forceNotify);
    /** The block governing position in state, with its local position and state. */
    BlockToApply findBlockToApply (double position, AnimationState::Value state) const;
    /** The first block containing position. */
    ElementTrackBlock* findBlockAt (double position) const;
    /** The block starting first strictly after position. */
    ElementTrackBlock* findFirstBlockAfter (double position) const;
    /** The latest-ending block ended at position, the last block containing it, and the block
        starting first after it. */
    void findSurroundingBlocks (double position, ElementTrackBlock*& previous, ElementTrackBlock*& current, ElementTrackBlock*& next) const;
    /** Resolves the target; every block's footage drives its transport and follows its length;
        looked up again. */
    void refreshTarget();
    /** When stale: the owning timeline's parameter tracks of the target's intensity and of its
        transport's position. */
    void refreshCustomTracks();
    /** The block at index. */
    ElementTrackBlock* getBlock (int index) const { return static_cast<ElementTrackBlock*> (blocks.getElement (index)); }

    /** The element's name when the target resolves. */
    juce::String toString() const override;
    /** Reads a single block saved on the track by older versions; unload windows overlapping the
        next block or its preload window are clamped, with an error. */
    bool load (qel::ObjectImporter& importer) override;
    /** Shortens, with an error on context, each unload window that reaches into the preload window
        or the body of the block starting next (blocks that overlap each other are left alone). */
    void clampOverlappingWindows (qel::ExecutionContext& context);
    /** Switching the track off deactivates its element (data thread); target changes mark the
        custom tracks stale. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Declares the target's element, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's update, then refreshTarget. */
    void postUpdate (FrameInformation& frame) override;
    /** "Track " + the element's name, or "<Disconnected Track>". */
    juce::String getDefaultLabel() const override;
    /** refreshTarget. */
    bool preload() override;

    /** The automated element and its handles. */
    ElementAutomationTarget target;
    /** The blocks, in the order they were added. */
    qel::OwnedVector<ElementTrackBlock> blocks;
    /** The timeline's parameter track of the target's intensity, if any. */
    qel::WeakPointer<ParameterTrack> customIntensityTrack;
    /** The timeline's parameter track of the position of the target's transport, if any. */
    qel::WeakPointer<ParameterTrack> customPositionTrack;
    /** The predictor handed to the automated transport. */
    ElementTrackCueTransportLookAhead lookAhead;
    /** Whether the custom tracks need looking up again. */
    bool customTracksStale = true;
};

} // namespace vimor
