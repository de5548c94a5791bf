// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The border, soft edges and drop shadow drawn on Mesa into RGBA32F and compared, pixel by pixel,
// with CPU references of their formulas.
//
//   0        32                96       128
//   +---------------------------------+
//   |        +-----------------+      |   the layer: a 64 x 64 square in the middle
//   |        |      layer      |      |   of a 128 x 128 target (matrix T(0.25) S(0.5))
//   |        +-----------------+      |
//   +---------------------------------+
#include "../_2dLayersTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Effect/LayerRendererEffects.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <functional>

namespace layerRendererEffectsGLTest
{
// Renders each layer effect alone into a small float target and checks the result against a
// formula evaluated on the CPU. A test sets up an effect and a reference function, then
// expectEffect begins a cleared target, draws, reads the pixels back and compares them. The free
// functions restate the soft edge formulas in double precision, and references for soft or turned
// shapes map pixel centres back through an inverse matrix. The size is shared by target,
// references and thicknesses, but some expected pixel bounds are written as plain numbers for 128
// and would have to change with it.
constexpr int size = 128;

// Scales first, then moves: layer corner 0 lands at 0.25 × 128 = pixel 32 and corner 1 at 0.75 ×
// 128 = 96. With the factors swapped the offset would be halved too, and the layer would start at
// pixel 16.
const glm::mat4 layerMatrix = glm::translate (glm::mat4 (1.0f), { 0.25f, 0.25f, 0.0f }) * glm::scale (glm::mat4 (1.0f), { 0.5f, 0.5f, 1.0f });

/** The pixel centre (x, y) of the target in its unit square, y down. */
glm::dvec2 centre (int x, int y)
{
    // The half pixel matters because fragments are evaluated at pixel centres: pixel 0 stands for
    // 0.5 / 128, not for 0.
    return { (x + 0.5) / size, (y + 0.5) / size };
}

// An S-curve from 0 to 1 whose two halves meet at central when k is 0.5. With exponent 2 and
// central 0.5, k = 0.25 gives 0.5² × 0.5 = 0.125 and k = 0.75 gives 1 − 0.5 × 0.25 = 0.875. The
// clamp keeps pow away from negative bases.
double smoothFeather (double k, double exponent, double central)
{
    k = juce::jlimit (0.0, 1.0, k);
    return k < 0.5 ? std::pow (2.0 * k, exponent) * central : 1.0 - (1.0 - central) * std::pow (2.0 * (1.0 - k), exponent);
}

// Is 1 on the edge and falls to 0 at side and beyond: distance 0.05 with side 0.2 gives 0.75. A
// side of 0 means no fade and is answered before the division.
double fade (double distance, double side)
{
    return side > 0.0 ? std::max (0.0, 1.0 - distance / side) : 0.0;
}

// Is 1 where no side fades and 0 on a fading edge. The fades are joined as a vector length, which
// rounds the corners: 0.6 from one side and 0.8 from another have length 1, so the result is
// already 0 there.
double soft (glm::dvec2 p, double t, double b, double l, double r)
{
    const glm::dvec4 d (fade (p.x, l), fade (1.0 - p.x, r), fade (p.y, t), fade (1.0 - p.y, b));
    return std::max (0.0, 1.0 - glm::length (d));
}

class LayerRendererEffectsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base class's one of the same name, so the base version has to be
        // called explicitly.
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    /** Begins an RGBA32F size × size target cleared to transparent black. */
    vimor::GraphicsRenderer& beginFloatTarget()
    {
        // A new target for each drawing, so nothing carries over. The renderer returned below
        // belongs to it and must not be used after the next call.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (size, size);
        // Float components keep values unrounded; with 8 bits, steps of 1/255 would exceed the
        // tolerance of 1e-4.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Effects", false);
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target->prepareFrameBuffer());
        // Transparent black is also what the references return for untouched pixels.
        target->beginRender ({ 0, 0, 0, 0 }, false);
        return *target->getRenderer();
    }

    /** Ends the target and reads it, rows from the top. */
    std::vector<glm::vec4> finish()
    {
        std::vector<glm::vec4> rows ((size_t) (size * size));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // readPixels takes its data from the read frame buffer, so that one is pointed at the
        // buffer just bound for drawing.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, size, size, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        target->finishRender (1);
        std::vector<glm::vec4> pixels (rows.size());
        // OpenGL delivers the bottom row first, whereas the references count y downwards. Row 0 of
        // the result is therefore copied from row 127.
        for (int y = 0; y < size; ++y)
            std::copy_n (rows.begin() + (size - 1 - y) * size, size, pixels.begin() + y * size);
        return pixels;
    }

    /** Draws effect (in front or behind) along matrix and compares every pixel with expected;
        pixels where expected gives NaN are skipped. */
    void expectEffect (vimor::LayerRendererEffect& effect, bool inFront, const glm::mat4& matrix, const std::function<glm::dvec4 (int, int)>& expected, const char* what)
    {
        auto& renderer = beginFloatTarget();
        effect.renderEffect (renderer, nullptr, inFront, matrix);
        const auto pixels = finish();
        // Stops after five bad pixels, since a wrong formula would otherwise report thousands. The
        // break below makes a pixel count once, whatever the number of wrong components.
        int failures = 0;
        for (int y = 0; y < size && failures < 5; ++y)
            for (int x = 0; x < size && failures < 5; ++x)
            {
                // NaN in the expectation skips the comparison but not the finiteness test, so an
                // effect that writes NaN or infinity fails even at a skipped pixel.
                const auto e = expected (x, y);
                const auto& a = pixels[(size_t) (y * size + x)];
                for (int c = 0; c < 4; ++c)
                    if (! std::isfinite (a[c]) || (! std::isnan (e[c]) && std::abs (a[c] - e[c]) > 1e-4))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << a[c] << " instead of " << e[c];
                        ++failures;
                        break;
                    }
            }
    }

    static glm::dvec4 nothing (int, int) { return glm::dvec4 (0.0); }
};

