// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/MusicKeyframeInterpolators.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/PositionedKey.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

#include <algorithm>

namespace vimor
{
namespace
{
/** The nearest positioned key at or above object. */
PositionedKey* findKey (const qel::Object* object)
{
    // A null object gives null, which interpolateNumbers relies on when it passes next unchecked.
    if (object == nullptr)
        return nullptr;
    if (auto* key = dynamic_cast<PositionedKey*> (const_cast<qel::Object*> (object)))
        return key;
    return object->findParentOfClass<PositionedKey>();
}

/** The music an element track plays: its resolved element, else its target. */
OggMusic* findTrackMusic (ElementTrack& track)
{
    if (auto* music = dynamic_cast<OggMusic*> (track.target.element.get()))
        return music;
    return dynamic_cast<OggMusic*> (track.target.target.get());
}

// Reads the same analysis field at x and at both key times, then hands the three sums to
// interpolateAccumulated. field is a pointer to member, so the bass and noise interpolators differ
// only in the record member they pass.
template <class Field>
double interpolateField (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1, Field field)
{
    const double a0 = buffer.getAnalysisAt (t0).*field;
    const double a1 = buffer.getAnalysisAt (t1).*field;
    // Equal key times would divide by zero; u is then 0, which yields y0 when the two sums agree.
    const double u = t1 != t0 ? (x - t0) / (t1 - t0) : 0.0;
    return MusicBasedKeyframeInterpolator::interpolateAccumulated (buffer.getAnalysisAt (x).*field, a0, a1, u, y0, y1);
}
} // namespace

MusicBasedKeyframeInterpolator::MusicBasedKeyframeInterpolator()
{
    musicBuffer.setParent (this);
    musicBlock.setParent (this);
}

MusicBasedKeyframeInterpolator::~MusicBasedKeyframeInterpolator()
{
    musicBuffer.set (nullptr, false);
    musicBlock.set (nullptr, false);
}

bool MusicBasedKeyframeInterpolator::ensureMusicLinks()
{
    // Both links are kept once found; the tracks are searched again only while one of them is
    // null.
    if (musicBuffer.get() != nullptr && musicBlock.get() != nullptr)
        return true;
    auto* timeline = dynamic_cast<TimelineCue*> (getParent());
    if (timeline == nullptr)
        timeline = findParentOfClass<TimelineCue>();
    if (timeline == nullptr)
        return false;
    for (auto& [key, value] : timeline->elementTracks.getEntries())
    {
        auto* track = dynamic_cast<ElementTrack*> (value);
        // A track without blocks has no block 0 to measure music time from, so it is passed over.
        if (track == nullptr || track->blocks.size() == 0)
            continue;
        auto* music = findTrackMusic (*track);
        if (music == nullptr)
            continue;
        musicBlock.set (track->getBlock (0), false);
        // The search ends at the first track with music even if this buffer is null. The method
        // then returns false and the next call searches again.
        musicBuffer.set (music->getLoadedMusicBuffer(), false);
        break;
    }
    return musicBuffer.get() != nullptr && musicBlock.get() != nullptr;
}

void MusicBasedKeyframeInterpolator::interpolateNumbers (const qel::Object*, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                                         double, const qel::Object*, double t, qel::Object& result)
{
    if (! ensureMusicLinks())
        return;
    auto* firstKey = findKey (this);
    auto* secondKey = findKey (next);
    if (firstKey == nullptr || secondKey == nullptr)
        return;
    const double start = musicBlock.get()->position.getValue();
    const double ta = firstKey->getPositionValue() - start;
    const double tb = secondKey->getPositionValue() - start;
    const double lo = std::min (ta, tb), hi = std::max (ta, tb);
    // With the block at 10 s and the keys at 12 s and 16 s, the keys lie at 2 and 6 in music time,
    // and t = 0.25 gives x = 3.
    const double x = lo + (hi - lo) * t;
    // The smallest component count bounds the loop, so no index runs past any of the three
    // objects.
    const int n = std::min ({ getNumValueComponents (from), getNumValueComponents (to), getNumValueComponents (result) });
    auto& buffer = *musicBuffer.get();
    for (int i = 0; i < n; ++i)
        setValueComponent (result, i, interpolateWithMusic (buffer, x, lo, hi, getValueComponent (from, i), getValueComponent (to, i)));
}

double MusicBasedKeyframeInterpolator::interpolateAccumulated (double a, double a0, double a1, double u, double y0, double y1)
{
    // Equal sums would divide by zero below, so the fraction decides: y0 = 0, y1 = 10 and u = 0.25
    // give 2.5.
    if (a1 == a0)
        return y0 + (y1 - y0) * u;
    // With sums of 100 and 300 at the keys and 250 at x, three quarters of the growth is done: y0
    // = 0 and y1 = 10 give 7.5, whatever u is.
    return y0 + (y1 - y0) * (a - a0) / (a1 - a0);
}

double BassKeyframeInterpolator::interpolateWithMusic (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1)
{
    return interpolateField (buffer, x, t0, t1, y0, y1, &MusicAnalysisRecord::bassIntegratedLeft);
}

double NoiseKeyframeInterpolator::interpolateWithMusic (const MusicBuffer& buffer, double x, double t0, double t1, double y0, double y1)
{
    return interpolateField (buffer, x, t0, t1, y0, y1, &MusicAnalysisRecord::noiseIntegratedLeft);
}

} // namespace vimor
