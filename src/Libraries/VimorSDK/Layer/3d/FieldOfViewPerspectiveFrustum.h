// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Frustum.h"

namespace vimor
{
/**
    The perspective frustum of cameras: a horizontal and a vertical field of view kept
    consistent with the aspect ratio. While the ratio is inherited from the canvas the horizontal
    angle leads and the vertical follows; with a custom ratio the angles are free and the ratio
    follows them, or the angles follow a new ratio (keeping the image area at unit distance).

    @code
    frustum.horizontal.setDegrees (100.0);   // vertical follows the canvas's shape
    @endcode
*/
class FieldOfViewPerspectiveFrustum : public PerspectiveFrustum
{
    QEL_OBJECT (FieldOfViewPerspectiveFrustum, PerspectiveFrustum)

public:
    /** Declares friendlyName "Perspective". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the default angles "91.4929 deg" and "60 deg". */
    static void declareVariables (qel::DeclarationContext& c);
    /** 91.4929 by 60 degrees. */
    FieldOfViewPerspectiveFrustum();

    /** Both angles from the custom ratio (a zero part becomes 1 first), keeping the product of
        the half-angle tangents. */
    void setAnglesFromAspectRatio();
    /** Takes the canvas's ratio as the custom ratio and the vertical angle from the horizontal. */
    void adaptToCanvas (const Canvas& canvas) override;
    /** Also horizontal and vertical. */
    bool affectsProjection (const qel::Object* child) const override;
    /** Links the angles and the ratio, then the perspective frustum's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Reads the older saved forms. */
    bool load (qel::ObjectImporter& importer) override;
    /** Ignores the saved "linked" and "ratio"; else the frustum's rule. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True: a change is recorded for the frustum as a whole. */
    bool recordsChangesAsWhole() const override;
    /** vertical is editable only with a custom ratio. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

private:
    void setAngle (qel::Angle& angle, double radians, double minimum, double maximum);
};

} // namespace vimor
