// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/Wrapping3dMappings.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

#include <glm/gtc/matrix_transform.hpp>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
/** The look-and-feel's helper colour, else its default. */
glm::vec4 getStandardHelperColor()
{
    // The look-and-feel colour identifier of editor helpers.
    constexpr int helperColourId = 0x1000206;
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    if (! lookAndFeel.isColourSpecified (helperColourId))
        return ObjectHelper::getDefaultHelperColor();
    const auto c = lookAndFeel.findColour (helperColourId);
    return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha() };
}

/** Half the helper size of the renderer's current model matrix. */
float getHelperRadius (GraphicsRenderer& renderer)
{
    // The result depends on the matrix in force at the call, so callers ask for it before they
    // push a matrix of their own.
    return 0.5f * computeMappingHelperSize (renderer.getModelMatrix());
}

/** The points (a·sin φ, y, a·cos φ) for φ from e to f, joined by segments. */
void renderHorizontalArc (GraphicsRenderer& renderer, float a, float y, float e, float f)
{
    const auto pointAt = [a, y] (float phi) { return glm::vec3 (a * std::sin (phi), y, a * std::cos (phi)); };
    // A full turn gets about 64 segments and a quarter turn about 16, which keeps the segment
    // length alike for all arcs. The minimum of 1 avoids a division by zero below when e equals f.
    const int steps = std::max (1, (int) std::ceil ((f - e) / juce::MathConstants<float>::twoPi * 64.0f));
    auto previous = pointAt (e);
    for (int i = 1; i <= steps; ++i)
    {
        // Each angle is computed from e rather than added to the one before, so rounding errors
        // don't pile up and the last point meets f.
        const auto next = pointAt (e + (f - e) * (float) i / (float) steps);
        renderer.renderLine (previous, next);
        previous = next;
    }
}
} // namespace

void Cylindrical3dMapping::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Cylindrical3dMapping::width, "Percentage", "width", { { "default", "1.0" } });
    c.variable (&Cylindrical3dMapping::height, "PositiveMeters", "height", { { "default", "1.0" } });
}

Cylindrical3dMapping::Cylindrical3dMapping()
{
    qel::parentDeclaredMembers (*this);
    width.setValue (1.0, false);
    height.setValue (1.0, false);
}

void Cylindrical3dMapping::renderMappingHelpers (GraphicsRenderer& renderer)
{
    // endFragmentColorShader belongs to a successful call only, hence the return without it.
    if (! renderer.setUniformColorShader (getStandardHelperColor(), nullptr))
        return;
    const float a = getHelperRadius (renderer);
    const float top = (float) height.getValue();
    // A width above 1 looks the same as exactly 1: closed circles without the vertical edges.
    if (width.getValue() >= 1.0)
    {
        renderHorizontalArc (renderer, a, 0.0f, 0.0f, juce::MathConstants<float>::twoPi);
        renderHorizontalArc (renderer, a, top, 0.0f, juce::MathConstants<float>::twoPi);
    }
    else
    {
        // d is half the covered angle, laid out to both sides of 1.5 pi, where the sine is -1 and
        // the point lies on -x. A width of 0.5 gives d = pi / 2 and an arc from pi to 2 pi, that
        // is from -z through -x to +z.
        const float d = (float) width.getValue() * juce::MathConstants<float>::pi;
        const float e = 1.5f * juce::MathConstants<float>::pi - d, f = 1.5f * juce::MathConstants<float>::pi + d;
        renderHorizontalArc (renderer, a, 0.0f, e, f);
        renderHorizontalArc (renderer, a, top, e, f);
        // The two edges use the same angles and radius as the arcs, so they join the arcs' end
        // points and close the outline.
        for (const float phi : { e, f })
            renderer.renderLine ({ a * std::sin (phi), 0.0f, a * std::cos (phi) }, { a * std::sin (phi), top, a * std::cos (phi) });
    }
    renderer.endFragmentColorShader();
}

//==============================================================================
void Spherical3dMapping::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Spherical3dMapping::scale, "Size2d(Real)", "scale", { { "default", "{width=1.0, height=1.0, linked=True}" } });
}

Spherical3dMapping::Spherical3dMapping()
{
    qel::parentDeclaredMembers (*this);
    // A mapping made without its class (a temporary) still needs a size of two extents.
    if (auto* sizeClass = qel::findClassByName ("Size2d(Real)"))
    {
        scale.setClass (sizeClass);
        scale.setSize (1.0, 1.0, false);
        scale.linked.setValue (true, false);
    }
}

void Spherical3dMapping::renderMappingHelpers (GraphicsRenderer& renderer)
{
    if (! renderer.setUniformColorShader (getStandardHelperColor(), nullptr))
        return;
    if (auto* resources = renderer.getStandardResources())
    {
        // The standard sphere helper's circles have a radius of 0.01.
        const float a = getHelperRadius (renderer);
        // The factor of 100 cancels the helper's own radius: for a = 0.5 the scale is 50, and 0.01
        // * 50 gives 0.5 again. The radius must be read before this push, or the scale would enter
        // the helper size it is derived from.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (a * 100.0f)));
        auto& helper = resources->getHelperSphere();
        // When preparation fails the sphere is left out and the message is dropped; the matrix and
        // the shader are still restored.
        juce::String message;
        if (helper.prepareRender (renderer, GeometryProperty::lines, true, message))
            helper.render (renderer, GeometryProperty::lines, 1);
        renderer.popModelMatrix();
    }
    renderer.endFragmentColorShader();
}

} // namespace vimor
