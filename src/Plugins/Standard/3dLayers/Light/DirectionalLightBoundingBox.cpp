// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/DirectionalLightBoundingBox.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

#include <glm/glm.hpp>

namespace vimor
{
namespace
{
// Does nothing when the component is null or is not a Real, as the cast then gives null.
void setComponent (qel::Object* component, double value)
{
    if (auto* real = dynamic_cast<qel::Real*> (component))
        real->setValue (value);
}
} // namespace

void DirectionalLightBoundingBox::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalLightBoundingBox::display, "Boolean", "display", { { "default", "True" } });
    c.variable (&DirectionalLightBoundingBox::automatic, "Boolean", "automatic", { { "default", "True" } });
    c.variable (&DirectionalLightBoundingBox::size, "Size3d(PositiveReal)", "size", {});
    c.variable (&DirectionalLightBoundingBox::center, "Position3d", "center", {});
    c.variable (&DirectionalLightBoundingBox::frustum, "OrthographicFrustum", "frustum", { { "default", "{inheritedAspectRatio = {enabled = False}}" } });
}

DirectionalLightBoundingBox::DirectionalLightBoundingBox()
{
    qel::parentDeclaredMembers (*this);
    // Gives the size the same class as its declaration, with PositiveReal components; if the class
    // is not found, the size keeps the one it has.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveReal)"))
        size.setClass (sizeClass);
    // Width and height come from the box, so a ratio inherited from elsewhere must not change
    // them. childChanged keeps this switched off later on.
    frustum.inheritedAspectRatio.enabled.setValue (false, false);
}

void DirectionalLightBoundingBox::setFrustumFromBox (double width, double height, double depth)
{
    frustum.size.setSize (width, height);
    // Each end on its own, as an edit of that end.
    setComponent (frustum.clippingDistances.getComponentObject (2), -0.5 * depth);
    // The depth is split evenly about 0: a depth of 10 gives clipping distances of -5 and 5. The
    // center is not used here, so the distances are relative to the middle of the box.
    setComponent (frustum.clippingDistances.getComponentObject (3), 0.5 * depth);
}

void DirectionalLightBoundingBox::fitToScene (StandardLight& light)
{
    // In manual mode the size that was set is the input and the scene is not visited; in automatic
    // mode the size is overwritten with the result.
    if (! automatic.getValue())
    {
        setFrustumFromBox (size.getX(), size.getY(), size.getZ());
        return;
    }
    // Climbs to the outermost element, so that the visit covers the whole tree holding the light
    // and not just its own branch.
    Element* root = &light;
    while (auto* parent = root->getParentElement())
        root = parent;
    DirectionalLightSceneBoundingBoxVisitor visitor (light);
    root->accept (visitor);

    const auto& box = visitor.box;
    // Compared in single precision: a NaN corner leaves the box empty.
    if (! (box.max.x >= box.min.x && box.max.y >= box.min.y && box.max.z >= box.min.z))
        return;
    // An empty box has returned by now, leaving center, size and frustum as they were. For x
    // running from -2 to 6, the middle is 2 and the extent 8.
    const glm::vec3 middle = (box.max + box.min) * 0.5f;
    const glm::vec3 extent = box.max - box.min;
    setComponent (center.getX(), middle.x);
    setComponent (center.getY(), middle.y);
    setComponent (center.getZ(), middle.z);
    size.setSize (extent.x, extent.y, extent.z);
    setFrustumFromBox (extent.x, extent.y, extent.z);
}

void DirectionalLightBoundingBox::childChanged (qel::Object* child, qel::Object* origin)
{
    // Reverts any change that turns the inherited ratio on. If this write notifies in turn, the
    // ratio is already off and the condition stops the recursion.
    if (child == &frustum && frustum.inheritedAspectRatio.isEnabled())
        frustum.inheritedAspectRatio.enabled.setValue (false, true);
    Object::childChanged (child, origin);
}

bool DirectionalLightBoundingBox::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &size || variable == &center || variable == &display)
    {
        // Declared before the test, so the dependency on automatic is recorded whichever way the
        // answer goes.
        declarator.declareDependency (const_cast<qel::Boolean*> (&automatic));
        // One comparison covers both modes: automatic on locks size and center (true == true),
        // automatic off locks display (false == false).
        if (automatic.getValue() == (variable != &display))
            return false;
    }
    return Object::isVariableEditable (variable, declarator);
}

bool DirectionalLightBoundingBox::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The frustum is derived from the box by setFrustumFromBox, so it is kept out of view.
    if (variable == &frustum)
        return false;
    return Object::isVariableVisible (variable, declarator);
}

//==============================================================================
void DirectionalLightSceneBoundingBoxVisitor::visitNodeGenerator (Element& element)
{
    auto* generator = dynamic_cast<NodeGenerator*> (&element);
    Node* node = nullptr;
    // Finds the nearest node above, whose world matrix places the geometry. A generator with no
    // node above it adds nothing to the box.
    for (auto* e = element.getParentElement(); e != nullptr && node == nullptr; e = e->getParentElement())
        node = dynamic_cast<Node*> (e);
    if (generator != nullptr && node != nullptr)
    {
        // Read from right to left: node space to world, then world to the light's space. The box
        // is therefore aligned with the light's axes, as its orthographic frustum needs.
        const glm::mat4 toLight = glm::inverse (light.worldMatrix.getMatrix()) * node->worldMatrix.getMatrix();
        // A generator not drawn yet has no output: its geometry is asked for, so that the first
        // frame's box already holds it instead of being fitted again on the next frame.
        if (generator->getOutputGeometry() != nullptr)
            box.extendWithTransformedBox (toLight, generator->getBoundingBox());
        else if (auto* geometry = generator->getGeometry())
            box.extendWithTransformedBox (toLight, geometry->getBoundingBox());
    }
    // Reached for skipped generators too, so the default handling of the visit still takes place.
    DefaultElementVisitor::visitNodeGenerator (element);
}

bool DirectionalLightSceneBoundingBoxVisitor::shouldVisitInactiveElement (Element&)
{
    // Inactive elements are left out, so they cannot enlarge the fitted box.
    return false;
}

} // namespace vimor
