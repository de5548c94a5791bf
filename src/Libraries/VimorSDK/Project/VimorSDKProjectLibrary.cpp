// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/VimorSDKProjectLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Pipeline/VimorSDKProjectPipelineLibrary.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectCreationWizard.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Libraries/VimorSDK/Project/Stage/VimorSDKProjectStageLibrary.h"

namespace vimor
{
// Assembles the project level of the class registry: two child libraries first, then three classes
// of its own. The destructor runs the same steps backwards.
VimorSDKProjectLibrary::VimorSDKProjectLibrary()
{
    addChildLibrary (new VimorSDKProjectPipelineLibrary());
    addChildLibrary (new VimorSDKProjectStageLibrary());
    qel::declareClass<Project> (*this, "Project", "AnnotatedElement");
    qel::declareClass<ProjectDocument> (*this, "ProjectDocument", "Document(Project)");
    qel::declareClass<ProjectCreationWizard> (*this, "ProjectCreationWizard", "Object", { .isAbstract = true });
}

VimorSDKProjectLibrary::~VimorSDKProjectLibrary()
{
    // Works on a local copy and in reverse, so ProjectDocument, whose base expression names
    // Project, goes before Project.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
    // Children are found by the text their getName returns, and the one added last leaves first.
    removeChildLibrary ("Stage");
    removeChildLibrary ("Pipeline");
}

juce::String VimorSDKProjectLibrary::getName() const
{
    return "Project";
}

} // namespace vimor
