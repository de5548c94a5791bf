// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries with the renderer and the layer components for the 2D layer tests.
#pragma once

#include "../../Graphics/Renderer/RendererTestSupport.h"

#include "Libraries/VimorSDK/Layer/VimorSDKLayerLibrary.h"

namespace layer2dtest
{
/** Adds the renderer components and the SDK's layer component unless they are there. */
inline void ensureLayerLibrary()
{
    renderertest::ensureRendererLibrary();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("Layer") == nullptr)
    {
        auto* layer = new vimor::VimorSDKLayerLibrary();
        sdk->addChildLibrary (layer);
        layer->initialize(); // only the top-level library initialises what it is given
    }
}

/** Removes the layer and graphics components again. */
inline void unloadLayerLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("Layer");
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
