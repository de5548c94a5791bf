// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test shapes, generators, colorizers and renderers for the shape component: a disc whose distance
// and edge position have a closed form, a generator of one disc, a colorizer painting white
// inside, and a renderer that records what it draws.
#pragma once

#include "../_2dLayersTestSupport.h"

#include "Libraries/Graphics/Type/Vector2d.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace shapetest
{
constexpr double twoPi = 6.283185307179586;

/** A disc of the local space (centre localCenter, radius localRadius, unit square by default
    (0.5, 0.5), 0.5); placing it computes its centre and radius in pixels, which the shader reads:
    distance |p - c| - r, edge position r × the angle of p around c in [0, 2π). */
class TestDiscShape : public vimor::Shape
{
    QEL_OBJECT (TestDiscShape, vimor::Shape)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"Shape.kglsl\"\n"
                                           "struct TestDiscShape : Shape\n"
                                           "{\n"
                                           "    vec2 center;\n"
                                           "    float radius;\n"
                                           "    bool isClosed () { return true; }\n"
                                           "    void computeDistanceFunction (const in vec2 position, bool needsSignedDistance, out float signedDistance,\n"
                                           "                                 bool needsEdgePosition, out float edgePosition)\n"
                                           "    {\n"
                                           "        vec2 v = position - center;\n"
                                           "        signedDistance = length (v) - radius;\n"
                                           "        float a = atan (v.y, v.x);\n"
                                           "        if (a < 0.0)\n"
                                           "            a += 6.283185307179586;\n"
                                           "        edgePosition = a * radius;\n"
                                           "    }\n"
                                           "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestDiscShape::center, "Vector2d", "center");
        c.variable (&TestDiscShape::radius, "Real", "radius");
    }
    TestDiscShape()
    {
        center.setParent (this);
        radius.setParent (this);
    }

    bool isClosed() override
    {
        ++closedQueries;
        return true;
    }
    vimor::BoundingBox2d getBoundingBox() override { return { localCenter - glm::vec2 (localRadius), localCenter + glm::vec2 (localRadius) }; }
    void appendToPath (vimor::Path2d&) override {}
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override
    {
        const auto c = matrix * glm::vec4 (localCenter, 0.0f, 1.0f);
        center.setValue (c.x / c.w, c.y / c.w);
        radius.setValue (localRadius * glm::length (glm::vec2 (matrix[0])));
        ++placements;
        Shape::placeShape (matrix, resolution);
    }
    bool getEdgePoint (float, glm::vec2&, glm::vec2&, glm::vec2&) override { return false; }
    float computeEdgeLength() override { return (float) (twoPi * radius.getValue()); }

    /** The disc in pixels for a placement: the unit square onto the disc's box. */
    static glm::mat4 placementFor (glm::vec2 centre, float r)
    {
        return glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (centre - glm::vec2 (r), 0.0f)), glm::vec3 (2.0f * r, 2.0f * r, 1.0f));
    }
    /** Its distance at p, as the shader computes it. */
    double distanceAt (glm::dvec2 p) const { return glm::length (p - glm::dvec2 (center.getVector())) - radius.getValue(); }
    /** Its edge position at p, as the shader computes it. */
    double edgePositionAt (glm::dvec2 p) const
    {
        const auto v = p - glm::dvec2 (center.getVector());
        double a = std::atan2 (v.y, v.x);
        if (a < 0.0)
            a += twoPi;
        return a * radius.getValue();
    }

    graphics::Vector2d center;
    qel::Real radius;
    glm::vec2 localCenter { 0.5f };
    float localRadius = 0.5f;
    int closedQueries = 0;
    int placements = 0;
};

/** An atomic generator of one disc; counts how often it is asked for its shape. */
class TestDiscGenerator : public vimor::AtomicShapeGenerator
{
    QEL_OBJECT (TestDiscGenerator, vimor::AtomicShapeGenerator)

public:
    TestDiscGenerator() { disc.setParent (this); }
    vimor::Shape* getUpdatedShape() override
    {
        ++shapeRequests;
        return withShape ? &disc : nullptr;
    }
    TestDiscShape disc;
    int shapeRequests = 0;
    bool withShape = true;
};

