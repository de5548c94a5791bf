// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
/** Stands for the project creation dialog, which this system does not have: the class exists so
    that stored references to it resolve; nothing makes one. */
class ProjectCreationWizard : public qel::Object
{
    QEL_OBJECT (ProjectCreationWizard, qel::Object)

public:
    /** Never made by the class registry. */
    ProjectCreationWizard() : qel::Object (staticMetaClass) {}
};

} // namespace vimor