//==============================================================================
TEST_F (LayerRendererEffectsGLTest, ABorderColoursItsBandAccordingToCentering)
{
    vimor::BorderLayerRendererEffect border;
    border.color.setRGBA (1.0, 0.5, 0.25, 1.0);
    auto& sides = border.geometry.thickness;
    // Unlinked sides can hold different thicknesses, which the case without a top band needs.
    sides.link.setValue (qel::FrameSidesLink::none);
    // Two pixels as a fraction of the target, not of the layer: as a fraction of the 64 pixel
    // layer the same value would give a band of one pixel.
    const double px = 2.0 / size;
    for (auto* side : { (vimor::CanvasValue*) &sides.top, (vimor::CanvasValue*) &sides.bottom, (vimor::CanvasValue*) &sides.left, (vimor::CanvasValue*) &sides.right })
        side->setRealValue (px);
    const glm::dvec4 colour (1.0, 0.5, 0.25, 1.0);

    struct Case
    {
        double centering;
        int outer, inner; // the band covers pixel rows outer .. inner - 1 from the layer's top-left
    };
    // Centering moves the 2 pixel band across the layer's edge at pixel 32: 1 puts it outside (30
    // and 31), -1 inside (32 and 33), and 0 half on each side (31 and 32).
    for (auto [centering, outer, inner] : { Case { 1.0, 30, 32 }, Case { -1.0, 32, 34 }, Case { 0.0, 31, 33 } })
    {
        border.geometry.centering.setValue (centering);
        // The bounds are copied through init captures because C++17 does not let a lambda capture
        // structured bindings directly.
        const auto inBand = [outer = outer, inner = inner] (int x, int y) {
            const bool inOuter = x >= outer && x < size - outer && y >= outer && y < size - outer;
            const bool inInner = x >= inner && x < size - inner && y >= inner && y < size - inner;
            return inOuter && ! inInner;
        };
        expectEffect (
            border, true, layerMatrix, [&] (int x, int y) { return inBand (x, y) ? colour : glm::dvec4 (0.0); }, "border");
    }

    // Drawn over the layer only.
    expectEffect (border, false, layerMatrix, nothing, "border behind the layer");

    // A side of 0 leaves its band out: no top band.
    border.geometry.centering.setValue (1.0);
    // The loop left centering at 0, hence the reset to outside above. Without a top side the outer
    // rectangle starts at y = 32 instead of 30, so the side bands end level with the layer's top.
    sides.top.setRealValue (0.0);
    expectEffect (
        border, true, layerMatrix,
        [&] (int x, int y) {
            const bool inOuter = x >= 30 && x < 98 && y >= 32 && y < 98;
            const bool inLayer = x >= 32 && x < 96 && y >= 32 && y < 96;
            return inOuter && ! inLayer ? colour : glm::dvec4 (0.0);
        },
        "border without top");

    for (auto* side : { (vimor::CanvasValue*) &sides.bottom, (vimor::CanvasValue*) &sides.left, (vimor::CanvasValue*) &sides.right })
        side->setRealValue (0.0);
    expectEffect (border, true, layerMatrix, nothing, "border of zero sides");
}

