// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Fraction.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace vimor
{
namespace frustumHelpers
{
// Turns clipping distances, an aspect ratio and either a size or view angles into a projection
// matrix, and caches it until something it depends on changes. In each per-frame update the
// canvas's ratio is taken over first and the matrix is published after it, through getAspectRatio
// and computeProjectionMatrix, which the orthographic and perspective kinds override. Edits arrive
// through childChanged, which marks the cache dirty; the orthographic kind also links size and
// ratio there, under a guard that keeps its own writes from setting off further linking. A formula
// that yields a non-finite element gives the identity and raises a flag that checkValidity turns
// into an error. Loading also converts values from older saved states.
bool readNumber (const qel::State* saved, double& value)
{
    if (saved == nullptr)
        return false;
    if (saved->getType() == qel::State::Type::realType)
        value = saved->getReal();
    else if (saved->getType() == qel::State::Type::integerType)
        value = (double) saved->getInteger();
    else
        return false;
    // The value has already been written at this point, even when it is NaN or infinite, so a
    // caller must test the result before using it.
    return std::isfinite (value);
}

// T and T⁻¹ of the image rotation: the rotation turns about the centre of the unit square.
const glm::mat4 toCentre = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0.5f, 0.0f));
const glm::mat4 fromCentre = glm::translate (glm::mat4 (1.0f), glm::vec3 (-0.5f, -0.5f, 0.0f));
} // namespace frustumHelpers

//==============================================================================
void Frustum::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "Frustum.kglsl");
}

void Frustum::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Frustum::clippingDistances, "ClippingDistanceInterval", "clippingDistances");
    c.readOnlyVariable (&Frustum::projectionMatrix, "Matrix4d", "projectionMatrix", { { "internal", "True" }, { "dynamic", "True" } });
    c.readOnlyVariable (&Frustum::inheritedAspectRatio, "Option(PositiveReal)", "inheritedAspectRatio", { { "default", "{enabled = True, value = 1.0}" } });
    c.variable (&Frustum::customAspectRatio, "Option(Rational)", "customAspectRatio", { { "default", "{ value = {p=1, q=1} }" } });
}

// The inherited ratio starts enabled at 1, so getAspectRatio gives 1 until a canvas supplies
// another ratio.
Frustum::Frustum()
{
    qel::parentDeclaredMembers (*this);
    if (auto* intervalClass = qel::classOf<ClippingDistanceInterval>())
        clippingDistances.setClass (intervalClass);
    inheritedAspectRatio.enabled.setValue (true, false);
    if (auto* value = inheritedAspectRatio.get())
        value->setValue (1.0, false);
    if (auto* ratio = customAspectRatio.get())
        ratio->setValue (1, 1);
}

// The aspect ratio is ignored here; subclasses with a real projection override this together with
// isProjectionDegenerate, so that the matrix and the validity check agree.
glm::mat4 Frustum::computeProjectionMatrix (float)
{
    return glm::mat4 (1.0f);
}

void Frustum::adaptToCanvas (const Canvas&)
{
}

bool Frustum::isPerspective() const
{
    return false;
}

float Frustum::getCustomAspectRatio() const
{
    auto* ratio = customAspectRatio.get();
    // A zero denominator is answered with 0 instead of a division. The enabled flag is not looked
    // at, so callers test it themselves.
    if (ratio == nullptr || ratio->getDenominator() == 0)
        return 0.0f;
    return (float) ratio->getNumerator() / (float) ratio->getDenominator();
}

double Frustum::getInheritedAspectRatio() const
{
    auto* value = inheritedAspectRatio.get();
    return value != nullptr ? value->getValue() : 1.0;
}

// The first enabled source wins. The canvas is asked directly only when both options are disabled,
// and 1 is the last resort without a canvas.
float Frustum::getAspectRatio()
{
    if (customAspectRatio.isEnabled())
        return getCustomAspectRatio();
    if (inheritedAspectRatio.isEnabled())
        return (float) getInheritedAspectRatio();
    if (auto* canvas = findCanvas (this))
        return canvas->getAspectRatio();
    return 1.0f;
}

// Aspect ratio changes need no entry here, because getProjectionMatrix compares the ratio itself.
// Any other input of an overriding projection has to be named in the override, or has to call
// invalidateProjection.
bool Frustum::affectsProjection (const qel::Object* child) const
{
    return child == &clippingDistances;
}

