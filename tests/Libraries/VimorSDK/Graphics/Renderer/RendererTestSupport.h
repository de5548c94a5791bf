// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the geometry and renderer components for the renderer tests.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../../Function/FunctionTestSupport.h"
#include "../Geometry/GeometryTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"
#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

namespace renderertest
{
/** Adds the graphics context classes, the element classes, the SDK's geometry component, its
    layer component (whose fragment modifiers every draw's fragment stage includes) and its graphics
    component (with the renderer and blending-mode components) unless they are there. */
inline void ensureRendererLibrary()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    functionTestSupport::ensureFunctionClasses(); // gradients are colour functions
    auto* sdk = top.findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Graphics") == nullptr || sdk->findChildLibrary ("Layer") == nullptr)
    {
        // Each component names classes of the other in its variables (textures in the layer
        // component, fragment modifiers in the graphics one): both are added before either is
        // initialised, and one left without the other is made again.
        sdk->removeChildLibrary ("Layer");
        sdk->removeChildLibrary ("Graphics");
        sdk->removeChildLibrary ("Geometry"); // a geometry component of its own; the graphics one brings it
        auto* graphics = new vimor::VimorSDKGraphicsLibrary();
        auto* layer = new vimor::VimorSDKLayerLibrary();
        sdk->addChildLibrary (graphics);
        sdk->addChildLibrary (layer);
        graphics->initialize(); // only the top-level library initialises what it is given
        layer->initialize();
    }
}

/** Removes the SDK's graphics component again: its common include "Common.kglsl" would meet the
    one of the shader-program test classes in the GL tests of other suites. */
inline void unloadGraphicsLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("Graphics");
}

/** A test whose suite loads the graphics and renderer components, and unloads the graphics
    component at its end. */
class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureRendererLibrary(); }
    static void TearDownTestSuite() { unloadGraphicsLibrary(); }
};

/** Records the reports of the calling thread's execution context for its lifetime. */
class ScopedReports
{
public:
    ScopedReports() : context (qel::getExecutionContext()), view (new View (lines)) { context->addView (view); }
    ~ScopedReports() { context->removeView (view); }
    ScopedReports (const ScopedReports&) = delete;
    ScopedReports& operator= (const ScopedReports&) = delete;

    /** How many recorded lines contain text. */
    int count (const juce::String& text) const
    {
        int n = 0;
        for (auto& line : lines)
            n += line.contains (text) ? 1 : 0;
        return n;
    }

    /** "Information: ...", "Warning: ..." or "Error: ..." lines. */
    juce::StringArray lines;

private:
    struct View : qel::ExecutionContextView
    {
        explicit View (juce::StringArray& l) : lines (l) {}
        void error (const juce::String& text) override { lines.add ("Error: " + text); }
        void warning (const juce::String& text) override { lines.add ("Warning: " + text); }
        void information (const juce::String& text) override { lines.add ("Information: " + text); }
        juce::StringArray& lines;
    };
    qel::ExecutionContext* context;
    View* view;
};

/** Installs fresh standard resources as the calling thread's instance for the scope. */
struct ScopedResources
{
    ScopedResources() : resources (std::make_unique<vimor::GraphicsStandardResources>()) { vimor::GraphicsStandardResources::setInstance (resources.get()); }
    ~ScopedResources()
    {
        vimor::GraphicsStandardResources::setInstance (nullptr);
    }
    ScopedResources (const ScopedResources&) = delete;
    ScopedResources& operator= (const ScopedResources&) = delete;
    std::unique_ptr<vimor::GraphicsStandardResources> resources;
};

/** The same, named for the graphics component's own classes. */
using GraphicsComponentTest = RendererTest;

} // namespace renderertest