TEST_F (LayerRendererEffectsGLTest, ARotatedLayersBandsFollowItsEdges)
{
    vimor::BorderLayerRendererEffect border;
    auto& sides = border.geometry.thickness;
    sides.link.setValue (qel::FrameSidesLink::none);
    for (auto* side : { (vimor::CanvasValue*) &sides.top, (vimor::CanvasValue*) &sides.bottom, (vimor::CanvasValue*) &sides.left, (vimor::CanvasValue*) &sides.right })
        side->setRealValue (6.0 / size);
    // Read from right to left: the layer is centred on the origin, scaled, turned by 0.5 radians
    // and moved to the middle of the target, so it turns about its own centre.
    const auto rotated = glm::translate (glm::mat4 (1.0f), { 0.5f, 0.5f, 0.0f }) * glm::rotate (glm::mat4 (1.0f), 0.5f, { 0.0f, 0.0f, 1.0f }) * glm::scale (glm::mat4 (1.0f), { 0.5f, 0.5f, 1.0f }) * glm::translate (glm::mat4 (1.0f), { -0.5f, -0.5f, 0.0f });
    // The band straddles the rotated edges: 3 px on each side of them. Pixels within a pixel of
    // the band's outline are left out, where rasterisation decides.
    const auto inverse = glm::inverse (glm::dmat4 (rotated));
    // Dividing by the scale of 0.5 turns target units into layer units: 3 / 128 / 0.5 = 0.046875.
    const double halfBand = 3.0 / size / 0.5; // in layer units
    expectEffect (
        border, true, rotated,
        [&] (int x, int y) {
            const auto p = centre (x, y);
            const glm::dvec4 u = inverse * glm::dvec4 (p, 0.0, 1.0);
            // The distance to the nearest of the four edge lines. These lines run on past the
            // corners, so d alone can be small far outside the layer; inside limits the band to
            // its outer rectangle.
            const double d = std::min ({ std::abs (u.x), std::abs (1.0 - u.x), std::abs (u.y), std::abs (1.0 - u.y) });
            const bool inside = u.x > -halfBand && u.x < 1.0 + halfBand && u.y > -halfBand && u.y < 1.0 + halfBand;
            const double margin = 1.0 / size / 0.5;
            // The second test catches pixels just beyond the outer rectangle near a corner. At u =
            // (-0.05, 0.02), d is 0.02 and passes the first test, yet the point lies only about
            // 0.003 outside the outline.
            if (std::abs (d - halfBand) < margin || (! inside && std::abs (std::max ({ -u.x, u.x - 1.0, -u.y, u.y - 1.0 }) - halfBand) < margin))
                return glm::dvec4 (std::nan (""));
            // Colour and centering keep their defaults here, so the reference stands for an opaque
            // white band, half inside and half outside.
            return inside && d < halfBand ? glm::dvec4 (1.0) : glm::dvec4 (0.0);
        },
        "rotated border");
}