bool Frustum::isProjectionDegenerate()
{
    return false;
}

const glm::mat4& Frustum::getProjectionMatrix()
{
    const float aspect = getAspectRatio();
    // The ratio is compared on every read because it can change without any child of the frustum
    // changing, for example when it comes straight from the canvas. The returned reference points
    // at the cache, so its content changes with the next recomputation.
    if (dirty || aspect != cachedAspectRatio)
    {
        cachedProjection = computeProjectionMatrix (aspect);
        cachedAspectRatio = aspect;
        dirty = false;
    }
    return cachedProjection;
}

void Frustum::publishProjectionMatrix()
{
    const auto& current = getProjectionMatrix();
    // Writing only on a difference keeps an unchanged projection from notifying its dependents on
    // every frame.
    if (projectionMatrix.getMatrix() != current)
        projectionMatrix.setMatrix (current);
}

glm::vec2 Frustum::getCanvasResolution()
{
    auto* canvas = findCanvas (this);
    return canvas != nullptr ? canvas->getResolution() : glm::vec2 (0.0f);
}

void Frustum::updateInheritedAspectRatio()
{
    if (auto* canvas = findCanvas (this))
        updateInheritedAspectRatio (*canvas);
}

void Frustum::updateInheritedAspectRatio (const Canvas& canvas)
{
    // The guard covers the whole update: adaptToCanvas may write the orthographic width, and
    // without the guard childChanged would take that for a user's edit and recompute the height
    // from it.
    qel::VolatileTransactionBuilder unrecorded (*this);
    ChangeGuard guard (*this);
    // A canvas without shape keeps the previous ratio: a ratio of 0 would collapse the projection.
    if (const double ratio = canvas.getAspectRatio(); ratio > 0.0 && std::isfinite (ratio))
        if (auto* value = inheritedAspectRatio.get(); value != nullptr && value->getValue() != ratio)
            value->setValue (ratio);
    // This must follow the write above, because the orthographic override reads the inherited
    // ratio to find its new width.
    if (! customAspectRatio.isEnabled())
        adaptToCanvas (canvas);
}

// The custom ratio is written even while it is disabled, so enabling it later starts from the last
// canvas shape. A 1920 by 1080 canvas reduces to 16:9; against a stored 1:1 that is a change and
// gives true, and the next call with the same canvas gives false.
bool Frustum::takeCanvasRatio (const Canvas& canvas)
{
    const auto resolution = canvas.getResolution();
    const auto w = (std::int64_t) resolution.x, h = (std::int64_t) resolution.y;
    const auto canvasRatio = h == 0 ? qel::Fraction { 0, 1 } : qel::Fraction { (int) w, (int) h }.reduced();
    auto* ratio = customAspectRatio.get();
    if (ratio == nullptr)
        return false;
    int p = 0, q = 1;
    // Both sides are compared in lowest terms, so a stored 32:18 counts as equal to a canvas of
    // 16:9 and is left as it is.
    ratio->getReduced (p, q);
    if (canvasRatio.p == p && canvasRatio.q == q)
        return false;
    ratio->setValue ((int) canvasRatio.p, (int) canvasRatio.q);
    return true;
}

void Frustum::setCustomRatioFromReal (double ratio)
{
    // A width divided by a zero height arrives here as infinity or NaN and is dropped, which
    // leaves the previous custom ratio in place.
    if (auto* custom = customAspectRatio.get(); custom != nullptr && std::isfinite (ratio))
        custom->setFromReal (ratio);
}

// One bad element replaces the whole matrix, since a partly valid projection would still spread
// NaN or infinity to the points it transforms. The flag is only ever raised, so callers initialise
// it to false.
glm::mat4 Frustum::finiteOrIdentity (const glm::mat4& m, bool& degenerate) noexcept
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (! std::isfinite (m[c][r]))
            {
                degenerate = true;
                return glm::mat4 (1.0f);
            }
    return m;
}

