// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/** A placement given directly as a 4x4 matrix (the anchor is hidden and not applied). */
class Matrix3dPlacement : public Placement3d
{
    QEL_OBJECT (Matrix3dPlacement, Placement3d)

public:
    /** Declares matrix. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity. */
    Matrix3dPlacement();
    /** matrix := the given one. */
    void setMatrix (const glm::mat4& m) override;
    /** matrix. */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The placement. */
    graphics::Matrix4d matrix;
};

} // namespace vimor
