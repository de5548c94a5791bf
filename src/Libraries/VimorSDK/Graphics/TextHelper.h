// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <juce_core/juce_core.h>

namespace qel
{
class ObjectSpace;
}

namespace vimor
{
class Engine;
class GraphicsRenderer;

/** The class name of the generator behind on-screen text labels. */
inline constexpr const char* textHelperGeneratorClassName = "TextLayerGenerator";

/**
    Creates the text generator of an on-screen label of size pixels in holder (releasing the
    previous one): a "TextLayerGenerator" of 20 × size by size pixels, font size size, outlined,
    justified top left, placed in space and bound to engine. While no such class is registered the
    holder stays empty and an error is reported.
*/
void createTextHelper (qel::ObjectReference& holder, qel::ObjectSpace* space, Engine* engine, int size);

/**
    Draws text in colour with the label generator of holder (made by createTextHelper) at
    position: in camera mode a point of the model, projected into the target; otherwise a point in
    window units. The label stands above the point, its left edge at it, at the generator's pixel
    size whatever the target's, without depth test, blended normally and 0.001 in front of it.
    Nothing is drawn while the holder is empty or the generator gives no texture.
*/
void renderTextHelper (qel::ObjectReference& holder, GraphicsRenderer& renderer, const glm::vec3& position, const juce::String& text, const glm::vec4& colour);

} // namespace vimor