void Frustum::renderVolumeHelpers (GraphicsRenderer& renderer, const glm::mat4& inverse, float pointSize, bool nearCornersToOrigin, const glm::vec3* redEnd)
{
    // Projections end in clip space: its corners are at ±1.
    static const glm::vec2 corners[4] = { { 1.0f, 1.0f }, { -1.0f, 1.0f }, { -1.0f, -1.0f }, { 1.0f, -1.0f } };
    // Undoes the projection for one clip-space point. The division by w is needed because the
    // inverse of a perspective matrix gives a w other than 1; for an orthographic one w stays 1
    // and the division changes nothing.
    const auto back = [&inverse] (glm::vec2 c, float z) {
        const auto p = inverse * glm::vec4 (c, z, 1.0f);
        return glm::vec3 (p) / p.w;
    };
    glm::vec3 nearCorners[4], farCorners[4];
    for (int i = 0; i < 4; ++i)
    {
        // Depth -1 is the near plane and +1 the far plane. With near at 0.1 and no shift or
        // rotation, the near corners come back at z = -0.1, since the view looks along negative z.
        nearCorners[i] = back (corners[i], -1.0f);
        farCorners[i] = back (corners[i], 1.0f);
    }
    const glm::vec3 origin (0.0f);
    if (renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
    {
        // Each turn draws one near edge, one far edge and the edge joining them, twelve in all;
        // the modulo closes both rectangles from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i)
        {
            renderer.renderLine (nearCorners[i], nearCorners[(i + 1) % 4]);
            renderer.renderLine (farCorners[i], farCorners[(i + 1) % 4]);
            renderer.renderLine (nearCorners[i], farCorners[i]);
        }
        renderer.renderPoint (origin, pointSize);
        renderer.endFragmentColorShader();
    }
    if (renderer.setUniformColorShader ({ 0.7f, 0.7f, 0.7f, 0.7f }, nullptr))
    {
        if (nearCornersToOrigin)
            for (auto& corner : nearCorners)
                renderer.renderLine (corner, origin);
        // The corners run around the rectangle, so the midpoints of sides 0-1 and 2-3 lie opposite
        // each other, as do those of 1-2 and 3-0; joining them gives the cross.
        for (const auto* quad : { nearCorners, farCorners })
        {
            renderer.renderLine ((quad[0] + quad[1]) * 0.5f, (quad[2] + quad[3]) * 0.5f);
            renderer.renderLine ((quad[1] + quad[2]) * 0.5f, (quad[3] + quad[0]) * 0.5f);
        }
        renderer.endFragmentColorShader();
    }
    const auto farCentre = (farCorners[0] + farCorners[1] + farCorners[2] + farCorners[3]) * 0.25f;
    if (renderer.setUniformColorShader ({ 1.0f, 0.0f, 0.0f, 1.0f }, nullptr))
    {
        renderer.renderLine (origin, redEnd != nullptr ? *redEnd : farCentre);
        renderer.endFragmentColorShader();
    }
}

void Frustum::renderMappingHelpers (GraphicsRenderer& renderer)
{
    // The far end is drawn at the owning camera's focus distance, else at the far distance.
    double shown = clippingDistances.getFar();
    // The nearest camera among the ancestors decides, and the walk stops there.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* camera = dynamic_cast<Camera*> (o))
        {
            shown = camera->focusParameters.distance.getValue();
            break;
        }
    renderVolumeHelpersTo (renderer, shown);
}

// Borrows the far component for one matrix computation and puts it back before anything is drawn.
// computeProjectionMatrix is called directly, not through getProjectionMatrix, so the borrowed
// distance never enters the cache.
void Frustum::renderVolumeHelpersTo (GraphicsRenderer& renderer, double shownFar)
{
    const double far = clippingDistances.getFar();
    auto* farComponent = static_cast<qel::Real*> (clippingDistances.getComponentObject (3));
    farComponent->setValue (shownFar, false);
    const auto inverse = glm::inverse (computeProjectionMatrix (getAspectRatio()));
    farComponent->setValue (far, false);
    const glm::vec3 axisEnd (0.0f, 0.0f, (float) -shownFar);
    renderVolumeHelpers (renderer, inverse, 2.0f, true, &axisEnd);
}

void Frustum::postUpdate (FrameInformation& frame)
{
    // The ratio has to be updated before publishing, or the published matrix would lag one frame
    // behind a resized canvas.
    if (inheritedAspectRatio.isEnabled())
        updateInheritedAspectRatio();
    publishProjectionMatrix();
    Mapping3d::postUpdate (frame);
}

bool Frustum::checkValidity (qel::SuccessStatus& result)
{
    if (! Mapping3d::checkValidity (result))
        return false;
    const double n = clippingDistances.getNear(), f = clippingDistances.getFar();
    // The order of the tests matters: the near plane is known to be non-zero before f / n is
    // evaluated. Equal distances pass this first test.
    if (n > f)
    {
        result.setError ("Near plane is beyond far plane");
        return false;
    }
    if (isProjectionDegenerate())
    {
        result.setError ("Degenerate projection");
        return false;
    }
    // An orthographic volume may begin at zero or behind the origin, as its default of -100 does,
    // so the remaining tests apply to perspective only.
    if (! isPerspective())
        return true;
    if (n == 0.0)
    {
        result.setError ("Near plane is null");
        return false;
    }
    // Near 0.1 and far 100 give 1000 and pass; near 0.0001 and far 1000 give ten million and raise
    // the warning. The warning makes the result false, just as the errors do.
    if (f / n > 1000000.0)
    {
        result.setWarning ("Range between near and far planes is too high and may result in visual artefacts");
        return false;
    }
    return true;
}

void Frustum::childChanged (qel::Object* child, qel::Object* origin)
{
    // Disabling the inherited ratio enables the custom one, so that an aspect ratio is still
    // chosen explicitly.
    if (affectsProjection (child))
        dirty = true;
    else if (origin == &inheritedAspectRatio.enabled && ! inheritedAspectRatio.isEnabled())
        customAspectRatio.enabled.setValue (true);
    Mapping3d::childChanged (child, origin);
}

bool Frustum::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "near" || name == "far")
    {
        // Older frustums saved the distances on their own; only numbers are taken.
        double value = 0.0;
        if (frustumHelpers::readNumber (importer.getCurrentState(), value))
        {
            // A near value beyond the current far distance pulls far along: with far at 100, a
            // near of 200 gives 200 to 200, while a near of 5 gives 5 to 100.
            if (name == "near")
                clippingDistances.setBeginEnd (value, std::max (value, clippingDistances.getFar()));
            else
                clippingDistances.setBeginEnd (clippingDistances.getNear(), value);
        }
        // The name counts as handled even when its value was not a usable number; the distances
        // then keep what they had.
        return true;
    }
    return Mapping3d::loadVariable (importer, name);
}

