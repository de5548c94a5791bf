// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/SceneTarget.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

namespace vimor
{
/** The pipeline's defaults: the default scene target, the qualities compositions and processors
    inherit, and the time base. */
class SetupParameters : public Element
{
    QEL_OBJECT (SetupParameters, Element)

public:
    /** Declares defaultTarget, defaultContentQuality, defaultProcessorQuality and timeBase. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Content quality hdr16Bits at gamma 1.0, processor quality clamped8Bits at gamma 2.2,
        50/1 time base. */
    SetupParameters();

    /** A state without version (older documents) keeps a content gamma of 2.2 unless it stores
        one. */
    bool load (qel::ObjectImporter& importer) override;
    /** Older names: skipped resolutions; "defaultTargetInScenes" is defaultTarget. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The scene target layers of scenes draw into by default. */
    SceneTargetWeakPointer defaultTarget;
    /** What automatic qualities of compositions outside the pipeline take. */
    RenderingParameters defaultContentQuality;
    /** What automatic qualities of content maps and processor compositions take. */
    RenderingParameters defaultProcessorQuality;
    /** The pipeline's frame rate. */
    VideoTimeBase timeBase { 50, 1 };
};

} // namespace vimor
