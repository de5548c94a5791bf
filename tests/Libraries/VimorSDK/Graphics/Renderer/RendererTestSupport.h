// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the geometry and renderer components for the renderer tests.
#pragma once

#include "../../Element/ElementTestSupport.h"
#include "../Geometry/GeometryTestSupport.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"

namespace renderertest
{
/** Adds the graphics context classes, the element classes, the SDK's geometry component and its
    graphics component (with the renderer and blending-mode components) unless they are there. */
inline void ensureRendererLibrary()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    elementTestSupport::ensureElementClasses();
    geometrytest::ensureGeometryLibrary();
    auto* sdk = top.findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Graphics") == nullptr)
    {
        auto* graphics = new vimor::VimorSDKGraphicsLibrary();
        sdk->addChildLibrary (graphics);
        graphics->initialize(); // only the top-level library initialises what it is given
    }
}

/** A test whose suite loads the graphics and renderer components. */
class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureRendererLibrary(); }
};

/** The same, named for the graphics component's own classes. */
using GraphicsComponentTest = RendererTest;

} // namespace renderertest
