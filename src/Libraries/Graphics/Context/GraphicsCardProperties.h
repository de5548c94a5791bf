// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace graphics
{
/**
    The graphics card and driver a graphics context works on: the card's name, the driver's
    vendor, renderer, version and shading-language texts, and the video memory in use bounded by
    the card's total.

    @code
    properties.toString();
    // "Graphics Card name: llvmpipe\nOpenGL vendor: Mesa\nOpenGL render: llvmpipe version: 4.5\n..."
    @endcode
*/
class GraphicsCardProperties : public qel::Object
{
    QEL_OBJECT (GraphicsCardProperties, qel::Object)

public:
    /** Declares cardName, vendorName, renderName, renderVersion, shadingLanguageVersion and videoRamUsage. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Empty texts, no memory. */
    GraphicsCardProperties();

    /** Four lines, each ended by "\n": "Graphics Card name: ", "OpenGL vendor: ", "OpenGL render: "
        with " version: ", and "OpenGL shading language version: ", each followed by its text. */
    juce::String toString() const override;

    /** The name of the graphics card. */
    qel::StringObject cardName;
    /** The driver's vendor text. */
    qel::StringObject vendorName;
    /** The driver's renderer text. */
    qel::StringObject renderName;
    /** The driver's version text. */
    qel::StringObject renderVersion;
    /** The driver's shading-language version text. */
    qel::StringObject shadingLanguageVersion;
    /** Video memory in use, bounded by the card's total. */
    qel::BoundedMemorySize videoRamUsage;
};

} // namespace graphics
