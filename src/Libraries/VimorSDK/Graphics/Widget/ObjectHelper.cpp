// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/ObjectHelper.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vimor
{
namespace
{
// The look-and-feel colour identifier of helper handles (a text editor's focused outline).
constexpr int helperColourId = 0x1000206;

// Class object that HelperClassGenerator hands out for generated helper classes. The base class is
// looked up by its registered name, so that string must match the registration; instances are
// plain ObjectHelper objects.
class HelperClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return qel::findClassByName ("ObjectHelper"); }
    qel::Object* createInstance() const override { return new ObjectHelper(); }
};
} // namespace

void ObjectHelper::declareVariables (qel::DeclarationContext& c)
{
    c.variable<ObjectHelper, qel::ObjectWeakPointer> (&ObjectHelper::target, "ObjectWeakPointer", "target");
    c.variable (&ObjectHelper::name, "String", "name");
}

ObjectHelper::ObjectHelper()
{
    // childChanged identifies the target pointer by its address to tell a change of target from
    // other changes.
    target.setParent (this);
    qel::parentDeclaredMembers (*this);
}

ObjectHelper::ObjectHelper (qel::Object* newTarget, const juce::String& helperName)
    : ObjectHelper()
{
    // The delegated constructor has already parented the members, and the name is in place before
    // the target is set and anything reacts to it.
    name.setValue (helperName, false);
    setTarget (newTarget, true);
}

ObjectHelper::~ObjectHelper() = default;

glm::vec4 ObjectHelper::getDefaultHelperColor()
{
    // The default look-and-feel's colour for the identifier.
    return { 0x42 / 255.0f, 0xa2 / 255.0f, 0xc8 / 255.0f, 1.0f };
}

// Picks the colour by precedence: a non-black "colorLabel" found from the target upwards, then the
// look-and-feel's colour if specified, then the fixed default. The label supplies only red, green
// and blue; alpha comes from the lower choice. A label of (1, 0, 0) over a look-and-feel alpha of
// 128 gives (1, 0, 0, 0.5).
glm::vec4 ObjectHelper::getHelperColor()
{
    auto colour = getDefaultHelperColor();
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    if (lookAndFeel.isColourSpecified (helperColourId))
    {
        const auto c = lookAndFeel.findColour (helperColourId);
        colour = { c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f };
    }
    if (auto* object = getTarget())
        if (auto* label = qel::dynamicCast<qel::Color> (object->findAncestorVariable ("colorLabel", qel::classOf<qel::Color>())))
            if (! label->isBlack())
                return { (float) label->getRed(), (float) label->getGreen(), (float) label->getBlue(), colour.a };
    return colour;
}

void ObjectHelper::initializeVariables()
{
    // The base call comes first so that the variables are initialised before the target is
    // synchronised from them.
    GraphicsWidget::initializeVariables();
    synchronizeTarget();
}

void ObjectHelper::childChanged (qel::Object* child, qel::Object* origin)
{
    // A change of the target pointer ends here and is not passed on to the base class, whether the
    // pointer is the direct child or the origin of the change.
    if (child == &target || origin == &target)
        updateTarget();
    else
        GraphicsWidget::childChanged (child, origin);
}

bool ObjectHelper::isDisabled()
{
    // A detached helper, or one with a null target, counts as enabled; only an attached target
    // that is not editable disables it, and the parent then skips it for events.
    auto* object = isAttached() ? getTarget() : nullptr;
    return object != nullptr && ! object->isEditableIgnoringDependencies();
}

//==============================================================================
qel::TemplateGeneratedClass* HelperClassGenerator::createGeneratedClass()
{
    return new HelperClass();
}

void HelperClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("target", "Object");
}

//==============================================================================
namespace
{
// An abstract companion is treated as missing because it could not be instantiated. A null object
// or an object without a class also gives null.
qel::Class* findConcreteCompanion (qel::Object* object, const juce::String& suffix)
{
    auto* cls = object != nullptr ? object->getClass() : nullptr;
    auto* companion = cls != nullptr ? cls->findCompanionClass (suffix) : nullptr;
    return companion != nullptr && ! companion->isAbstract() ? companion : nullptr;
}

// Tries the "PointHelper" companion first, then accepts the general "Helper" companion if its
// class name has the right ending: CornerPointHelper passes, CornerHelper does not.
qel::Class* findPointHelperClass (qel::Object* object)
{
    if (auto* cls = findConcreteCompanion (object, "PointHelper"))
        return cls;
    auto* cls = findConcreteCompanion (object, "Helper");
    return cls != nullptr && cls->getName().endsWith ("PointHelper") ? cls : nullptr;
}

ObjectHelper* instantiate (qel::Class* cls, qel::Object* object)
{
    // Null when there is no class or the created object is not an ObjectHelper. The target is set
    // only on success.
    auto* helper = cls != nullptr ? qel::dynamicCast<ObjectHelper> (cls->createObject (nullptr)) : nullptr;
    if (helper != nullptr)
        helper->setTarget (object, true);
    return helper;
}
} // namespace

bool hasHelper (qel::Object* object, const juce::String& suffix)
{
    // Uses the same lookup as createHelper without creating anything, so it can be asked
    // beforehand at no cost in objects.
    return findConcreteCompanion (object, suffix) != nullptr;
}

ObjectHelper* createHelper (qel::Object* object, const juce::String& suffix)
{
    return instantiate (findConcreteCompanion (object, suffix), object);
}

bool hasPointHelper (qel::Object* object)
{
    return findPointHelperClass (object) != nullptr;
}

PointHelper* createPointHelper (qel::Object* object)
{
    // The class is chosen by name, which does not prove its type, so the cast below decides
    // whether the object is usable.
    auto* cls = findPointHelperClass (object);
    auto* created = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    auto* helper = qel::dynamicCast<PointHelper> (created);
    if (helper == nullptr)
    {
        if (created != nullptr)
        {
            // Nothing holds the new object yet; taking one reference and giving it back lets the
            // reference count dispose of it.
            created->addReference();
            created->releaseReference();
        }
        return nullptr;
    }
    helper->setTarget (object, true);
    return helper;
}

} // namespace vimor
