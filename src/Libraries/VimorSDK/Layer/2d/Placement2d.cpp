// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Writes values, in order, into the first real variables of object's tree (declaration order,
// depth first): the two values of a scale object, whatever its class names them.
void setLeadingReals (qel::Object& object, std::array<float, 2> values, int& set)
{
    // The count is passed by reference through the recursion, so reals found in a nested object
    // also end the outer loops. With values (2, 3), the first real found gets 2, the second gets
    // 3, and later ones keep their defaults.
    for (int i = 0; i < object.getNumVariables() && set < 2; ++i)
    {
        auto* variable = object.getVariable (i);
        // An object that lists itself as a variable would recurse without end, and read-only
        // variables must not be written.
        if (variable == nullptr || variable == &object || variable->isReadOnly())
            continue;
        if (auto* real = qel::dynamicCast<qel::Real> (variable))
            real->setValue (values[(size_t) set++]);
        else
            setLeadingReals (*variable, values, set);
    }
}
} // namespace

void Placement2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Placement\"");
    c.attribute ("nameForFriendlyNames", "\"2dPlacement\"");
}

void Placement2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Placement2d::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" }, { "advanced", "True" } });
}

Placement2d::Placement2d()
{
    qel::parentDeclaredMembers (*this);
}

void Placement2d::transformControlPoints (Transform2d&) {}

bool Placement2d::hitTest (qel::Object*, const glm::vec3& point)
{
    // The matrix maps content to target, so its inverse brings the point back into the content's
    // unit square, edges included. If the content is scaled by 0.5 and moved by 0.25, a target x
    // of 0.5 returns to 0.5 and hits, while 0.9 returns to 1.3 and misses.
    const glm::vec4 q = glm::inverse (getMatrix()) * glm::vec4 (point, 1.0f);
    return q.x >= 0.0f && q.x <= 1.0f && q.y >= 0.0f && q.y <= 1.0f;
}

bool Placement2d::canKeepCanvases() const
{
    // An announcement by a canvas provider moves the generation on, which makes the pointers found
    // earlier unusable.
    if (! keptCanvases || keptGeneration != getCanvasGeneration())
        return false;
    // A move anywhere above changes one of the owners.
    const qel::Object* o = getParent();
    // Walks the present parents in step with the recorded ones. Recorded owners are non-null, so a
    // chain that has become shorter fails the comparison before o is dereferenced.
    for (auto* owner : keptOwners)
    {
        if (o != owner)
            return false;
        o = o->getParent();
    }
    // A parent left over means the chain has grown at the top, where a new provider may now
    // answer.
    return o == nullptr;
}

void Placement2d::findCanvases()
{
    // The generation is read first: an announcement during the search leaves it behind.
    keptGeneration = getCanvasGeneration();
    contentCanvas = nullptr;
    // One search yields both canvases. Whichever is not found is replaced by the shared empty
    // canvas, so updateCache can use both pointers without null checks.
    targetCanvas = findCanvas (this, &contentCanvas);
    if (targetCanvas == nullptr)
        targetCanvas = &EmptyCanvas::getInstance();
    if (contentCanvas == nullptr)
        contentCanvas = &EmptyCanvas::getInstance();

    // Assumes the canvases can be kept until one provider above says it does not announce changes.
    // The loop does not stop there, so the list of owners is complete either way.
    keptCanvases = true;
    keptOwners.clear();
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
    {
        keptOwners.push_back (o);
        if (auto* provider = graphics::cachedDynamicCast<CanvasProvider> (o); provider != nullptr && ! provider->announcesCanvasChanges())
            keptCanvases = false;
    }
}

