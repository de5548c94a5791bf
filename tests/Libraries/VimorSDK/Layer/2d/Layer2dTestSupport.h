// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the renderer and the layer components for the 2D layer tests.
#pragma once

#include "../../Graphics/Renderer/RendererTestSupport.h"

namespace layer2dtest
{
/** Adds the renderer components and the SDK's layer component unless they are there. */
inline void ensureLayerLibrary()
{
    renderertest::ensureRendererLibrary();
}

/** Removes the graphics component again (see renderertest::unloadGraphicsLibrary). */
inline void unloadLayerLibrary()
{
    renderertest::unloadGraphicsLibrary();
}

/** A test whose suite loads the layer component. */
class Layer2dTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureLayerLibrary(); }
    static void TearDownTestSuite() { unloadLayerLibrary(); }
};

} // namespace layer2dtest
