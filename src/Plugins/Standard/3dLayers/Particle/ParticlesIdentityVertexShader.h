// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Shader/ShaderStages.h"

namespace vimor
{
/** The vertex stage of the particle update pass: each particle record goes on unchanged to the
    update's geometry stage. Registered by the points component. */
class ParticlesIdentityVertexShader : public graphics::VertexShader
{
    QEL_OBJECT (ParticlesIdentityVertexShader, graphics::VertexShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A stage without variables. */
    ParticlesIdentityVertexShader() : VertexShader (staticMetaClass) {}
};

} // namespace vimor