// Works in two stages: it makes sure the canvas pointers are current, then compares what those
// canvases report with the last key. Keeping the pointers therefore never hides a resize, and an
// unchanged placement costs only the comparison.
void Placement2d::updateCache()
{
    if (! canKeepCanvases())
        findCanvases();
    auto* target = targetCanvas;
    auto* content = contentCanvas;
    const auto tr = target->getResolution(), ts = target->getSize(), cr = content->getResolution(), cs = content->getSize();
    // A generator's aspect ratio can follow its own values (a placement of its content) at the same size.
    const std::array<float, 10> key { tr.x, tr.y, ts.x, ts.y, cr.x, cr.y, cs.x, cs.y, target->getAspectRatio(), content->getAspectRatio() };
    // The comparison is exact, so any difference counts: a target going from 1920 to 1280 wide
    // changes tr.x and forces a new matrix even when no property was touched.
    if (! dirty && key == cacheKey)
        return;
    cacheKey = key;
    // Cleared before the transform is filled, so a change reported during that work sets it again
    // and the next update recomputes. It also means that a null transform class leaves the old
    // matrix in place until something changes.
    dirty = false;

    auto* cls = getTransformClass();
    if (cls == nullptr)
        return;
    // The transform object is reused as long as its class fits, and replaced when the placement
    // asks for another class.
    if (transform.get() == nullptr || transform->getClass() != cls)
        transform = cls->createObject (nullptr);
    if (auto* t = qel::dynamicCast<Transform2d> (transform.get()))
    {
        updateTransform (*t);
        // The values were just rewritten, so the transform is marked dirty before its matrix is
        // requested.
        t->setDirty();
        matrix = t->getHomogeneousMatrix();
    }
}

Transform2d* Placement2d::getTransform2d()
{
    updateCache();
    // Asked at every draw of the layer, of a transform mostly of the class of the one before.
    auto* object = transform.get();
    return object != nullptr ? qel::detail::rememberedCast<Transform2d> (*object) : nullptr;
}

glm::mat4 Placement2d::getMatrix()
{
    updateCache();
    return matrix;
}

// The flags are set before the base call, so a listener that asks for the matrix in response gets
// a fresh search and a recomputed result.
void Placement2d::notifyCanvasChanged()
{
    keptCanvases = false;
    dirty = true;
    CanvasProvider::notifyCanvasChanged();
}

void Placement2d::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only direct children count. A change to a read-only variable is ignored, while a child
    // without a signature is treated as writable.
    if (! dirty && child != nullptr && child->getParent() == this)
        if (auto* signature = child->getVariableSignatureInParent(); signature == nullptr || ! signature->isReadOnly())
            dirty = true;
    Element::childChanged (child, origin);
}

bool Placement2d::canConvertFrom (const qel::Object& object) const
{
    return dynamic_cast<const Placement2d*> (&object) != nullptr;
}

bool Placement2d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const Placement2d*> (&target) != nullptr || dynamic_cast<const graphics::Matrix4d*> (&target) != nullptr || Element::canConvertTo (target);
}

void Placement2d::convertTo (qel::Object& target) const
{
    // The conversion is logically const, but getMatrix may refresh the cache, hence the cast.
    auto* self = const_cast<Placement2d*> (this);
    // A target of the same class skips the matrix and goes on to the element's own conversion.
    if (auto* placement = dynamic_cast<Placement2d*> (&target); placement != nullptr && placement->getClass() != getClass())
        placement->setFromMatrix (self->getMatrix());
    else if (auto* matrixObject = dynamic_cast<graphics::Matrix4d*> (&target))
        matrixObject->setMatrix (self->getMatrix());
    else
        Element::convertTo (target);
}

void Placement2d::convertFrom (const qel::Object& object)
{
    auto* other = const_cast<Placement2d*> (dynamic_cast<const Placement2d*> (&object));
    if (other == nullptr)
        return Element::convertFrom (object);
    // The anchor is copied first, so that setFromMatrix works with the anchor already in place.
    // Converting from itself needs no copy.
    if (other != this)
        other->anchor.copyTo (anchor);
    setFromMatrix (other->getMatrix());
}

CanvasProvider* Placement2d::findParentProvider (qel::Object*& asked) const
{
    // Providers are asked about their own child. When an owned pointer holds this placement, that
    // pointer is the one to name, otherwise the placement itself.
    asked = const_cast<Placement2d*> (this);
    auto* parent = getParent();
    if (qel::dynamicCast<qel::ObjectOwnedPointer> (parent) != nullptr)
        asked = parent;
    for (auto* o = parent; o != nullptr; o = o->getParent())
        if (auto* provider = graphics::cachedDynamicCast<CanvasProvider> (o))
            return provider;
    return nullptr;
}

