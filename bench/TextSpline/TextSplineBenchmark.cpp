// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A text spline of 200 characters in DejaVu Sans whose line width changes every frame, so that the
// text is laid out, its glyph path built and flattened and the vertices and primitives rebuilt,
// against the toolkit's PathFlatteningIterator walking the same glyph path (built once) at the same
// tolerance. Exits non-zero when the two sides do not give the same number of points.
#include "../Support/GeometryBenchClassSystem.h"
#include "../Support/PairedRatio.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Type/ToolkitLock.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

#include <cstdlib>

namespace
{
constexpr double maxDeviation = 0.01; // metres, on a font height of 1 m
constexpr double lineWidths[] = { 15.0, 15.0001 };

const juce::String& benchText()
{
    static const juce::String text = [] {
        juce::String t;
        while (t.length() < 200)
            t << "Sphinx of black quartz, judge my vow! 0123456789 ";
        return t.substring (0, 200);
    }();
    return text;
}

/** The glyph path the geometry lays out, built once for the reference side. */
juce::Path glyphPath (const vimor::TextSplineGeometry& text)
{
    const vimor::ToolkitLock lock;
    const auto font = text.font.createJuceFont (false);
    juce::GlyphArrangement arrangement;
    arrangement.addJustifiedText (font, benchText(), 0.0f, 0.0f, (float) (lineWidths[0] * 12.0), juce::Justification::centred);
    juce::Path path;
    arrangement.createPath (path);
    return path;
}

/** The points the geometry makes of path without subdivision: each segment's start, and the end of
    each subpath's last or closing segment. */
std::uint32_t walk (const juce::Path& path, float tolerance, float& sum)
{
    std::uint32_t points = 0;
    juce::PathFlatteningIterator segments (path, juce::AffineTransform(), tolerance);
    while (segments.next())
    {
        sum += segments.x1 + segments.y2;
        points += segments.closesSubPath || segments.isLastInSubpath() ? 2 : 1;
    }
    return points;
}

void BM_TextSplineLaidOutEveryFrame (benchmark::State& state)
{
    static const bool ready = [] {
        benchSupport::setUpGeometryClassSystem();
        return true;
    }();
    (void) ready;
    auto* cls = qel::findClassByName ("TextSplineGeometry");
    auto* text = cls != nullptr ? dynamic_cast<vimor::TextSplineGeometry*> (cls->createObject (nullptr)) : nullptr;
    if (text == nullptr)
    {
        std::fprintf (stderr, "TextSplineGeometry is not registered\n");
        std::exit (1);
    }
    text->addReference();
    text->font.name.setValue ("DejaVu Sans");
    text->text.setValue (benchText());
    text->maxDeviation.setValue (maxDeviation);
    text->maxDistance.setValue (0.0);
    text->maxLineWidth.setValue (lineWidths[0]);
    text->ensureGenerated();

    const auto path = glyphPath (*text);
    const float tolerance = (float) maxDeviation * 12.0f;
    float sum = 0.0f;
    const auto referencePoints = walk (path, tolerance, sum);
    if (text->getNumVertices() != referencePoints || referencePoints < 2000)
    {
        std::fprintf (stderr, "the geometry has %u vertices, the iterator %u points\n", text->getNumVertices(), referencePoints);
        std::exit (1);
    }

    int frame = 0;
    pairedRatio::Result result;
    for (auto _ : state)
    {
        result = pairedRatio::measure (
            [&] {
                text->maxLineWidth.setValue (lineWidths[++frame % 2]);
                text->ensureGenerated();
                benchmark::DoNotOptimize (text->getNumVertices());
            },
            [&] {
                benchmark::DoNotOptimize (walk (path, tolerance, sum));
            },
            300, 30);
    }
    if (text->getNumVertices() != referencePoints)
    {
        std::fprintf (stderr, "the last frame has %u vertices, the iterator %u points\n", text->getNumVertices(), referencePoints);
        std::exit (1);
    }
    benchmark::DoNotOptimize (sum);
    std::printf ("%u points per frame\n", referencePoints);
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("text spline laid out and flattened / path flattening iterator alone", result);
    text->releaseReference();
}
BENCHMARK (BM_TextSplineLaidOutEveryFrame)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
