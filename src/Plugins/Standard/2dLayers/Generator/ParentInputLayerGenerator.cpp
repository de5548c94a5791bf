// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ParentInputLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Passes on the texture, depth map and version that an enclosing element has published in the
// current RenderContextGlobalsScope. Only the resolution and the inputMissing flag are kept
// between calls. getExternalTexture sets the flag at each query, checkValidity turns it into an
// error, and preload, activate and deactivate clear it, so an error reports a query made since the
// last of these.
void ParentInputLayerGenerator::initializeVariables()
{
    // A zero in either dimension counts as no resolution; one that is already set is kept.
    if (sourceResolution.getWidth() == 0 || sourceResolution.getHeight() == 0)
    {
        // The modifier's class sits in a folder above this one: found by name.
        auto* compoBased = qel::findClassByName ("CompoBasedLayerModifier");
        for (auto* object = getParent(); object != nullptr && compoBased != nullptr; object = object->getParent())
            if (object->getClass() != nullptr && object->getClass()->inheritsFrom (compoBased))
            {
                if (auto* canvas = findCanvas (object))
                {
                    const glm::vec2 resolution = canvas->getResolution();
                    setExternalResolution ((int) resolution.x, (int) resolution.y);
                }
                // The nearest such modifier ends the walk even when no canvas is found for it, and
                // the resolution then stays unset here.
                break;
            }
    }
    ExternalResolutionLayerGenerator::initializeVariables();
}

std::int64_t ParentInputLayerGenerator::computeContentVersion()
{
    const auto version = RenderContextGlobalsScope::getCurrent().parentInputVersion;
    // A negative version means that none was published, while 0 is valid: version 0 gives 0, but
    // -1 at frame 120 gives 120, so the content then counts as new from frame to frame.
    return version >= 0 ? version : getFrameNumber();
}

bool ParentInputLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (inputMissing)
    {
        result.setError ("Could not find parent input texture");
        return false;
    }
    return ExternalResolutionLayerGenerator::checkValidity (result);
}

bool ParentInputLayerGenerator::preload()
{
    inputMissing = false;
    return true;
}

bool ParentInputLayerGenerator::activate()
{
    inputMissing = false;
    return true;
}

void ParentInputLayerGenerator::deactivate()
{
    inputMissing = false;
}

bool ParentInputLayerGenerator::hasDepthMap()
{
    return RenderContextGlobalsScope::getCurrent().parentInputDepthMap != nullptr;
}

DepthMap* ParentInputLayerGenerator::getDepthMap()
{
    return RenderContextGlobalsScope::getCurrent().parentInputDepthMap;
}

Texture* ParentInputLayerGenerator::getExternalTexture()
{
    const auto& current = RenderContextGlobalsScope::getCurrent();
    // A zero component leaves the last known resolution in place. Fractions are cut off, so 1919.6
    // becomes 1919.
    if (current.parentInputResolution.x != 0.0f && current.parentInputResolution.y != 0.0f)
        setExternalResolution ((int) current.parentInputResolution.x, (int) current.parentInputResolution.y);
    // Assigned in both cases, so a later query that finds a texture withdraws the error.
    inputMissing = current.parentInputTexture == nullptr;
    return current.parentInputTexture;
}

} // namespace vimor
