// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the graphics component (and the element classes its textures name).
#pragma once

#include "../Element/ElementTestSupport.h"
#include "../Function/FunctionTestSupport.h"
#include "Geometry/GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/VimorSDKGraphicsLibrary.h"

namespace sdkgraphicstest
{
/** Adds the element classes and the graphics component under "VimorSDK" unless they are there. */
inline void ensureGraphicsLibrary()
{
    functionTestSupport::ensureFunctionClasses(); // gradients are colour functions
    geometrytest::ensureGeometryLibrary();        // the renderer's shader classes hold geometries and vertex modifiers
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Graphics") == nullptr)
    {
        auto* graphics = new vimor::VimorSDKGraphicsLibrary();
        sdk->addChildLibrary (graphics);
        graphics->initialize(); // only the top-level library initialises what it is given
    }
}

/** A test whose suite loads the graphics component. */
class GraphicsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureGraphicsLibrary(); }
    // Its common include "Common.kglsl" would meet the shader-program test classes' one in the
    // GL tests of other suites.
    static void TearDownTestSuite() { qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics"); }
};
} // namespace sdkgraphicstest
