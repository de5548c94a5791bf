// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace fieldOfViewFrustum
{
// Keeps two view angles and an aspect ratio consistent through the relation ratio = tan
// (horizontal / 2) / tan (vertical / 2). An edit arrives in childChanged, which works out the
// dependent value under a ChangeGuard and then passes the change to the base class. Loading sets
// the angles from older saved states under the same guard, so that the links do not disturb
// half-read values. Angles are in radians throughout; degree converts the limits and defaults.
constexpr double degree = glm::pi<double>() / 180.0;

// Returns null for a null state, a missing variable or one of another type, so callers can read
// the value without checking its type again.
const qel::State* findSaved (const qel::State* state, const char* name, qel::State::Type type)
{
    auto* saved = state != nullptr ? state->findVariablePointer (name) : nullptr;
    return saved != nullptr && saved->getType() == type ? saved : nullptr;
}
} // namespace fieldOfViewFrustum

void FieldOfViewPerspectiveFrustum::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Perspective\"");
}

void FieldOfViewPerspectiveFrustum::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("horizontal", "default", "\"91.4929 deg\"");
    c.variableAttribute ("vertical", "default", "\"60 deg\"");
}

FieldOfViewPerspectiveFrustum::FieldOfViewPerspectiveFrustum()
{
    using fieldOfViewFrustum::degree;
    // The two defaults fit a 16:9 image: tan (45.746 deg) / tan (30 deg) = 1.0264 / 0.5774, about
    // 1.778.
    horizontal.setValue (std::clamp (91.4929 * degree, 0.0, 180.0 * degree), false);
    vertical.setValue (std::clamp (60.0 * degree, 0.0, 180.0 * degree), false);
}

void FieldOfViewPerspectiveFrustum::setAngle (qel::Angle& angle, double radians, double minimum, double maximum)
{
    // A step that divided by zero keeps the previous angle.
    if (std::isfinite (radians))
        angle.setValue (std::clamp (radians, minimum, maximum));
}

void FieldOfViewPerspectiveFrustum::setAnglesFromAspectRatio()
{
    using fieldOfViewFrustum::degree;
    auto* ratio = customAspectRatio.get();
    if (ratio == nullptr)
        return;
    // A zero part is replaced before the division below, so r is finite and not zero.
    if (ratio->getNumerator() == 0 || ratio->getDenominator() == 0)
        ratio->setValue (ratio->getNumerator() == 0 ? 1 : ratio->getNumerator(), ratio->getDenominator() == 0 ? 1 : ratio->getDenominator());
    const double r = (double) ((float) ratio->getNumerator() / (float) ratio->getDenominator());
    const double c = std::tan (vertical.getValue() / 2.0);
    const double e = std::tan (horizontal.getValue() / 2.0);
    // At unit distance the image is 2e wide and 2c high; k is the new height and k * r the new
    // width, with the same area. From the default angles, r = 1 gives k = sqrt (2.0528 * 1.1547) =
    // 1.54, so both angles become about 75.2 degrees.
    const double k = std::sqrt ((2.0 * e) * (2.0 * c) / r);
    setAngle (horizontal, 2.0 * std::atan (k * r / 2.0), 0.0, 180.0 * degree);
    setAngle (vertical, 2.0 * std::atan (k / 2.0), 0.0, 180.0 * degree);
}

void FieldOfViewPerspectiveFrustum::adaptToCanvas (const Canvas& canvas)
{
    using fieldOfViewFrustum::degree;
    // The horizontal angle is left alone: at 90 degrees and a ratio of 2, the vertical becomes 2 *
    // atan (0.5), about 53.1 degrees. Nothing changes when takeCanvasRatio returns false.
    if (takeCanvasRatio (canvas))
        setAngle (vertical, 2.0 * std::atan (std::tan (horizontal.getValue() / 2.0) / getInheritedAspectRatio()), 0.0, 180.0 * degree);
}

bool FieldOfViewPerspectiveFrustum::affectsProjection (const qel::Object* child) const
{
    return child == &horizontal || child == &vertical || PerspectiveFrustum::affectsProjection (child);
}

