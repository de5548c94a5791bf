// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/** A placement by position only: T(position). The anchor is ignored and setMatrix does nothing. */
class Position3dPlacement : public Placement3d
{
    /** Declares position. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Position3dPlacement, Placement3d);
    /** At the origin. */
    Position3dPlacement();

    /** Nothing. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(position). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** Where the placed object lies. */
    Position3d position;
};

/** A mirror about the axes whose flag is on, then moved: T(position) × S(sx, sy, sz), each scale
    −1 when its flag is on and +1 otherwise. The anchor is ignored and setMatrix does nothing. */
class Mirror3dPlacement : public Placement3d
{
    /** Declares mirrorX (on), mirrorY, mirrorZ and position. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Mirror3dPlacement, Placement3d);
    /** Mirrored along x, at the origin. */
    Mirror3dPlacement();

    /** Nothing. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(position) × S(sx, sy, sz). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** Mirrors along x. */
    qel::Boolean mirrorX;
    /** Mirrors along y. */
    qel::Boolean mirrorY;
    /** Mirrors along z. */
    qel::Boolean mirrorZ;
    /** Where the mirrored object lies. */
    Position3d position;
};

} // namespace vimor
