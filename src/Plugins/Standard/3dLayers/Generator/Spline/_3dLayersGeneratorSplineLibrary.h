// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's spline component "Spline": curve geometries drawn as line strips with dots and
    tangent frames, and the node generators that show them (the rectangle, helix, star, text and
    SVG outlines, knot with its KnotType, function, segment and circle, in that order).
    Destruction removes the classes last first.
*/
class _3dLayersGeneratorSplineLibrary : public qel::Library
{
public:
    /** Registers the classes in order. */
    _3dLayersGeneratorSplineLibrary();
    /** "Spline". */
    juce::String getName() const override;

    /** A class's description for the language code: its description for "us-en", else the
        empty string. */
    static juce::String getClassDescription (const qel::Class& cls, const juce::String& languageCode);
};

/** A new spline component library. */
qel::Library* create3dLayersGeneratorSplineLibrary();

} // namespace vimor