void FieldOfViewPerspectiveFrustum::childChanged (qel::Object* child, qel::Object* origin)
{
    using fieldOfViewFrustum::degree;
    // The setters below can report back to this method; the guard makes such nested calls skip the
    // linking, which would otherwise set the values against each other again.
    if (! isChangeGuarded())
    {
        ChangeGuard guard (*this);
        const bool custom = customAspectRatio.isEnabled();
        auto* ratio = customAspectRatio.get();
        const double inherited = getInheritedAspectRatio();
        // Matches an edit of a direct member of the custom ratio, such as its numerator. It is
        // tested first because here the angles must follow the ratio, not the reverse.
        if (custom && ratio != nullptr && origin != nullptr && origin->getParent() == ratio)
            setAnglesFromAspectRatio();
        else if (child == &horizontal || child == &vertical)
        {
            auto& changed = child == &horizontal ? horizontal : vertical;
            // The edited angle is held to 10 to 170 degrees, which keeps its half-angle tangent
            // between about 0.087 and 11.4. The angle derived from it gets the wider 0 to 180
            // limit, since narrowing it would break the ratio.
            setAngle (changed, changed.getValue(), 10.0 * degree, 170.0 * degree);
            const double th = std::tan (horizontal.getValue() / 2.0), tv = std::tan (vertical.getValue() / 2.0);
            // With a custom ratio the other angle stays put and the ratio gives way: 90 by 60
            // degrees yields 1 / 0.577, about 1.73.
            if (custom)
                setCustomRatioFromReal (th / tv);
            else if (child == &horizontal)
                setAngle (vertical, 2.0 * std::atan (th / inherited), 0.0, 180.0 * degree);
            else
                setAngle (horizontal, 2.0 * std::atan (tv * inherited), 0.0, 180.0 * degree);
        }
    }
    PerspectiveFrustum::childChanged (child, origin);
}

bool FieldOfViewPerspectiveFrustum::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returns true without reading anything; load looks up "linked" in the state itself.
    if (name == "linked" || name == "ratio")
        return true;
    return PerspectiveFrustum::loadVariable (importer, name);
}

bool FieldOfViewPerspectiveFrustum::load (qel::ObjectImporter& importer)
{
    using namespace fieldOfViewFrustum;
    using Type = qel::State::Type;
    auto* state = importer.getCurrentState();
    // Only a variables state of version 0 is read by hand below; anything else goes to
    // loadAsPerspective.
    if (state == nullptr || state->getType() != Type::variablesType || state->getVersion() != 0)
        return loadAsPerspective (importer);

    // The oldest form: angles in radians, one of them derived from the canvas.
    ChangeGuard guard (*this);
    if (state->findVariablePointer ("clippingDistances") != nullptr)
    {
        qel::ObjectImporter::VariableScope scope (importer, "clippingDistances");
        if (scope.isEntered())
            loadVariable (importer, "clippingDistances");
    }
    auto* canvas = findCanvas (this);
    const double canvasRatio = canvas != nullptr ? canvas->getAspectRatio() : 1.0;
    if (auto* savedVertical = findSaved (state, "vertical", Type::realType))
    {
        setAngle (vertical, savedVertical->getReal(), 0.0, 180.0 * degree);
        auto* savedHorizontal = findSaved (state, "horizontal", Type::realType);
        // Two saved angles more than 1e-4 radians apart mean a custom ratio. The flag has to be
        // set before the test below, which decides whether the horizontal angle is derived from
        // the canvas or taken from the state.
        if (savedHorizontal != nullptr && std::abs (savedHorizontal->getReal() - savedVertical->getReal()) > 1e-4)
            customAspectRatio.enabled.setValue (true);
        if (! customAspectRatio.isEnabled())
            setAngle (horizontal, 2.0 * std::atan (canvasRatio * std::tan (vertical.getValue() / 2.0)), 0.0, 180.0 * degree);
        else
            setAngle (horizontal, savedHorizontal != nullptr ? savedHorizontal->getReal() : 0.0, 0.0, 180.0 * degree);
        return true;
    }
    // Reached only without a saved real vertical angle. A saved "linked" of false also means a
    // custom ratio.
    if (auto* linked = findSaved (state, "linked", Type::booleanType); linked != nullptr && ! linked->getBoolean())
        customAspectRatio.enabled.setValue (true);
    if (state->findVariablePointer ("horizontal") != nullptr)
        return loadAsPerspective (importer);
    // With neither angle to read, the vertical becomes 60 degrees and the horizontal follows the
    // canvas, or equals it when no canvas was found and the ratio is 1.
    setAngle (vertical, 60.0 * degree, 0.0, 180.0 * degree);
    setAngle (horizontal, 2.0 * std::atan (canvasRatio * std::tan (30.0 * degree)), 0.0, 180.0 * degree);
    return true;
}

bool FieldOfViewPerspectiveFrustum::recordsChangesAsWhole() const
{
    // One edit can also move the other angle or the custom ratio, so the values belong together in
    // a single record.
    return true;
}

bool FieldOfViewPerspectiveFrustum::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &vertical)
    {
        // Declared before the test, so the dependency is registered whichever way the answer
        // falls.
        declarator.declareDependency (const_cast<qel::Boolean*> (&customAspectRatio.enabled));
        if (! customAspectRatio.isEnabled())
            return false;
    }
    return PerspectiveFrustum::isVariableEditable (variable, declarator);
}

} // namespace vimor
