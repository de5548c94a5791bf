// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/VimorSDKProjectLibrary.h"

#include "Libraries/VimorSDK/Project/Pipeline/VimorSDKProjectPipelineLibrary.h"
#include "Libraries/VimorSDK/Project/Stage/VimorSDKProjectStageLibrary.h"

namespace vimor
{
VimorSDKProjectLibrary::VimorSDKProjectLibrary()
{
    addChildLibrary (new VimorSDKProjectPipelineLibrary());
    addChildLibrary (new VimorSDKProjectStageLibrary());
    // later: Project, ProjectDocument, ProjectCreationWizard
}

VimorSDKProjectLibrary::~VimorSDKProjectLibrary()
{
    removeChildLibrary ("Stage");
    removeChildLibrary ("Pipeline");
}

juce::String VimorSDKProjectLibrary::getName() const
{
    return "Project";
}

} // namespace vimor