bool Frustum::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &inheritedAspectRatio)
        return false;
    if (variable == &customAspectRatio)
    {
        // The declared dependency ties the custom ratio's visibility to this flag. The cast is
        // needed because the method is const while the declarator takes a mutable object.
        declarator.declareDependency (const_cast<qel::Boolean*> (&inheritedAspectRatio.enabled));
        return inheritedAspectRatio.isEnabled();
    }
    return Mapping3d::isVariableVisible (variable, declarator);
}

//==============================================================================
void OrthographicFrustum::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Orthographic\"");
}

void OrthographicFrustum::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("clippingDistances", "default", "{begin=-100.0, end=100.0}");
    c.variable (&OrthographicFrustum::size, "Size2d(PositiveMeters)", "size", { { "default", "{width = 10.0, height = 10.0, linked = False}" } });
}

OrthographicFrustum::OrthographicFrustum() : OrthographicFrustum (10.0, 10.0)
{
}

OrthographicFrustum::OrthographicFrustum (double width, double height)
{
    qel::parentDeclaredMembers (*this);
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        size.setClass (sizeClass);
    size.linked.setValue (false, false);
    size.setSize (width, height, false);
    clippingDistances.setBeginEnd (-100.0, 100.0);
}

glm::mat4 OrthographicFrustum::buildProjection (float a, bool& degenerate) const
{
    const float n = (float) clippingDistances.getNear(), f = (float) clippingDistances.getFar();
    if (n == f)
        return glm::mat4 (1.0f);
    const float h = (float) size.getHeight();
    // The width comes from the height and the ratio passed in, not from size directly. With height
    // 10 and ratio 1.5, right is 7.5, so x is scaled by 2 / 15 and y by 2 / 10. A zero height
    // makes these divisions non-finite, which finiteOrIdentity catches.
    const float right = h * a / 2.0f, left = -right, top = h / 2.0f, bottom = -top;
    glm::mat4 m (1.0f);
    m[0][0] = 2.0f / (right - left);
    m[1][1] = 2.0f / (top - bottom);
    m[2][2] = -2.0f / (f - n);
    m[3][0] = -(right + left) / (right - left);
    m[3][1] = -(top + bottom) / (top - bottom);
    m[3][2] = -(f + n) / (f - n);
    return finiteOrIdentity (m, degenerate);
}