/** White where the distance is negative (everywhere with paintEverywhere), else transparent. */
class TestWhiteColorizer : public vimor::ShapeColorizer
{
    QEL_OBJECT (TestWhiteColorizer, vimor::ShapeColorizer)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        _2dLayersTestSupport::declareText (c, "shaderSourceCode",
                                           "#include \"ShapeColorizer.kglsl\"\n"
                                           "struct TestWhiteColorizer : ShapeColorizer\n"
                                           "{\n"
                                           "    bool paintEverywhere;\n"
                                           "    vec4 computeShapeColor (const in FragmentAttributes attributes, in vec2 position, float signedDistance, float edgePosition)\n"
                                           "    {\n"
                                           "        return paintEverywhere || signedDistance < 0.0 ? vec4 (1.0) : vec4 (0.0);\n"
                                           "    }\n"
                                           "};\n");
        c.attribute ("creatableInteractively", "False");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestWhiteColorizer::paintEverywhere, "Boolean", "paintEverywhere"); }
    TestWhiteColorizer() { paintEverywhere.setParent (this); }
    qel::Boolean paintEverywhere;
};

/** Stands for the renderer component's simple colorizer until that component exists. */
class SimpleShapeColorizer : public TestWhiteColorizer
{
    QEL_OBJECT (SimpleShapeColorizer, TestWhiteColorizer)
};

/** What the test renderers drew: "<label> <shape number> <opacity> <edge offset>". */
inline std::vector<std::string>& drawLog()
{
    static std::vector<std::string> log;
    return log;
}

/** A shader-based renderer with the white colorizer whose quad is the shape's box in pixels (the
    whole target with wholeTarget); it records each shape drawn and can skip the first shape. */
class TestShapeRenderer : public vimor::ShaderBasedShapeRenderer
{
    QEL_OBJECT (TestShapeRenderer, vimor::ShaderBasedShapeRenderer)

public:
    vimor::ShapeColorizer* prepareColorizer (vimor::Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override
    {
        offsets.push_back (edgeOffset);
        lastTotal = totalLength;
        if (skipFirst && offsets.size() == 1)
            return nullptr;
        return ShaderBasedShapeRenderer::prepareColorizer (shape, edgeOffset, totalLength, resolution);
    }
    glm::mat4 computeQuadMatrix (vimor::Shape& shape) override
    {
        if (wholeTarget)
            return glm::mat4 (0.0f);
        const auto box = shape.getBoundingBox();
        return shape.placement.getMatrix() * glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (box.min, 0.0f)), glm::vec3 (box.max - box.min, 1.0f));
    }
    void renderShape (vimor::GraphicsRenderer& renderer, vimor::Shape& shape, vimor::ShapeColorizer& colorizer) override
    {
        auto* disc = dynamic_cast<TestDiscShape*> (&shape);
        std::ostringstream entry;
        entry << tag << " " << (disc != nullptr ? (int) disc->center.getVector().x : -1) << " " << colorizer.opacity.getValue();
        drawLog().push_back (entry.str());
        ShaderBasedShapeRenderer::renderShape (renderer, shape, colorizer);
    }

    std::string tag = "r";
    bool wholeTarget = false;
    bool skipFirst = false;
    std::vector<float> offsets;
    float lastTotal = 0.0f;
};

/** Drops the discs whose centre x (pixels) is in dropped; decorates the others with a placed shape. */
class TestDropModifier : public vimor::ParallelShapeModifier
{
    QEL_OBJECT (TestDropModifier, vimor::ParallelShapeModifier)

public:
    TestDropModifier() { placed.setParent (this); }
    vimor::Shape* decorate (vimor::Shape& shape) override
    {
        auto* disc = dynamic_cast<TestDiscShape*> (&shape);
        if (disc != nullptr && std::find (dropped.begin(), dropped.end(), (int) disc->center.getVector().x) != dropped.end())
            return nullptr;
        placed.shape.set (&shape, false);
        return &placed;
    }
    vimor::PlacedShape placed;
    std::vector<int> dropped;
};

