// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

namespace vimor
{
/** Shows the output of another layer generator, designated through an element reference; its
    source resolution follows the referenced generator's. No texture while the target is not
    preloaded or not active. */
class ReferenceLayerGenerator : public ReferenceElement<LayerGenerator, ExternalResolutionLayerGenerator>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceLayerGenerator, ExternalResolutionLayerGenerator);
    /** An empty reference. */
    ReferenceLayerGenerator();

    /** A new target updates the source resolution; then the reference's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Updates the source resolution, then the reference's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The referenced generator's texture when it is preloaded and active; else null. */
    Texture* getExternalTexture() override;
    /** Updates the source resolution. */
    void onReferencedElementChanged() override;

private:
    void updateSourceResolution();
};

} // namespace vimor