glm::mat4 OrthographicFrustum::computeProjectionMatrix (float aspectRatio)
{
    bool degenerate = false;
    return buildProjection (aspectRatio, degenerate);
}

// Builds the matrix again because the cache keeps only the result, not whether it was replaced by
// the identity.
bool OrthographicFrustum::isProjectionDegenerate()
{
    bool degenerate = false;
    buildProjection (getAspectRatio(), degenerate);
    return degenerate;
}

void OrthographicFrustum::adaptToCanvas (const Canvas& canvas)
{
    // The height is kept and the width follows: height 10 under an inherited 16:9 gives about
    // 17.78. An unchanged canvas ratio leaves the size alone, so the per-frame call does not
    // rewrite it.
    if (takeCanvasRatio (canvas))
        size.setWidth (getInheritedAspectRatio() * size.getHeight());
}

float OrthographicFrustum::getAspectRatio()
{
    return (float) (size.getWidth() / size.getHeight());
}

bool OrthographicFrustum::isPerspective() const
{
    return false;
}

bool OrthographicFrustum::affectsProjection (const qel::Object* child) const
{
    return child == &size || Frustum::affectsProjection (child);
}

glm::vec2 OrthographicFrustum::getPhysicalSize()
{
    return glm::vec2 ((float) size.getWidth(), (float) size.getHeight());
}

void OrthographicFrustum::renderMappingHelpers (GraphicsRenderer& renderer)
{
    renderVolumeHelpers (renderer, glm::inverse (getProjectionMatrix()), 5.0f, false, nullptr);
}

void OrthographicFrustum::childChanged (qel::Object* child, qel::Object* origin)
{
    // The writes below notify this same method again. The guard lets those nested calls skip the
    // linking but still reach the base class, which marks the projection dirty.
    if (! isChangeGuarded())
    {
        ChangeGuard guard (*this);
        const bool custom = customAspectRatio.isEnabled();
        auto* ratio = customAspectRatio.get();
        // An edit of the custom numerator or denominator keeps the height: 16:9 with height 9
        // gives width 16.
        if (custom && ratio != nullptr && origin != nullptr && origin->getParent() == ratio)
            size.setWidth (getCustomAspectRatio() * size.getHeight());
        else if (child == &size && origin == size.getWidthObject())
        {
            // With a custom ratio, a new width redefines the ratio; otherwise the ratio holds and
            // the height follows. Width 20 under an inherited ratio of 2 gives height 10. A ratio
            // of 0 is skipped because it would be the divisor.
            if (custom)
                setCustomRatioFromReal (size.getWidth() / size.getHeight());
            else if (getInheritedAspectRatio() != 0.0)
                size.setHeight (size.getWidth() / getInheritedAspectRatio());
        }
        else if (child == &size && origin == size.getHeightObject())
        {
            if (custom)
                setCustomRatioFromReal (size.getWidth() / size.getHeight());
            else
                size.setWidth (getInheritedAspectRatio() * size.getHeight());
        }
        else if (origin == &customAspectRatio.enabled && ! custom)
            size.linked.setValue (true);
        else if (origin == &size.linked && ! size.linked.getValue())
            customAspectRatio.enabled.setValue (true);
    }
    Frustum::childChanged (child, origin);
}

bool OrthographicFrustum::load (qel::ObjectImporter& importer)
{
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::variablesType && state->getVersion() == 0)
    {
        // A composition's camera follows its composition's shape; other older frustums kept theirs.
        bool compositionCamera = false;
        // The search starts above the grandparent, so neither the direct parent nor the
        // grandparent itself is tested for being a composition.
        if (auto* owner = getParent() != nullptr ? getParent()->getParent() : nullptr)
            for (auto* o = owner->getParent(); o != nullptr && ! compositionCamera; o = o->getParent())
                compositionCamera = o->getClass() != nullptr && o->getClass()->getName() == "Compo";
        if (! compositionCamera)
            customAspectRatio.enabled.setValue (true);
    }
    return Frustum::load (importer);
}