/** An object giving everything under it a canvas of a set resolution (pixels, one millimetre
    each); a generator placed under it measures its values there. */
class TestCanvasHolder : public qel::Object, public vimor::CanvasProvider, public vimor::Canvas
{
    QEL_OBJECT (TestCanvasHolder, qel::Object)

public:
    vimor::Canvas* getCanvasOf (qel::Object*) override { return this; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return this; }
    glm::vec2 getSize() const override { return resolution * 0.001f; }
    glm::vec2 getResolution() const override { return resolution; }

    glm::vec2 resolution { 1000.0f, 1000.0f };
};

/** The test classes, and ShaderBasedShapeRenderer(SimpleShapeColorizer) when the renderer component
    has not declared it. */
class ShapeTestLibrary : public qel::Library
{
public:
    ShapeTestLibrary()
    {
        qel::declareClass<TestDiscShape> (*this, "TestDiscShape", "Shape");
        qel::declareClass<TestDiscGenerator> (*this, "TestDiscGenerator", "AtomicShapeGenerator");
        qel::declareClass<TestWhiteColorizer> (*this, "TestWhiteColorizer", "ShapeColorizer");
        qel::declareClass<TestShapeRenderer> (*this, "TestShapeRenderer", "ShaderBasedShapeRenderer(TestWhiteColorizer)");
        qel::declareClass<TestDropModifier> (*this, "TestDropModifier", "ParallelShapeModifier");
        qel::declareClass<TestCanvasHolder> (*this, "TestCanvasHolder", "Object");
        if (qel::findClassByName ("SimpleShapeColorizer") == nullptr)
            qel::declareClass<SimpleShapeColorizer> (*this, "SimpleShapeColorizer", "TestWhiteColorizer");
    }
    ~ShapeTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ShapeTests"; }
};

/** The plugin and the test classes, under the shape library so that they go with it. */
inline void ensureShapeTestLibrary()
{
    _2dLayersTestSupport::ensure2dLayersLibrary();
    auto* shape = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape");
    if (shape != nullptr && shape->findChildLibrary ("ShapeTests") == nullptr)
    {
        auto* tests = new ShapeTestLibrary();
        shape->addChildLibrary (tests);
        tests->initialize(); // only libraries added at the top are initialised by adding them
    }
}

/** An instance of the class named name, held. */
template <class T>
T* make (std::vector<vimortest::Held>& held, const char* name)
{
    auto* cls = qel::findClassByName (name);
    held.emplace_back (cls != nullptr ? cls->createObject (nullptr) : nullptr);
    return held.back().as<T>();
}

/** A disc generator without placement whose disc lies at centre, radius r, on a width × height target. */
inline TestDiscGenerator* makeDiscGenerator (std::vector<vimortest::Held>& held, glm::vec2 centre, float r, glm::vec2 resolution)
{
    auto* generator = make<TestDiscGenerator> (held, "TestDiscGenerator");
    if (generator == nullptr)
        return nullptr;
    generator->placement.set (nullptr, true);
    generator->disc.localCenter = centre / resolution;
    generator->disc.localRadius = r / resolution.x;
    return generator;
}

/** The hard-edged merge of two distances, written from the merger table for a joiner radius of 0. */
inline double mergeDistancesReference (int merger, double opacity, double e, double a)
{
    const auto blend = [opacity] (double x, double y) { return x + (y - x) * opacity; };
    switch (merger)
    {
        case 1: return blend (e, a);
        case 3: return blend (e, std::max (e, -a));
        case 4: return blend (e, std::max (e, a));
        case 5: return blend (e, std::min (std::max (e, blend (e, -a)), std::max (-e, a)));
        case 6: return blend (e, std::sqrt (e * e + a * a));
        case 7: return blend (e, std::max (e, (e - std::abs (a)) * std::sqrt (0.5)));
        case 8: return blend (e, std::max (e, std::min (e, -std::abs (a))));
        case 9: return blend (e, std::min (e, std::max (e, std::abs (a))));
        default: return blend (e, std::min (e, a));
    }
}
} // namespace shapetest
