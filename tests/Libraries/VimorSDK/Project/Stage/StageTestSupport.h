// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stage component over the layer component, with small stage element kinds of the tests.
#pragma once

#include "../../Layer/3d/Layer3dTestSupport.h"
#include "../ProjectTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

namespace stagetest
{
/** A concrete stage element that is hit-tested by a box. */
class BoxStageElement : public vimor::StageElement, public vimor::HitTestable
{
    QEL_OBJECT (BoxStageElement, vimor::StageElement)

public:
    BoxStageElement() = default;
    bool hasBoundingBox() override { return true; }
    vimor::BoundingBox3d getBoundingBox() override { return box; }
    bool hasBoundingSphere() override { return true; }
    vimor::BoundingSphere getBoundingSphere() override { return vimor::BoundingSphere (box); }

    vimor::BoundingBox3d box { glm::vec3 (-1.0f), glm::vec3 (1.0f) };
};

/** A surface-like stage element: the surface slot, no children visited. */
class TestSurface : public vimor::StageElement
{
    QEL_OBJECT (TestSurface, vimor::StageElement)

public:
    TestSurface() = default;
    void accept (vimor::ElementVisitor& visitor) override { visitor.visitSurface (*this); }
};

/** An LED screen kind with the elements it places, one pixel in size. */
class TestLedScreen : public vimor::LedScreen
{
    QEL_OBJECT (TestLedScreen, vimor::LedScreen)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestLedScreen::elements, "OwnedVector(StageElement)", "elements"); }
    TestLedScreen() { elements.setParent (this); }
    ~TestLedScreen() override { elements.clear (false); }
    vimor::PixelLocator* updatePixelLayout() override { return nullptr; }
    vimor::LightShader* getLightShader (vimor::Texture*) override { return nullptr; }
    glm::vec2 getSize() const override { return { 1.0f, 1.0f }; }
    void renderHelpers (vimor::GraphicsRenderer&, bool) override { ++drawn; }
    vimor::Geometry* getGeometry() override { return geometry; }

    qel::OwnedVector<vimor::StageElement> elements;
    /** The geometry the screen answers; not owned. */
    vimor::Geometry* geometry = nullptr;
    /** The helpers drawn by every screen. */
    static inline int drawn = 0;
};

/** A fixture type linking the areas it is given. */
class TestFixtureType : public vimor::FixtureType
{
    QEL_OBJECT (TestFixtureType, vimor::FixtureType)

public:
    TestFixtureType() = default;
    void collectLinkedElements (qel::Selection<vimor::ContentArea>& areas) override
    {
        for (auto* area : linked)
            areas.add (area, false, true);
    }
    void renderOnContentMap (vimor::GraphicsRenderer&, vimor::ContentMap&, vimor::StageDisplayColorizer&) override {}

    std::vector<vimor::ContentArea*> linked;
};

/** A colorizer of the tests, computing nothing. */
class TestColorizer : public vimor::StageDisplayColorizer
{
    QEL_OBJECT (TestColorizer, vimor::StageDisplayColorizer)

public:
    TestColorizer() = default;
};

/** A geometry of triangles that counts its draws. */
struct CountedTriangles : vimor::DummyGeometry
{
    CountedTriangles() { properties = { vimor::GeometryProperty::triangles }; }
    bool render (vimor::GraphicsRenderer&, vimor::GeometryProperty::Value, int) override
    {
        ++draws;
        return true;
    }
    int draws = 0;
};

/** A generator answering a geometry of counted triangles. */
class TestPlaneGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (TestPlaneGenerator, vimor::NodeGenerator)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("friendlyName", "\"Plane\""); }
    TestPlaneGenerator() { triangles->addReference(); }
    ~TestPlaneGenerator() override { triangles->releaseReference(); }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return triangles; }

    CountedTriangles* triangles = new CountedTriangles();
};

/** A generator answering the geometry it is given (counted). */
class TestGeometryGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (TestGeometryGenerator, vimor::NodeGenerator)

public:
    TestGeometryGenerator() = default;
    ~TestGeometryGenerator() override
    {
        if (geometry != nullptr)
            geometry->releaseReference();
    }
    /** Answers g from now on. */
    void setGeometry (vimor::Geometry* g)
    {
        g->addReference();
        if (geometry != nullptr)
            geometry->releaseReference();
        geometry = g;
    }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return geometry; }

    vimor::Geometry* geometry = nullptr;
};

