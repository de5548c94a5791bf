// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void EngineGeneralConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EngineGeneralConfiguration::profile, "Boolean", "profile");
}

EngineGeneralConfiguration::EngineGeneralConfiguration()
{
    profile.setParent (this);
}

void EngineConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EngineConfiguration::general, "EngineGeneralConfiguration", "general");
}

EngineConfiguration::EngineConfiguration()
{
    general.setParent (this);
}

} // namespace vimor
