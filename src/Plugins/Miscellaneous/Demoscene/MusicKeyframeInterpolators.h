// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Function/KeyframeInterpolator.h"

namespace vimor
{
class ElementTrackBlock;
class MusicBuffer;

/**
    Moves a value from one key to the next in proportion to how much of a running sum of the
    music's analysis accumulates between the key times: fast where the music is loud, nearly still
    where it is quiet, and exactly at the second key's value at the second key.

    The music is the first OggMusic on an element track (with blocks) of the timeline holding the
    keyframes; music time is the timeline time minus the position of that track's first block.
    Without such a music, the outputs are left as they are. When the sum does not grow between the
    keys (silence, or no analysis yet), the value follows the fraction linearly.
*/
class MusicBasedKeyframeInterpolator : public NumberKeyframeInterpolator
{
    QEL_OBJECT (MusicBasedKeyframeInterpolator, NumberKeyframeInterpolator)

public:
    /** No music found yet. */
    MusicBasedKeyframeInterpolator();
    /** Releases the music references. */
    ~MusicBasedKeyframeInterpolator() override;

    /** Each component through interpolateWithMusic, between the key times in music time; nothing
        written when no music is found. */
    void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                             const qel::Object* nextValue, double t, qel::Object& result) override;
    /** Finds the music and its first block when either is missing; true when both are known. */
    bool ensureMusicLinks();
    /** The value at music time x between keys at t0 and t1 holding y0 and y1. */
    virtual double interpolateWithMusic (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1) = 0;

    /** y0 + (y1 - y0) (a - a0) / (a1 - a0); linear in u when a1 equals a0. */
    static double interpolateAccumulated (double a, double a0, double a1, double u, double y0, double y1);

    /** The analysed music. Not saved. */
    qel::WeakPointer<MusicBuffer> musicBuffer;
    /** The first block of the music's track. Not saved. */
    qel::WeakPointer<ElementTrackBlock> musicBlock;
};

/** Follows the left channel's accumulated bass. */
class BassKeyframeInterpolator : public MusicBasedKeyframeInterpolator
{
    QEL_OBJECT (BassKeyframeInterpolator, MusicBasedKeyframeInterpolator)

public:
    /** An interpolator. */
    BassKeyframeInterpolator() = default;
    /** The rule with bassIntegratedLeft. */
    double interpolateWithMusic (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1) override;
};

/** Follows the left channel's accumulated noise. */
class NoiseKeyframeInterpolator : public MusicBasedKeyframeInterpolator
{
    QEL_OBJECT (NoiseKeyframeInterpolator, MusicBasedKeyframeInterpolator)

public:
    /** An interpolator. */
    NoiseKeyframeInterpolator() = default;
    /** The rule with noiseIntegratedLeft. */
    double interpolateWithMusic (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1) override;
};

} // namespace vimor