Canvas* Placement2d::getCanvasOf (qel::Object* child)
{
    qel::Object* asked = nullptr;
    auto* provider = findParentProvider (asked);
    if (provider == nullptr)
        return nullptr;
    // The anchor is a point on the content, so it takes the canvas the provider gives to
    // descendants. Other children are measured on the target.
    return child == &anchor ? provider->getCanvasOfDescendant (asked) : provider->getCanvasOf (asked);
}

Canvas* Placement2d::getCanvasOfDescendant (qel::Object*)
{
    qel::Object* asked = nullptr;
    auto* provider = findParentProvider (asked);
    return provider != nullptr ? provider->getCanvasOfDescendant (asked) : nullptr;
}

bool Placement2d::announcesCanvasChanges() const
{
    return true;
}

bool Placement2d::setParametricPlacement (qel::ObjectOwnedPointer& pointer, glm::vec2 anchorValue, glm::vec2 position, glm::vec2 scale, bool sizeBased)
{
    const juce::String scaleName = sizeBased ? "SizePlacement2dScale" : "ScaleFactorPlacement2dScale";
    auto* placementClass = qel::findClassByName ("Parametric2dPlacement");
    auto* scaleClass = qel::findClassByName (scaleName);
    // Both classes are checked before anything is modified, so a failure leaves the pointer as it
    // was.
    if (placementClass == nullptr || scaleClass == nullptr)
    {
        if (auto* context = qel::getExecutionContext())
            context->error ("Cannot create the class " + (placementClass == nullptr ? juce::String ("Parametric2dPlacement") : scaleName));
        return false;
    }
    if (pointer.get() == nullptr || pointer.get()->getClass() != placementClass)
        pointer.set (placementClass->createObject (nullptr), true);
    auto* placement = pointer.get();
    if (auto* a = dynamic_cast<Canvas2dPosition*> (placement->findVariable ("anchor")))
        a->setVector (anchorValue);
    if (auto* p = dynamic_cast<Canvas2dPosition*> (placement->findVariable ("position")))
        p->setVector (position);
    auto* scaleObject = scaleClass->createObject (nullptr);
    int set = 0;
    setLeadingReals (*scaleObject, { scale.x, scale.y }, set);
    // The scale pointer takes over the new object. If the placement has no such variable, the
    // reference is released here, or the object would leak.
    if (auto* scalePointer = qel::dynamicCast<qel::ObjectOwnedPointer> (placement->findVariable ("scale")))
        scalePointer->set (scaleObject, true);
    else
        scaleObject->releaseReference();
    return true;
}

glm::vec2 Placement2d::snapSizeToPixels (qel::Object* object, glm::vec2 size)
{
    const glm::vec2 r = findCanvas (object)->getResolution();
    // Without a resolution there is no pixel grid, and the division below would be by zero. On a
    // canvas 100 wide, a size of 0.126 is 12.6 pixels, which rounds to 13 and returns 0.13.
    if (r.x == 0.0f || r.y == 0.0f)
        return size;
    return { std::round (r.x * size.x) / r.x, std::round (r.y * size.y) / r.y };
}

//==============================================================================
void Placement2dOrientation::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Placement Orientation\"");
}

void Placement2dOrientation::addValues (qel::EnumerationClass& cls)
{
    // The labels count clockwise turns as positive, so rotated90Ccw reads as -90 deg.
    cls.addValueWithLabels ({ "normal", normal, { { "us-en", "Normal" } } });
    cls.addValueWithLabels ({ "rotated90Cw", rotated90Cw, { { "us-en", "+90 deg" } } });
    cls.addValueWithLabels ({ "rotated180", rotated180, { { "us-en", "+180 deg" } } });
    cls.addValueWithLabels ({ "rotated90Ccw", rotated90Ccw, { { "us-en", "-90 deg" } } });
}

} // namespace vimor
