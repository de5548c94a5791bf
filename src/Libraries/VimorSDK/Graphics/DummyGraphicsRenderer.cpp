// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"

#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include <memory>

namespace vimor
{
// Stands in for a real renderer where code only needs one to query. The drawing, light, group and
// helper calls have empty bodies, and the queries answer with fixed neutral values, so no call
// here changes later answers. The only state is the gamma set here and two function-level statics
// shared by all instances: the standard resources and the empty helper list.
DummyGraphicsRenderer::DummyGraphicsRenderer() : GraphicsRenderer (staticMetaClass), gamma (2.2) {}

DummyGraphicsRenderer::~DummyGraphicsRenderer() = default;

std::pair<int, int> DummyGraphicsRenderer::getTargetResolution()
{
    return { 0, 0 };
}

bool DummyGraphicsRenderer::areHelpersDisplayed()
{
    return false;
}

Camera* DummyGraphicsRenderer::getCamera()
{
    // Callers that take this renderer have to handle a null camera, although isInsideCamera()
    // answers true.
    return nullptr;
}

bool DummyGraphicsRenderer::isInsideCamera()
{
    return true;
}

void DummyGraphicsRenderer::pushLights (const std::vector<LightShader*>&) {}
void DummyGraphicsRenderer::popLights (int) {}
// The output vector is left as the caller passed it: nothing is appended, not even when a default
// light is asked for.
void DummyGraphicsRenderer::getLights (bool, std::vector<LightShader*>&) {}

glm::mat4 DummyGraphicsRenderer::getModelToTargetMatrix()
{
    return glm::mat4 (1.0f);
}

const graphics::GammaValue& DummyGraphicsRenderer::getRenderingGamma()
{
    return gamma;
}

BlendingMode::Value DummyGraphicsRenderer::getBlendingMode()
{
    return BlendingMode::replace;
}

GraphicsStandardResources* DummyGraphicsRenderer::getStandardResources()
{
    // Made on first use, destroyed at exit; never initialised on a context.
    static auto resources = std::make_unique<GraphicsStandardResources>();
    return resources.get();
}

void DummyGraphicsRenderer::flipFrontFace() {}

bool DummyGraphicsRenderer::isFrontFaceClockwise()
{
    return false;
}

void DummyGraphicsRenderer::beginGroup (int, int) {}
void DummyGraphicsRenderer::endGroup() {}
void DummyGraphicsRenderer::setClampColor (bool) {}
void DummyGraphicsRenderer::helper (qel::Object*) {}
void DummyGraphicsRenderer::helper (HelpersHost&) {}
void DummyGraphicsRenderer::clearHelpers() {}

const HelpersHost::HelpersVector& DummyGraphicsRenderer::getHelpers() const
{
    // Static, so the returned reference stays valid after the renderer is gone.
    static HelpersVector empty;
    return empty;
}

} // namespace vimor
