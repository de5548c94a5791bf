// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
class StandardLight;

/**
    The volume a directional light's shadow map covers, in the light's local frame, with the
    orthographic frustum that projects it. While automatic, fitToScene refits it to the geometry
    of the light's document as the light sees it; otherwise size and center are the user's.

    @code
    light.sceneBoundingBox.fitToScene (light);
    auto matrix = projection * glm::translate (glm::mat4 (1.0f), -light.sceneBoundingBox.center.getVector());
    @endcode
*/
class DirectionalLightBoundingBox : public qel::Object
{
    /** Declares display, automatic, size, center and frustum. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DirectionalLightBoundingBox, qel::Object);
    /** Automatic, displayed, at the origin, the frustum not inheriting an aspect ratio. */
    DirectionalLightBoundingBox();

    /** Manual: the frustum from size. Automatic: size, center and frustum from the bounds of the
        active node generators of the light's document in the light's frame; an empty scene
        changes nothing. */
    void fitToScene (StandardLight& light);

    /** Puts back a frustum that starts inheriting an aspect ratio. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** size and center while manual, display while automatic. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** frustum is never shown. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the box is drawn among the light's helpers. */
    qel::Boolean display { true };
    /** Whether the box follows the scene. */
    qel::Boolean automatic { true };
    /** The extents: across the light (x, y) and along it (z). */
    Size3d size;
    /** The centre in the light's frame. */
    Position3d center;
    /** The projection of the box. */
    OrthographicFrustum frustum;

private:
    void setFrustumFromBox (double width, double height, double depth);
};

/** Gathers, in a light's frame, the bounds of the active node generators it visits. */
class DirectionalLightSceneBoundingBoxVisitor : public DefaultElementVisitor
{
public:
    /** For light, with an empty box. */
    explicit DirectionalLightSceneBoundingBoxVisitor (StandardLight& light) : light (light) {}

    /** Adds the generator's bounds seen from the light, then visits its children. */
    void visitNodeGenerator (Element& generator) override;
    /** False: inactive elements and what they hold do not count. */
    bool shouldVisitInactiveElement (Element& element) override;

    /** The bounds found so far. */
    BoundingBox3d box;

private:
    StandardLight& light;
};

} // namespace vimor
