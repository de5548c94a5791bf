// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/NoiseFunctionParameters.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include <limits>

namespace vimor
{
void NoiseFunctionParameters::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "NoiseFunctionParameters.kglsl");
}

void NoiseFunctionParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NoiseFunctionParameters::seed, "Seed", "seed");
    c.variable (&NoiseFunctionParameters::scale, "Size2d(PositiveReal)", "scale", { { "default", "{width=0.1, height=0.1, linked=True}" } });
    c.variable (&NoiseFunctionParameters::offset, "Canvas2dPosition", "offset", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&NoiseFunctionParameters::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&NoiseFunctionParameters::fractalize, "Percentage", "fractalize", { { "default", "1." }, { "advanced", "True" } });
    c.variable (&NoiseFunctionParameters::octaves, "StrictlyPositiveInteger", "octaves", { { "default", "1" } });
    c.variable (&NoiseFunctionParameters::frequencyMultiplier, "Percentage", "frequencyMultiplier", { { "default", "0.5" }, { "advanced", "True" } });
    c.variable (&NoiseFunctionParameters::absolute, "Boolean", "absolute");
}

NoiseFunctionParameters::NoiseFunctionParameters() : offset (glm::vec2 (0.5f))
{
    qel::parentDeclaredMembers (*this);
    scale.setClass (qel::findClassByName ("Size2d(PositiveReal)"));
    scale.setSize (0.1, 0.1, false);
    scale.linked.setValue (true, false);
    transport.length.setValue (std::numeric_limits<double>::max(), false); // "+oo"
    fractalize.setValue (1.0, false);
    frequencyMultiplier.setValue (0.5, false);
}

NoiseFunctionParameters::~NoiseFunctionParameters() = default;

} // namespace vimor
