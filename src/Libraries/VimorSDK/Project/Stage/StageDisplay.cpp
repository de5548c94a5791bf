// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void StageDisplay::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"source\"");
}

void StageDisplay::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageDisplay::source, "WeakPointer(ContentArea)", "source", { { "excludeFromPresets", "True" }, { "textWhenEmpty", "\"< Disconnected >\"" } });
}

StageDisplay::StageDisplay() : locator (new ColorStoredPixelLocator()), alphaTest (new AlphaTestFragmentModifier())
{
    source.setParent (this);
    locator->addReference();
    alphaTest->addReference();
    alphaTest->threshold.setValue (0.01, false);
}

StageDisplay::~StageDisplay()
{
    alphaTest->releaseReference();
    locator->releaseReference();
}

} // namespace vimor