//==============================================================================
TEST_F (LayerRendererEffectsGLTest, InnerSoftEdgesFadeInwardFromTheEdges)
{
    vimor::FrameEdgesLayerRendererEffect frame;
    auto& texture = frame.texture;
    expectEffect (frame, true, layerMatrix, nothing, "no soft sides");

    texture.innerSoft.link.setValue (qel::FrameSidesLink::none);
    texture.innerSoft.top.setRealValue (0.2);
    texture.innerSoft.bottom.setRealValue (0.1);
    texture.innerSoft.left.setRealValue (0.25);
    texture.innerSoft.right.setRealValue (0.0); // no fade on that side, and no NaN
    texture.color.setRGBA (0.2, 0.4, 0.6, 1.0);
    // Maps target positions to the unit square of the quad the effect draws. It is computed after
    // the sides are set, so that it belongs to the configuration being drawn.
    const auto inverse = glm::inverse (glm::dmat4 (layerMatrix * frame.computeQuadMatrix()));
    const auto reference = [&] (int x, int y) {
        const glm::dvec4 q = inverse * glm::dvec4 (centre (x, y), 0.0, 1.0);
        if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0)
            return glm::dvec4 (0.0);
        // Stored outer sizes of 0: the frame is the whole quad.
        const double k = smoothFeather (1.0 - soft ({ q.x, q.y }, 0.2, 0.1, 0.25, 0.0), 2.0, 0.5);
        // The feather goes into alpha alone; the colour is not multiplied by it. At q = (0.5,
        // 0.05) only the top fades, by 0.75, so soft is 0.25 and alpha is smoothFeather (0.75) =
        // 0.875. In the middle alpha is 0 but the colour is still written.
        return glm::dvec4 (0.2, 0.4, 0.6, k);
    };
    expectEffect (frame, true, layerMatrix, reference, "inner soft edges");
    expectEffect (frame, false, layerMatrix, nothing, "soft edges behind the layer");
}

TEST_F (LayerRendererEffectsGLTest, OuterSoftEdgesFadeOutwardAroundTheLayer)
{
    vimor::FrameEdgesLayerRendererEffect frame;
    auto& outer = frame.texture.outerSoft;
    outer.link.setValue (qel::FrameSidesLink::none);
    outer.top.setRealValue (0.1);
    outer.bottom.setRealValue (0.2);
    outer.left.setRealValue (0.3);
    outer.right.setRealValue (0.0);
    outer.exponent.setValue (3.0);
    const auto inverse = glm::inverse (glm::dmat4 (layerMatrix * frame.computeQuadMatrix()));
    // The quad's size in layer units: the layer itself plus the soft sides around it, here 1.3
    // both ways. Dividing by it turns side widths into quad units.
    const glm::dvec2 s (0.3 + 1.0 + 0.0, 0.1 + 1.0 + 0.2);
    const auto reference = [&] (int x, int y) {
        const glm::dvec4 q4 = inverse * glm::dvec4 (centre (x, y), 0.0, 1.0);
        const glm::dvec2 q (q4.x, q4.y);
        if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0)
            return glm::dvec4 (0.0);
        // The part of the quad covered by the layer, from about (0.23, 0.08) to (1, 0.85). Nothing
        // is drawn there, so k stays 0.
        const glm::dvec2 low = glm::dvec2 (0.3, 0.1) / s, high = glm::dvec2 (1.0) - glm::dvec2 (0.0, 0.2) / s;
        double k = 0.0;
        if (q.x < low.x || q.x > high.x || q.y < low.y || q.y > high.y)
            k = smoothFeather (soft (q, 0.1 / s.y, 0.2 / s.y, 0.3 / s.x, 0.0), 3.0, 0.5);
        // Unlike the inner edges, the feather takes soft itself, so alpha is high next to the
        // layer and falls to 0 at the quad's rim. Halfway across the left band it is 0.5.
        return glm::dvec4 (0.0, 0.0, 0.0, k);
    };
    expectEffect (frame, true, layerMatrix, reference, "outer soft edges");
}

//==============================================================================
TEST_F (LayerRendererEffectsGLTest, ADropShadowIsAHardRectangleWithoutBlurAndIsDrawnBehindOnly)
{
    vimor::DropShadowLayerRendererEffect shadow;
    EXPECT_EQ (shadow.getVariableByName ("opacity"), shadow.texture.color.findVariable ("alpha"));
    // Needed beside the comparison above, which would also hold if both look-ups returned null.
    EXPECT_NE (shadow.getVariableByName ("opacity"), nullptr);
    shadow.texture.blur.setValue (0.0);
    shadow.texture.color.setRGBA (0.1, 0.2, 0.3, 0.5);
    shadow.placement.distance.setValue (0.25);
    shadow.placement.angle.setValue (0.0);
    // Offset a quarter of the layer's size to the right: 16 pixels.
    expectEffect (
        shadow, false, layerMatrix,
        [] (int x, int y) { return x >= 48 && x < 112 && y >= 32 && y < 96 ? glm::dvec4 (0.1, 0.2, 0.3, 0.5) : glm::dvec4 (0.0); }, "hard shadow");
    expectEffect (shadow, true, layerMatrix, nothing, "shadow in front");
    // With alpha 0 even the colour components must stay 0. The hard shadow above shows them stored
    // unscaled, so drawing this one the same way would leave 0.1, 0.2 and 0.3 behind.
    shadow.texture.color.setRGBA (0.1, 0.2, 0.3, 0.0);
    expectEffect (shadow, false, layerMatrix, nothing, "transparent shadow");
}

