// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

#include <juce_graphics/juce_graphics.h>

namespace juce
{
class Drawable;
}

namespace vimor
{
/** The outlines of an SVG drawing, gathered into one path as sub-paths in document order. Fills,
    strokes, text and images are not kept. */
class SvgContent : public qel::Object
{
    QEL_OBJECT (SvgContent, qel::Object)

public:
    /** Appends the outlines of drawable: a path's own, a group's children's in child order;
        nothing for text or images. Call with the toolkit lock held. */
    void addDrawable (juce::Drawable* drawable);
    /** Every outline gathered so far; empty at construction. */
    const juce::Path& getPath() const noexcept { return path; }

private:
    juce::Path path;
};

} // namespace vimor
