// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Size2d.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <algorithm>
#include <limits>

namespace vimor
{
using namespace numberComponents;

namespace
{
// Holds a width and a height as objects of a chosen number class and, while linked, keeps their
// proportion when one of them changes. The proportion lives in ratio, width over height. A
// notified change arrives in childChanged, which either rescales the other extent by ratio or
// records a new ratio. Setting or copying both extents at once must avoid that rescaling: setSize
// clears ratio first, and copyTo holds the visited flag on its target. The extents are created by
// the value constructor or by setClass, so a plainly constructed size depends on setClass for
// them.
constexpr double noMinimum = std::numeric_limits<double>::lowest();
}

void Size2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Size\"");
}

Size2d::Size2d() : Size2d (staticMetaClass) {}

Size2d::Size2d (qel::Class* cls) : Object (cls)
{
    linked.setParent (this);
}

Size2d::Size2d (qel::Class* valueClass, double newWidth, double newHeight) : Size2d (staticMetaClass)
{
    createNumberComponent (width, valueClass, newWidth, this);
    createNumberComponent (height, valueClass, newHeight, this);
    // A 4 by 2 size gets ratio 2. A height of 0 falls back to 1, which avoids the division.
    ratio = newHeight != 0.0 ? newWidth / newHeight : 1.0;
    // Both extents already exist at this point, so setClass keeps them and their values instead of
    // creating new ones. When no template class is found the object stays with its static class.
    if (auto* cls = qel::findTemplateClass ("Size2d", valueClass))
        setClass (cls);
}

Size2d::~Size2d()
{
    destroyHeldObject (height);
    destroyHeldObject (width);
}

double Size2d::getWidth() const noexcept
{
    return getReal (width);
}

double Size2d::getHeight() const noexcept
{
    return getReal (height);
}

void Size2d::setWidth (double value)
{
    setReal (width, value, true);
}

void Size2d::setHeight (double value)
{
    setReal (height, value, true);
}

void Size2d::setSize (double newWidth, double newHeight, bool notify)
{
    // With the ratio at 0 the change handler propagates nothing; it records the ratio as it goes,
    // so it is cleared again before the second extent.
    ratio = 0.0;
    setReal (width, newWidth, notify);
    ratio = 0.0;
    setReal (height, newHeight, notify);
    // Needed when notify is false, as no handler then records the ratio. If an extent ends at 0
    // the ratio stays 0, and linked changes propagate nothing until a new one is recorded.
    updateRatio();
}

void Size2d::updateRatio()
{
    const double w = getWidth(), h = getHeight();
    // A zero extent gives no usable proportion, so the previous ratio is kept.
    if (w != 0.0 && h != 0.0)
        ratio = w / h;
}

void Size2d::enlarge (double delta)
{
    // Growing the width by delta * ratio keeps the proportion: 4 by 2 with a delta of 1 becomes 6
    // by 3. The arguments are computed before setSize clears ratio.
    setSize (getWidth() + delta * ratio, getHeight() + delta, true);
}

void Size2d::reset()
{
    linked.setValue (false, true);
    setSize (1.0, 1.0, true);
}

void Size2d::setClass (qel::Class* cls)
{
    Object::setClass (cls);
    // Extents that exist are kept, even if the new class names another value type.
    if (width != nullptr && height != nullptr)
        return;
    auto* own = getClass();
    // The value type comes from the "real" parameter that the class generator declares.
    auto* valueClass = own != nullptr ? own->getClassAttribute ("real", nullptr) : nullptr;
    createComponent (width, valueClass, this);
    createComponent (height, valueClass, this);
}

void Size2d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Size2d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    // Done before the copying so that a target still without extents can get them from its new
    // class.
    if (other->getClass() != getClass())
        other->setClass (getClass());
    // Without the flag a linked target would rescale on each notified write. Copying 3 by 4 into a
    // 2 by 1 target would turn the height into 1.5 and then the width into 8.
    qel::ScopedVisitedFlag guard (*other);
    copyComponent (width, other->width);
    copyComponent (height, other->height);
    other->linked.setValue (linked.getValue(), true);
    // Set last, because the target's handler may have recorded an intermediate ratio during the
    // copying.
    other->ratio = ratio;
}

bool Size2d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

