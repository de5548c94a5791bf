// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Supplies what techniques share: the registration of the interface's shader source, and empty
// endBlending and releaseGpuResources hooks, so a subclass with nothing to undo or release need
// only implement the two pure virtual methods.
void BlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "BlendingModeTechnique.kglsl");
}

BlendingModeTechnique::BlendingModeTechnique (qel::Class* cls) : Object (cls) {}

BlendingModeTechnique::~BlendingModeTechnique() = default;

void BlendingModeTechnique::endBlending (graphics::GraphicsContext&) {}

void BlendingModeTechnique::releaseGpuResources (graphics::GraphicsContext&) {}

} // namespace vimor
