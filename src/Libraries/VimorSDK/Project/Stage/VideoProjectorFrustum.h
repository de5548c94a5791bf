// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"

namespace vimor
{
/**
    The optics of a video projector: a perspective frustum defined by a throw ratio (throw
    distance over image width) and kept in step with the field-of-view angles. Changing the focal
    distance moves automatic clipping distances to 1/100 and 10 times it; with autoFocalDistance
    the focal distance follows the nearest active stage surface on the projector's axis.

    @code
    optics.throwRatio.setValue (1.0);   // horizontal becomes 2·atan (0.5)
    @endcode
*/
class VideoProjectorFrustum : public PerspectiveFrustum
{
    QEL_OBJECT (VideoProjectorFrustum, PerspectiveFrustum)

public:
    /** Declares creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** The angles of throw ratio 2 at 16:9; declares throwRatio, focalDistance and autoFocalDistance. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Throw ratio 2, focal distance 10, clipping 0.1 to 100, a focal-distance update pending. */
    VideoProjectorFrustum();

    /** Reads the canvas's ratio into the custom ratio and, when it changed, the vertical angle
        from the throw ratio. */
    void adaptToCanvas (const Canvas& canvas) override;
    /** Also throwRatio, horizontal and vertical. */
    bool affectsProjection (const qel::Object* child) const override;
    /** Couples the throw ratio, the angles and the clipping distances, then the perspective
        frustum's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The frustum's update, then the automatic focal distance when one is pending. */
    void postUpdate (FrameInformation& frame) override;
    /** Skips the older "window". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** focalDistance is editable only while autoFocalDistance is off. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The volume's outline with its far end at the focal distance. */
    void renderMappingHelpers (GraphicsRenderer& renderer) override;

    /** Asks for the automatic focal distance to be measured again at the next update. */
    void requestFocalDistanceUpdate() noexcept { focalDistanceUpdatePending = true; }
    /** Whether the automatic focal distance is to be measured at the next update. */
    bool isFocalDistanceUpdatePending() const noexcept { return focalDistanceUpdatePending; }
    /** Sets focalDistance (unrecorded) to the distance of the nearest hit of the projector's axis
        on an active surface of the stage, in front of the projector; true when it found one. */
    bool updateAutomaticFocalDistance();

    /** Throw distance over image width. */
    qel::PositiveMeters throwRatio;
    /** The distance at which the image is sharp. */
    qel::PositiveMeters focalDistance;
    /** Whether the focal distance follows the nearest surface on the axis. */
    qel::Boolean autoFocalDistance;

private:
    void setAngle (qel::Angle& angle, double radians);
    bool focalDistanceUpdatePending = true;
};

} // namespace vimor
