// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

namespace vimor
{
class Camera;

/**
    A group of the 3D scene: placed renderables (nodes, lights, nested groups) and cameras under
    one placement, with a main animation. 3D scene files are read into groups, which the group
    importer rebuilds as groups that keep referring to the file.
*/
class Group3d : public Placed3dRenderable
{
    QEL_OBJECT (Group3d, Placed3dRenderable)

public:
    /** Declares friendlyName = "3D Group". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mainAnimation, cameras and renderables. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty group. */
    Group3d();
    /** The visitor's group kind. */
    void accept (ElementVisitor& visitor) override;

    /** The group's main animation. */
    MainAnimationOwnedPointer mainAnimation;
    /** The cameras of the group. */
    qel::OwnedVector<Camera> cameras;
    /** What the group holds, in order. */
    qel::OwnedVector<Renderable> renderables;
};

} // namespace vimor
