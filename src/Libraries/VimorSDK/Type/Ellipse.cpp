// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Ellipse.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"

#include <cmath>

namespace vimor
{
// Describes an ellipse in pixels and turns it into a matrix in canvas fractions, so getMatrix
// depends on the canvas found for the object as well as on its own variables. For loading, load
// notes the state's version in loadingVersion, and loadVariable reads it to decide how "size" is
// to be understood.
void Ellipse::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Ellipse::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" }, { "oftenAnimated", "True" } });
    c.variable (&Ellipse::size, "Size2d(PositivePixels)", "size", { { "default", "{width=1000.0, height=1000.0, linked=True}" }, { "oftenAnimated", "True" } });
    c.variable (&Ellipse::rotation, "Angle", "rotation", { { "oftenAnimated", "True" } });
}

Ellipse::Ellipse() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The member is a plain Size2d, so its specific class is looked up by name and set before any
    // values.
    size.setClass (qel::findClassByName ("Size2d(PositivePixels)"));
    size.linked.setValue (true, true);
    size.setSize (1000.0, 1000.0, true);
}

glm::mat3 Ellipse::getMatrix() const
{
    const auto centre = center.getVector();
    const auto* canvas = findCanvas (const_cast<Ellipse*> (this));
    // Without a resolution there is nothing to divide by; the zero columns send every point to the
    // centre.
    if (! canvas->hasResolution())
        return glm::mat3 (glm::vec3 (0.0f), glm::vec3 (0.0f), glm::vec3 (centre, 1.0f));

    const auto resolution = canvas->getResolution();
    const float a = (float) size.getWidth() / 2.0f;
    const float e = (float) size.getHeight() / 2.0f;
    const float t = (float) rotation.getValue();
    // The rotation is applied in pixels and each row is then divided by its own canvas side, so a
    // non-square canvas does not skew the shape. Size 1000 × 500, rotation 0 on a 2000 × 1000
    // canvas gives a = 500, e = 250 and the columns (0.25, 0, 0) and (0, -0.25, 0).
    return glm::mat3 (glm::vec3 (a * std::cos (t) / resolution.x, a * std::sin (t) / resolution.y, 0.0f),
                      glm::vec3 (e * std::sin (t) / resolution.x, -e * std::cos (t) / resolution.y, 0.0f),
                      glm::vec3 (centre, 1.0f));
}

bool Ellipse::canConvertTo (const qel::Object& target) const
{
    return (target.getClass() != nullptr && target.getClass() == qel::classOf<graphics::Matrix3d>()) || Object::canConvertTo (target);
}

bool Ellipse::load (qel::ObjectImporter& importer)
{
    const auto* state = importer.getCurrentState();
    // Without a state the version is -1, which is read as the current form.
    loadingVersion = state != nullptr ? state->getVersion() : -1;
    if (loadingVersion == 0)
    {
        // Before the size was in pixels it was relative to the canvas: start from the whole canvas.
        const auto resolution = findCanvas (this)->getResolution();
        // Unlinked first, since the canvas sides may differ. This size remains if the state has no
        // "size".
        size.linked.setValue (false, true);
        size.setSize ((double) resolution.x, (double) resolution.y, true);
    }
    const bool result = Object::load (importer);
    // Reset so that a later loadVariable outside this call does not take "size" for the old form.
    loadingVersion = -1;
    return result;
}

bool Ellipse::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "size" || loadingVersion != 0)
        return Object::loadVariable (importer, name);

    // The old size was the half-extent relative to the canvas.
    Canvas2dSize relative;
    relative.setParent (this);
    // Half of the canvas each way matches the whole-canvas size set in load.
    relative.setSize (0.5, 0.5, false);
    if (! importer.importObject (relative))
        return false;
    size.linked.setValue (relative.linked.getValue(), true);
    // Doubling turns half-extents into full axes: 0.25 of a 1920 pixel wide canvas is 480, stored
    // as 960.
    size.setSize (2.0 * relative.getWidthValue()->getPixelValue(), 2.0 * relative.getHeightValue()->getPixelValue(), true);
    return true;
}

void Ellipse::convertTo (qel::Object& target) const
{
    if (target.getClass() != nullptr && target.getClass() == qel::classOf<graphics::Matrix3d>())
        if (auto* matrix = dynamic_cast<graphics::Matrix3d*> (&target))
            return matrix->setMatrix (getMatrix());
    Object::convertTo (target);
}

} // namespace vimor