TEST_F (LayerRendererEffectsGLTest, ABlurredDropShadowHasTheRoundedCornersOfItsFormula)
{
    vimor::DropShadowLayerRendererEffect shadow;
    shadow.placement.distance.setValue (0.0);
    shadow.texture.blur.setValue (0.5);
    shadow.texture.blurExponent.setValue (2.0);
    shadow.texture.color.setRGBA (0.0, 0.0, 0.0, 1.0);
    const double m = 0.25; // 0.5 × blur, a square layer
    const auto inverse = glm::inverse (glm::dmat4 (layerMatrix));
    const auto reference = [&] (int x, int y) {
        const glm::dvec4 u = inverse * glm::dvec4 (centre (x, y), 0.0, 1.0);
        // The blur widens the quad by m on every side, to 1.5 layer units. Layer position -0.25
        // becomes 0 and 1.25 becomes 1.
        const glm::dvec2 q ((u.x + m) / (2.0 * m + 1.0), (u.y + m) / (2.0 * m + 1.0));
        if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0)
            return glm::dvec4 (0.0);
        const auto ramp = [m] (double v) { return v < m ? v / m : v > 1.0 - m ? (1.0 - v) / m
                                                                              : 1.0; };
        // The exact comparison with 1.0 below is reliable because ramp returns that literal
        // between its two slopes.
        double ix = ramp (q.x), iy = ramp (q.y), ic = 1.0;
        if (ix != 1.0 || iy != 1.0)
        {
            const double rho = glm::length (glm::dvec2 (1.0 - ix, 1.0 - iy));
            // Beyond a radius of 1 the shadow ends. Without this case the square would turn the
            // negative base positive, and the extreme corner, where rho is about 1.41, would get
            // 0.17 instead of 0.
            ic = rho > 1.0 ? 0.0 : std::pow (1.0 - rho, 2.0);
        }
        // The smallest term wins. On a straight side with ix = 0.5 and iy = 1, both ix² and ic are
        // 0.25; in a corner with both at 0.5, ic is about 0.086 against 0.25, which rounds it off.
        // The squares stand for the blur exponent of 2.
        return glm::dvec4 (0.0, 0.0, 0.0, std::min ({ ix * ix, iy * iy, ic }));
    };
    expectEffect (shadow, false, layerMatrix, reference, "blurred shadow");
}

TEST_F (LayerRendererEffectsGLTest, AWideLayersShadowMarginsAreEqualInPixels)
{
    vimor::DropShadowLayerRendererEffect shadow;
    shadow.placement.distance.setValue (0.0);
    const auto wide = glm::scale (glm::mat4 (1.0f), { 0.8f, 0.4f, 1.0f });
    // This call also stores the aspect ratio in the texture, 0.8 / 0.4 = 2, so it must come before
    // the check of that value.
    const auto n = shadow.computeQuadMatrix (wide, 1.0f);
    EXPECT_FLOAT_EQ ((float) shadow.texture.aspectRatio.getValue(), 2.0f);
    // Margins in layer units, times the layer's size in target units.
    EXPECT_NEAR ((n[0][0] - 1.0f) * 0.8f, (n[1][1] - 1.0f) * 0.4f, 1e-6f);
    // The diagonal entry minus 1 is the margin of both sides together. In height it is 0.26 × 0.4
    // = 0.104 of the target; the same 0.104 across the width of 0.8 makes 0.13 in layer units.
    EXPECT_NEAR (n[1][1] - 1.0f, 0.26f, 1e-6f);
}

} // namespace layerRendererEffectsGLTest
