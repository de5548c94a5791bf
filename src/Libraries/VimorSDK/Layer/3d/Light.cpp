// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Light.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"

namespace vimor
{
void LightVisibilityScope::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("compoAndSubCompos", compoAndSubCompos);
    cls.addValue ("compo", compo);
}

void Light::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Light::intensity, "Percentage", "intensity", { { "default", "1.0" }, { "advanced", "True" }, { "excludeFromPresets", "True" }, { "oftenAnimated", "True" } });
    c.variable (&Light::visibilityScope, "LightVisibilityScope", "visibilityScope", { { "default", "\"compoAndSubCompos\"" } });
}

Light::Light()
{
    intensity.setParent (this);
    visibilityScope.setParent (this);
}

LightShader* Light::getLightShader()
{
    return nullptr;
}

void Light::accept (ElementVisitor& visitor)
{
    visitor.visitLight (*this);
}

} // namespace vimor