void Size2d::save (qel::ObjectExporter& exporter) const
{
    Object::save (exporter);
    exporter.exportVariable ("ratio", ratio);
}

bool Size2d::load (qel::ObjectImporter& importer)
{
    if (! Object::load (importer))
        return false;
    // Replaces the ratio just read by the one of the loaded extents; the stored value survives
    // only when an extent is 0.
    updateRatio();
    return true;
}

bool Size2d::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // x, y and uniform are accepted as other names for width, height and linked; names not handled
    // here go to the base rule.
    if (name == "x")
        return importComponent (importer, width);
    if (name == "y")
        return importComponent (importer, height);
    if (name == "uniform")
        return importer.importObject (linked);
    if (name == "ratio")
    {
        double value = 0.0;
        if (! importer.readReal (value))
            return false;
        ratio = value;
        return true;
    }
    return Object::loadVariable (importer, name);
}

int Size2d::getNumComponents() const
{
    return 2;
}

qel::Object* Size2d::getComponent (int index) const
{
    return index == 0 ? width : height;
}

double Size2d::getMinimum() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getVariableRealAttribute (getVariableSignatureInParent(), "minimum", noMinimum) : noMinimum;
}

// In a linked 4 by 2 size (ratio 2), a new width of 6 sets the height to 3; the nested call then
// finds 6 == 3 * 2 and returns. Unlinked, the same change records 6 / 2 = 3 as the new ratio.
void Size2d::childChanged (qel::Object* child, qel::Object*)
{
    // A change that keeps the recorded proportion ends the propagation of a linked change.
    if (getWidth() == getHeight() * ratio)
        return;

    // Each raise below is itself processed by this handler.
    const double minimum = getMinimum();
    if (minimum != noMinimum)
    {
        if (getWidth() < minimum)
            setReal (width, minimum, true);
        if (getHeight() < minimum)
            setReal (height, minimum, true);
    }

    if (linked.getValue() && ratio != 0.0 && ! hasFlag (flagVisited))
    {
        // The minimum can override the proportion. With ratio 2 and minimum 2, a width of 3 asks
        // for a height of 1.5 but gets 2; the nested call, kept from rescaling by the flag, then
        // records 3 / 2 = 1.5 as the ratio.
        qel::ScopedVisitedFlag guard (*this);
        if (child == width)
            setReal (height, std::max (getWidth() / ratio, minimum), true);
        else if (child == height)
            setReal (width, std::max (getHeight() * ratio, minimum), true);
        return;
    }

    updateRatio();
}

void Size2d::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
    {
        // Passing through float rounds the extents to single precision, as convertFrom does in the
        // other direction.
        vector->setValue ((double) (float) getWidth(), (double) (float) getHeight(), true);
        return;
    }
    Object::convertTo (target);
}

bool Size2d::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector2d*> (&source) != nullptr;
}

void Size2d::convertFrom (const qel::Object& source)
{
    // Going through setSize takes both values as given, even while linked; two separate setters
    // would rescale each other.
    if (const auto* vector = dynamic_cast<const graphics::Vector2d*> (&source))
        setSize ((double) (float) vector->x.getValue(), (double) (float) vector->y.getValue(), true);
}

bool Size2d::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
class Size2dClassGenerator::Size2dClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Size2d"); }
    qel::Object* createInstance() const override { return new Size2d(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::declareFriendlyNameExpression (*this, context, "2D Size in %1", "Size2d");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        declareVariable (context, "real", "width", false, {});
        declareVariable (context, "real", "height", false, {});
        declareVariable (context, "Boolean", "linked", false, {});
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Indices below the first own variable belong to the base class; the rest are counted from
        // 0 here.
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        auto* size = static_cast<Size2d*> (object);
        // The cases must follow the order in declareVariables: width 0, height 1, linked 2.
        switch (own)
        {
            case 0: return size->getWidthObject();
            case 1: return size->getHeightObject();
            case 2: return &size->linked;
            default: return nullptr;
        }
    }
};

qel::TemplateGeneratedClass* Size2dClassGenerator::createGeneratedClass()
{
    return new Size2dClass();
}

void Size2dClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // This name has to match the type used in declareVariables and the attribute that
    // Size2d::setClass reads.
    declareParameter ("real", "Object");
}

} // namespace vimor
