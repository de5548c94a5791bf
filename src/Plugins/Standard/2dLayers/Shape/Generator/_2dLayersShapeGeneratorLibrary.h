// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The shape generator component "Generator" of the shape component: centred shapes (circle,
    rectangle, polygon, star) with the templates "CenteredShapeGenerator" and
    "SegmentsRadialShapeGenerator", points and lines, Bézier paths and text. Destruction removes the
    classes, then the templates, last first.
*/
class _2dLayersShapeGeneratorLibrary : public qel::Library
{
public:
    /** Declares the classes and templates in order. */
    _2dLayersShapeGeneratorLibrary();
    /** "Generator". */
    juce::String getName() const override;
};

/** A new shape generator library; null when it cannot be allocated. */
qel::Library* create2dLayersShapeGeneratorLibrary();

} // namespace vimor
