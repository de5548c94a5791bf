// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/PositionedKeySelection.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"

#include <algorithm>
#include <limits>

namespace vimor
{
namespace
{
// Seeds the range searches below: the minimum starts at this value and the maximum at its
// negative, so the first finite key replaces both. If no key contributes, the range stays
// inverted, with start above end.
constexpr double largestKeyPosition = std::numeric_limits<double>::max();

// Gives null for an object that is not a number. Callers test the result, which is how keys
// without a numeric value drop out of value edits.
qel::Number* keyNumber (qel::Object* object)
{
    return qel::dynamicCast<qel::Number> (object);
}

/** The track holding a key: the nearest element track or parameter track above it. */
qel::Object* findTrackOfKey (PositionedKey& key)
{
    // Either lookup can come back null, so each class is tested before inheritsFrom. With neither
    // class found, the walk runs to the root and the result is null.
    auto* elementTrack = qel::findClassByName ("ElementTrack");
    auto* parameterTrack = qel::findClassByName ("ParameterTrack");
    // The walk begins at the parent and stops at the first match, so the innermost track wins when
    // tracks are nested.
    for (auto* object = key.getParent(); object != nullptr; object = object->getParent())
        if (auto* cls = object->getClass())
            if ((elementTrack != nullptr && cls->inheritsFrom (elementTrack)) || (parameterTrack != nullptr && cls->inheritsFrom (parameterTrack)))
                return object;
    return nullptr;
}
} // namespace

PositionedKeySelection::PositionedKeySelection() = default;

void PositionedKeySelection::getPositionRange (double& start, double& end)
{
    start = largestKeyPosition;
    end = -largestKeyPosition;
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
        {
            // The two bounds may come from different keys, and the end need not belong to the last
            // key. A key at 2 with length 5 and a key at 4 without length give the range 2 to 7.
            start = std::min (start, key->getPositionValue());
            end = std::max (end, PositionedKey::getEndPosition (*key));
        }
}

void PositionedKeySelection::getValueRange (double& min, double& max)
{
    min = largestKeyPosition;
    max = -largestKeyPosition;
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            if (auto* value = keyNumber (key->getValueVariable()))
            {
                min = std::min (min, value->getRealValue());
                max = std::max (max, value->getRealValue());
            }
}

double PositionedKeySelection::constrainPositionOffset (double dx)
{
    // The first key in selection order, not the leftmost one, supplies the position bounds for the
    // whole selection.
    auto* first = get (0);
    if (dx == 0.0 || first == nullptr)
        return dx;
    double start = 0.0, end = 0.0;
    getPositionRange (start, end);
    auto* position = keyNumber (first->getPositionVariable());
    if (position == nullptr)
        return dx;
    // With bounds 0 to 100 and a selection spanning 10 to 30, dx = -15 would put the start at -5,
    // so -10 is returned; dx = 80 would put the end at 110, so 70 is returned. The lower bound is
    // tested first and decides when both would be crossed.
    const double min = position->getMinimum(), max = position->getMaximum();
    if (min > start + dx)
        return min - start;
    if (max < end + dx)
        return max - end;
    return dx;
}

void PositionedKeySelection::transformPositions (double offset, double scale)
{
    // Scaling is about zero on the axis, not about the selection: scale 2 with offset 0 takes 10
    // and 30 to 20 and 60. To keep a pivot p fixed, pass offset p * (1 - scale); for p = 10 that
    // is -10, giving 10 and 50.
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            key->transformPosition (offset, scale);
}

void PositionedKeySelection::offsetPositions (double dx)
{
    // No limit is applied to dx here; constrainPositionOffset has to be called beforehand if the
    // bounds matter.
    transformPositions (dx, 1.0);
}

void PositionedKeySelection::offsetValues (double offset, double scale)
{
    // Constraining is done per key, so the spacing between values can shrink at a bound: with a
    // maximum of 10, adding 3 to 4 and 9 gives 7 and 10.
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            if (auto* value = keyNumber (key->getValueVariable()))
                value->setRealValue (value->constrainValue (value->getRealValue() * scale + offset));
}

void PositionedKeySelection::transformValues (double offset, double scale)
{
    offsetValues (offset, scale);
}

void PositionedKeySelection::offsetPositionsAndValues (double dx, double dv)
{
    offsetPositions (dx);
    offsetValues (dv, 1.0);
}

void PositionedKeySelection::selectAdjacentKeys (bool forward, bool notify)
{
    // Neighbours are gathered apart from the selection, which is replaced only after the loop. The
    // early returns therefore leave it untouched.
    std::vector<qel::Object*> found;
    for (int i = 0; i < size(); ++i)
    {
        auto* key = get (i);
        auto* siblings = key != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (key->getParent()) : nullptr;
        if (siblings == nullptr)
            return;
        const double x = key->getPositionValue();
        PositionedKey* nearest = nullptr;
        double nearestPosition = 0.0;
        for (auto* element : siblings->getElements())
        {
            auto* sibling = qel::dynamicCast<PositionedKey> (element);
            if (sibling == nullptr || sibling == key)
                continue;
            const double p = sibling->getPositionValue();
            // The comparison is strict, so siblings at the same position are passed over. Going
            // forward from 5 with siblings at 12, 5 and 8 picks 8. The vector is scanned in full
            // because its stored order need not be position order; on a tie the first stored
            // sibling is kept.
            const bool beyond = forward ? p > x : p < x;
            if (beyond && (nearest == nullptr || (forward ? p < nearestPosition : p > nearestPosition)))
            {
                nearest = sibling;
                nearestPosition = p;
            }
        }
        // One key without a neighbour cancels the step for the whole selection, even if other keys
        // have one.
        if (nearest == nullptr)
            return;
        // Two selected keys at the same position share a neighbour, which must enter the new
        // selection once.
        if (std::find (found.begin(), found.end(), nearest) == found.end())
            found.push_back (nearest);
    }
    set (found, notify);
}

void PositionedKeySelection::exportKeys (qel::ObjectExporter& exporter)
{
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            exporter.exportObject (*key, true);
}

void PositionedKeySelection::collapseToTracks (qel::ObjectSelection& out)
{
    std::vector<qel::Object*> tracks, keys;
    std::vector<PositionedKey*> selected;
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            selected.push_back (key);
    for (auto* key : selected)
    {
        auto* track = findTrackOfKey (*key);
        auto* siblings = qel::dynamicCast<qel::ObjectOwnedVector> (key->getParent());
        bool whole = track != nullptr && siblings != nullptr;
        // A track counts as whole only if contains() holds for all elements of the vector that
        // owns the key. With A and B selected out of A, B and C, both are output as keys; once C
        // is selected too, the track replaces all three.
        for (int i = 0; whole && i < siblings->size(); ++i)
            whole = contains (siblings->getElement (i));
        if (whole)
        {
            // Each key of a whole track arrives here, so the track is added only the first time.
            if (std::find (tracks.begin(), tracks.end(), track) == tracks.end())
                tracks.push_back (track);
        }
        else
        {
            keys.push_back (key);
        }
    }
    // Tracks come first and loose keys after them, both in the order the selection visits them.
    // The output is written only now, after the last contains() test.
    tracks.insert (tracks.end(), keys.begin(), keys.end());
    out.set (tracks, true);
}

bool PositionedKeySelection::hasEditableKey()
{
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            if (key->editable.getValue() == qel::ActivationState::active)
                return true;
    return false;
}

bool PositionedKeySelection::areAllKeysEditable()
{
    for (int i = 0; i < size(); ++i)
        if (auto* key = get (i))
            if (key->editable.getValue() != qel::ActivationState::active)
                return false;
    return true;
}

juce::String PositionedKeySelection::toString() const
{
    const int n = size();
    if (n == 0)
        return "empty";
    if (n == 1)
        return "key";
    return juce::String (n) + " keys";
}

} // namespace vimor
