// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
/** An annotated element with an owned 3D placement (a camera, for example). */
class Placed3dElement : public AnnotatedElement
{
    QEL_OBJECT (Placed3dElement, AnnotatedElement)

public:
    /** Declares placement. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No placement until the declared default is applied. */
    Placed3dElement();

    /** The placement, or null. */
    Placement3d* getPlacement() const { return dynamic_cast<Placement3d*> (placement.get()); }
    /** The placement's matrix; the identity without placement. */
    glm::mat4 getPlacementMatrix() const;

    /** Where the element lies in its parent's space. */
    qel::OwnedPointer<Placement3d> placement;
};

/** A renderable with an owned 3D placement (a light, a null object, for example). */
class Placed3dRenderable : public Renderable
{
    QEL_OBJECT (Placed3dRenderable, Renderable)

public:
    /** Declares placement. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No placement until the declared default is applied. */
    Placed3dRenderable();

    /** The placement, or null. */
    Placement3d* getPlacement() const { return dynamic_cast<Placement3d*> (placement.get()); }
    /** The placement's matrix; the identity without placement. */
    glm::mat4 getPlacementMatrix() const;

    /** Where the renderable lies in its parent's space. */
    qel::OwnedPointer<Placement3d> placement;
};

} // namespace vimor