//==============================================================================
void PerspectiveFrustum::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("clippingDistances", "default", "{begin=0.1, end=100.0}");
    c.variable (&PerspectiveFrustum::shift, "Canvas2dPosition", "shift");
    c.variable (&PerspectiveFrustum::rotation, "Angle", "rotation");
    c.variable (&PerspectiveFrustum::horizontal, "PositiveAngle", "horizontal");
    c.variable (&PerspectiveFrustum::vertical, "PositiveAngle", "vertical");
}

PerspectiveFrustum::PerspectiveFrustum() : shift (glm::vec2 (0.0f))
{
    qel::parentDeclaredMembers (*this);
    clippingDistances.setBeginEnd (0.1, 100.0);
}

glm::mat4 PerspectiveFrustum::buildProjection (float a, bool& degenerate) const
{
    const float n = (float) clippingDistances.getNear(), f = (float) clippingDistances.getFar();
    // Beyond this point f - n is positive, so the depth terms cannot divide by zero.
    if (n >= f)
        return glm::mat4 (1.0f);
    const float t = std::tan ((float) vertical.getValue() / 2.0f);
    glm::mat4 p (0.0f);
    // With a vertical angle of 90 degrees t is 1, so a ratio of 2 scales x by 0.5 and y by 1. Near
    // 0.1 and far 100 give about -1.002 and -0.2002 for the two depth terms.
    p[0][0] = 1.0f / (t * a);
    p[1][1] = 1.0f / t;
    p[2][2] = -(f + n) / (f - n);
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    const auto s = shift.getVector();
    const auto shiftMatrix = glm::translate (glm::mat4 (1.0f), glm::vec3 (-s.x, s.y, 0.0f));
    const float r = (float) rotation.getValue();
    const auto rotationMatrix = glm::mat4_cast (glm::quat (std::cos (r / 2.0f), 0.0f, 0.0f, std::sin (r / 2.0f)));
    // The factors apply from right to left: project, shift, then rotate about (0.5, 0.5). Because
    // they act before the division by w, the translations grow with w and move the image equally
    // at every depth. A rotation of 90 degrees takes the point (1, 0.5) to (0.5, 1).
    return finiteOrIdentity (frustumHelpers::toCentre * rotationMatrix * frustumHelpers::fromCentre * shiftMatrix * p, degenerate);
}

glm::mat4 PerspectiveFrustum::computeProjectionMatrix (float aspectRatio)
{
    bool degenerate = false;
    return buildProjection (aspectRatio, degenerate);
}

bool PerspectiveFrustum::isProjectionDegenerate()
{
    bool degenerate = false;
    buildProjection (getAspectRatio(), degenerate);
    return degenerate;
}

float PerspectiveFrustum::getAspectRatio()
{
    // With a custom ratio enabled, the two angles give the shape instead of the stored fraction:
    // 90 degrees horizontally and 60 vertically give about 1.73.
    if (inheritedAspectRatio.isEnabled() && ! customAspectRatio.isEnabled())
        return (float) getInheritedAspectRatio();
    return (float) (std::tan (horizontal.getValue() / 2.0) / std::tan (vertical.getValue() / 2.0));
}

bool PerspectiveFrustum::isPerspective() const
{
    return true;
}

bool PerspectiveFrustum::affectsProjection (const qel::Object* child) const
{
    return child == &shift || child == &rotation || Frustum::affectsProjection (child);
}

void PerspectiveFrustum::childChanged (qel::Object* child, qel::Object* origin)
{
    // Reacts only to the near component. The replacement is positive, so a notification caused by
    // this write does not enter the branch again. Zero is not replaced; checkValidity reports it.
    if (child == &clippingDistances && origin == clippingDistances.getComponentObject (2) && clippingDistances.getNear() < 0.0)
        clippingDistances.setBeginEnd (1e-6, clippingDistances.getFar());
    Frustum::childChanged (child, origin);
}

bool PerspectiveFrustum::loadAsPerspective (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    // The version is read before loading, while the state at hand is still this frustum's own.
    const bool older = state != nullptr && state->getType() == qel::State::Type::variablesType && state->getVersion() < 2;
    const bool result = Frustum::load (importer);
    if (older)
    {
        // The sign can be turned only once loading has filled the shift: a stored (0.2, 0.3)
        // becomes (0.2, -0.3).
        const auto s = shift.getVector();
        shift.setVector (glm::vec2 (s.x, -s.y));
    }
    return result;
}

bool PerspectiveFrustum::load (qel::ObjectImporter& importer)
{
    return loadAsPerspective (importer);
}

} // namespace vimor