/** A node renderer with a surface side, under the name of the older surface renderer. */
class TestSurfaceNodeRenderer : public vimor::NodeUser
{
    QEL_OBJECT (TestSurfaceNodeRenderer, vimor::NodeUser)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestSurfaceNodeRenderer::side, "SurfaceSide", "side"); }
    TestSurfaceNodeRenderer() { side.setParent (this); }
    bool acceptsGeometry (vimor::GeometryProperty::Value type) override { return type == vimor::GeometryProperty::triangles; }

    vimor::SurfaceSide side;
};

/** A calibration point that counts its stage drawings. */
class TestLocator : public vimor::Locator
{
    QEL_OBJECT (TestLocator, vimor::Locator)

public:
    TestLocator() = default;
    void renderStageHelpers (vimor::GraphicsRenderer&, const vimor::StageRenderingParameters&) override { ++drawn; }
    int drawn = 0;
};

/** A fixture. */
class TestFixture : public vimor::FixtureStageElement
{
    QEL_OBJECT (TestFixture, vimor::FixtureStageElement)

public:
    TestFixture() = default;
};

class StageTestLibrary : public qel::Library
{
public:
    StageTestLibrary()
    {
        qel::declareClass<BoxStageElement> (*this, "BoxStageElement", "StageElement");
        qel::declareClass<TestSurface> (*this, "TestSurface", "StageElement");
        qel::declareClass<TestLedScreen> (*this, "TestLedScreen", "LedScreen");
        qel::declareClass<TestFixtureType> (*this, "TestFixtureType", "FixtureType");
        qel::declareClass<TestFixture> (*this, "TestFixture", "FixtureStageElement");
        qel::declareClass<TestColorizer> (*this, "TestColorizer", "StageDisplayColorizer");
        qel::declareClass<TestPlaneGenerator> (*this, "TestPlaneGenerator", "NodeGenerator");
        qel::declareClass<TestSurfaceNodeRenderer> (*this, "SurfaceNodeRenderer", "NodeUser");
        qel::declareClass<TestGeometryGenerator> (*this, "TestGeometryGenerator", "NodeGenerator");
        qel::declareClass<TestLocator> (*this, "TestLocator", "Locator");
    }
    ~StageTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "StageTests"; }
};

/** Adds the test kinds unless they are there. */
inline void ensureStageTestClasses()
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("StageTests") == nullptr)
    {
        auto* library = new StageTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** The layer component, the project component (with the stage) and the test kinds. */
inline void ensureStageLibrary()
{
    layertest::ensureLayerLibrary();
    // The stage holds real compositions (a projector's processor): the layer tests' stand-in
    // "Compo" would become their base class and reach their variables at its own offsets.
    if (auto* layerTests = qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/LayerTests");
        layerTests != nullptr && qel::findClassByName ("Compo") == qel::classOf<layertest::TestCompo>())
        layerTests->removeClass (qel::classOf<layertest::TestCompo>());
    projecttest::ensureProjectLibrary();
    ensureStageTestClasses();
}

/** Removes the test kinds, the project component and the layer component. */
inline void unloadStageLibrary()
{
    qel::getTopLevelLibrary().removeChildLibrary ("StageTests");
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("Project");
    layertest::unloadLayerLibrary();
}

/** A suite with the stage component. */
class StageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureStageLibrary(); }
    static void TearDownTestSuite() { unloadStageLibrary(); }
};

/** A new object of the class named name, as T; null when there is no such class. */
template <class T>
T* make (const char* name)
{
    return layertest::make<T> (name);
}

/** Gives element a position-orientation placement at position. */
inline void placeAt (vimor::StageElement& element, const glm::vec3& position)
{
    auto* placement = new vimor::PositionOrientation3dPlacement();
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), position));
    element.placement.set (placement, true);
}

/** The translation of a matrix. */
inline glm::vec3 translationOf (const glm::mat4& m)
{
    return glm::vec3 (m[3]);
}

/** Loads text (with the state version given) into object; the reports. */
inline juce::String load (qel::Object& object, const juce::String& text, int version)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, text, "test");
    if (state == nullptr)
        return reports;
    state->setVersion (version);
    qel::ObjectImporter importer (context, state);
    importer.importObject (object);
    return reports;
}

} // namespace stagetest
