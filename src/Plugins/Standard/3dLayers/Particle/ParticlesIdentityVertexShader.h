// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/** The vertex stage of the particle update pass: each particle record goes on unchanged to the
    update's geometry stage. Registered by the points component. */
class ParticlesIdentityVertexShader : public graphics::VertexShader
{
    QEL_OBJECT (ParticlesIdentityVertexShader, graphics::VertexShader)

public:
    /** A stage without variables. */
    ParticlesIdentityVertexShader() : VertexShader (staticMetaClass) {}
};

} // namespace vimor
