// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/VimorSDK/Function/PositionedKey.h"

namespace qel
{
class ObjectExporter;
}

namespace vimor
{
/**
    A selection of positioned keys with the edits of a timeline editor: moving and scaling the
    selected keys along their axis, offsetting their values, stepping to neighbouring keys and
    collapsing fully selected tracks. Operations visit the keys in selection order.

    @code
    const double dx = selection.constrainPositionOffset (dragged);
    selection.offsetPositions (dx);
    @endcode
*/
class PositionedKeySelection : public qel::Selection<PositionedKey>
{
    QEL_OBJECT (PositionedKeySelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    PositionedKeySelection();

    /** [smallest position, largest end position]; the largest double and its negative when empty. */
    void getPositionRange (double& start, double& end);
    /** [smallest, largest] value of the keys with a value; the largest double and its negative when none has. */
    void getValueRange (double& min, double& max);
    /** dx limited so that the selected range stays within the first key's position bounds. */
    double constrainPositionOffset (double dx);

    /** Every position becomes position * scale + offset. */
    void transformPositions (double offset, double scale);
    /** Every position moves by dx. */
    void offsetPositions (double dx);
    /** Every value becomes value * scale + offset, constrained by the value's own bounds. */
    void transformValues (double offset, double scale);
    /** Positions move by dx and values by dv (constrained). */
    void offsetPositionsAndValues (double dx, double dv);

    /** Selects, for each selected key, its sibling with the nearest position after (forward) or
        before it; unchanged when some selected key has none. */
    void selectAdjacentKeys (bool forward, bool notify);
    /** Writes every selected key to exporter. */
    void exportKeys (qel::ObjectExporter& exporter);
    /** Sets out to the tracks all of whose keys are selected, then the selected keys of the other tracks. */
    void collapseToTracks (qel::ObjectSelection& out);

    /** Whether some selected key is editable (false when empty). */
    bool hasEditableKey();
    /** Whether every selected key is editable (true when empty). */
    bool areAllKeysEditable();

    /** "empty", "key", or the count followed by " keys". */
    juce::String toString() const override;

private:
    void offsetValues (double offset, double scale);
};

} // namespace vimor
