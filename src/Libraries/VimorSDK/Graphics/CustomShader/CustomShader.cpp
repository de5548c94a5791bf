// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"

#include "Libraries/Framework/Runtime/Service.h"

namespace vimor
{
void applyShaderSourceCodeChange (graphics::CustomShaderInterface& custom, qel::DynamicVariableVector* owner)
{
    auto* service = qel::getCurrentService();
    if (service == nullptr)
        return;
    const auto name = service->getName();
    // The data side owns the edited element and declares; the rendering side receives the
    // declared variables through mirroring and only needs a new program.
    if (name == "rendering")
        custom.updateShaderSourceCodeHash();
    else if (name == "data" && owner != nullptr)
        qel::updateDynamicVariables (*owner);
}

} // namespace vimor
