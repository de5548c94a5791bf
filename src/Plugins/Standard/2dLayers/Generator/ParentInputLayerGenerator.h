// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

namespace vimor
{
/** Shows the input that the enclosing element is processing (the layer under a modifier that
    renders a composition, or a virtual screen's content), with its resolution and depth. Without
    a published input it has no texture and reports "Could not find parent input texture". */
class ParentInputLayerGenerator : public ExternalResolutionLayerGenerator
{
    QEL_OBJECT (ParentInputLayerGenerator, ExternalResolutionLayerGenerator)

public:
    /** Input not missing. */
    ParentInputLayerGenerator() = default;

    /** Without a source resolution, takes that of the nearest enclosing composition-based
        modifier's canvas; then the variables' initialisation. */
    void initializeVariables() override;
    /** The published input's version when there is one, else the frame number. */
    std::int64_t computeContentVersion() override;
    /** The missing input as an error, else the generator's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Clears the missing-input flag; true. */
    bool preload() override;
    /** Clears the missing-input flag; true. */
    bool activate() override;
    /** Clears the missing-input flag. */
    void deactivate() override;
    /** Whether the published input has a depth map. */
    bool hasDepthMap() override;
    /** The published input's depth map. */
    DepthMap* getDepthMap() override;
    /** The published input's texture, taking its resolution; null (and the input missing) when
        nothing is published. */
    Texture* getExternalTexture() override;

    /** Whether the last texture query found no input. */
    bool isInputMissing() const noexcept { return inputMissing; }

private:
    bool inputMissing = false;
};

} // namespace vimor
