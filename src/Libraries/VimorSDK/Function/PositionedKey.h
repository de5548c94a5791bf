// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <vector>

namespace vimor
{
/**
    An element placed at a position on an axis, optionally with a length and a numeric value
    (keyframes, timeline blocks, time markers).
*/
class PositionedKey : public Element
{
    QEL_OBJECT (PositionedKey, Element)

public:
    /** Declares displayInElementTree. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Hides the inherited activation. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A key. */
    PositionedKey() = default;

    /** The number object holding the key's position. */
    virtual qel::Object* getPositionVariable() = 0;
    /** The number object holding the key's length along the axis, or null. */
    virtual qel::Object* getLengthVariable() = 0;
    /** The number object holding the key's value, or null. */
    virtual qel::Object* getValueVariable();
    /** Sets the position to position * scale + offset through the position's real-value setter. */
    virtual void transformPosition (double offset, double scale);

    /** The position as a double; 0 when the position is not a number. */
    double getPositionValue();
    /** The position without length; position + length for a finite length; the largest double for
        an infinite length or one equal to the largest double. */
    static double getEndPosition (PositionedKey& key);
    /** The keyframe priority used by the sorted order: 0 for keys that are not keyframes. */
    virtual std::int64_t getSortPriority() const;
};

/**
    A mix-in for elements holding positioned keys in an owned vector, listing them in position
    order through a cached index: position (finite positions only), then priority, then stored
    index. The cache is valid while its size equals the key count, so a container invalidates it
    whenever positions, priorities or membership change.
*/
class PositionedKeyContainer
{
public:
    /** Nothing cached. */
    PositionedKeyContainer() = default;
    /** Nothing to release. */
    virtual ~PositionedKeyContainer() = default;

    /** The owned vector holding the keys. */
    virtual qel::ObjectOwnedVector& getKeys() = 0;

    /** Rebuilds the sorted order when its size differs from the key count. */
    void sortKeys();
    /** The key at a sorted index (sortKeys first). */
    PositionedKey* getSortedKey (int sortedIndex);
    /** The number of keys. */
    int getNumKeys() { return getKeys().size(); }
    /** Empties the cache; the next read rebuilds it. */
    void invalidateSortedKeys() noexcept { sortedIndices.clear(); }

    /** Whether a comes before b in the sorted order (stored indices ia and ib). */
    static bool comesBefore (PositionedKey& a, int ia, PositionedKey& b, int ib);

private:
    std::vector<int> sortedIndices;
};

} // namespace vimor
