// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the geometry and renderer components for the renderer tests.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../Geometry/GeometryTestSupport.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/VimorSDKGraphicsRendererLibrary.h"
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"

namespace renderertest
{
/** Adds the graphics context classes, the SDK, its geometry component and the renderer component
    under "VimorSDK" unless they are there. */
inline void ensureRendererLibrary()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    geometrytest::ensureGeometryLibrary();
    auto* sdk = top.findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Renderer") == nullptr)
    {
        auto* renderer = new vimor::VimorSDKGraphicsRendererLibrary();
        sdk->addChildLibrary (renderer);
        renderer->initialize();
    }
}

/** Adds the element classes, the graphics component and the renderer component unless they are there. */
inline void ensureGraphicsAndRendererLibraries()
{
    elementTestSupport::ensureElementClasses();
    ensureRendererLibrary();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Graphics") == nullptr)
    {
        auto* graphics = new vimor::VimorSDKGraphicsLibrary();
        sdk->addChildLibrary (graphics);
        graphics->initialize();
    }
}

/** A test whose suite loads the graphics and renderer components. */
class GraphicsComponentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureGraphicsAndRendererLibraries(); }
};

/** A test whose suite loads the renderer component. */
class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureRendererLibrary(); }
};

} // namespace renderertest
