// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/VimorSDKProjectLibrary.h"

#include "Libraries/VimorSDK/Project/Pipeline/VimorSDKProjectPipelineLibrary.h"

namespace vimor
{
VimorSDKProjectLibrary::VimorSDKProjectLibrary()
{
    addChildLibrary (new VimorSDKProjectPipelineLibrary());
    // later: the child "Stage", then Project, ProjectDocument, ProjectCreationWizard
}

VimorSDKProjectLibrary::~VimorSDKProjectLibrary()
{
    removeChildLibrary ("Pipeline");
}

juce::String VimorSDKProjectLibrary::getName() const
{
    return "Project";
}

} // namespace vimor
