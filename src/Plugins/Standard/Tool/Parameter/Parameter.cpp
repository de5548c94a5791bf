// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Parameter/Parameter.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Widget/UniformColorDrawing.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/Tool/Link/Modifier/SwitchingLinkModifiers.h"

namespace vimor
{
namespace
{
// Holds a value object, watches it for changes and sends it through modifiers to targets. A
// generated class binds the value's class; setting that class creates the object, and
// childChanged() then raises the link flag for relevant changes. The next postUpdate() calls
// push(), which sends the value and lowers the flag, so several changes within a frame cost one
// push. The remaining code builds the label shown for the parameter, draws a marker for positions,
// and reads older saved forms of the value and modifiers.
bool isInactive (const Element& element)
{
    return element.activation.getValue() == qel::ActivationState::inactive;
}
} // namespace

void Parameter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Parameter::modifiers, "OwnedVector(LinkModifier)", "modifiers");
    c.variable (&Parameter::targets, "OwnedVector(LinkTarget)", "targets");
    c.variable (&Parameter::applyNow, "Trigger", "applyNow", { { "advanced", "True" } });
    c.variable (&Parameter::expose, "Boolean", "expose", { { "default", "True" } });
}

void Parameter::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"value\"");
}

void Parameter::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.getClass().declareVariable (c.getContext(), "value", "value", false, {});
}

qel::Object* Parameter::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    // Index 0 matches the single variable added by declareGeneratedVariables(); the two must stay
    // in step.
    return ownIndex == 0 ? static_cast<Parameter&> (object).value : nullptr;
}

Parameter::Parameter()
{
    qel::parentDeclaredMembers (*this);
}

Parameter::~Parameter()
{
    // The value is destroyed last, after the targets and modifiers it was sent through.
    targets.clear (false);
    modifiers.clear (false);
    destroyHeldObject (value);
}

qel::Class* Parameter::getValueClass() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute ("value", nullptr) : nullptr;
}

void Parameter::setClass (qel::Class* cls)
{
    Element::setClass (cls);
    // An existing value is kept when the class is set again, so pointers to it stay valid. A plain
    // or abstract value class creates nothing and leaves value null.
    if (value == nullptr)
        if (auto* valueClass = getValueClass(); valueClass != nullptr && ! valueClass->isAbstract())
            holdObject (value, valueClass->createObject (this));
}

bool Parameter::isInsideValue (const qel::Object* object) const
{
    // Climbs from object through its parents until it meets the value, so a change to a nested
    // member counts as a change of the value. The test for a null value ends the loop at once.
    for (; object != nullptr && value != nullptr; object = object->getParent())
        if (object == value)
            return true;
    return false;
}

void Parameter::childChanged (qel::Object* child, qel::Object* origin)
{
    if (isRenderingServiceThread())
    {
        // applyNow works even before preloading, whereas changes of the value or the target list
        // count only once the parameter is preloaded. Off the rendering service's thread no flag
        // is raised, but the base class still gets the notification.
        if (origin == &applyNow)
            setLinkChanged (true);
        else if ((origin == &targets || isInsideValue (origin)) && isPreloaded())
            setLinkChanged (true);
    }
    Element::childChanged (child, origin);
}

void Parameter::postUpdate (FrameInformation& frame)
{
    Element::postUpdate (frame);
    if (isLinkChanged())
        push();
}

void Parameter::push()
{
    if (value != nullptr)
        sendToTargets (*value, modifiers, resolvedModifiers, targets);
    // Lowered even without a value; otherwise postUpdate() would call push() again every frame.
    setLinkChanged (false);
}

bool Parameter::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    auto* outputClass = computeChainOutputClass (modifiers, value != nullptr ? value->getClass() : getValueClass(), result);
    if (outputClass == nullptr)
    {
        // The chain can fail without giving a reason, for instance when there is neither a value
        // nor a value class, so a message is added unless one is already set.
        if (! result.isError())
            result.setError ("Parameter doesn't have a type");
        return false;
    }
    return checkTargets (targets, result, outputClass);
}

juce::String Parameter::getDefaultLabel() const
{
    juce::StringArray names;
    for (int i = 0; i < targets.size(); ++i)
        if (auto* target = targets.get (i); target != nullptr && ! isInactive (*target))
            names.add (target->getFriendlyName());

    juce::String text;
    if (names.isEmpty())
    {
        // Before the value exists, the bound class supplies the name; with neither, the name is
        // empty.
        auto* cls = value != nullptr ? value->getClass() : getValueClass();
        text = "<Disconnected " + (cls != nullptr ? cls->getFriendlyName() : juce::String()) + ">";
    }
    else if (names.size() == 1)
    {
        text = names[0];
    }
    else
    {
        // The last name is taken off before joining, so "a", "b", "c" becomes "a, b" and then "a,
        // b and c".
        const auto last = names[names.size() - 1];
        names.remove (names.size() - 1);
        text = names.joinIntoString (", ") + " and " + last;
    }

    for (int i = 0; i < modifiers.size(); ++i)
    {
        auto* set = qel::dynamicCast<SetConstantLinkModifier> (modifiers.get (i));
        // The first active modifier of this kind that holds a value ends the search, so later ones
        // do not show in the label.
        if (set != nullptr && ! isInactive (*set) && set->value.get() != nullptr)
            return text + " = " + set->value.get()->toString();
    }
    return text;
}

std::uint32_t Parameter::getDisplayColour() const
{
    return 0xff91ff64u;
}

void Parameter::renderHelpers (GraphicsRenderer& renderer, bool)
{
    auto* position = qel::dynamicCast<Position3d> (value);
    if (position == nullptr)
        return;
    const auto colour = getDisplayColour();
    // Each colour byte is scaled to 0..1: 0x91 is 145 and gives about 0.57. Alpha is fixed at 1,
    // and the top byte is not read.
    const glm::vec4 rgba ((float) ((colour >> 16) & 0xff) / 255.0f, (float) ((colour >> 8) & 0xff) / 255.0f, (float) (colour & 0xff) / 255.0f, 1.0f);
    // When this fails the method leaves without calling endUniformColor(), which belongs to a
    // successful begin.
    if (! beginUniformColor (renderer, rgba))
        return;
    renderer.renderPoint (position->getVector(), 5.0f);
    endUniformColor (renderer);
}

bool Parameter::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "actions")
        return loadLegacyLinkActions (importer, getClassName(), modifiers);
    if (name == "value" && value != nullptr && importer.getCurrentKind() == qel::State::Type::ownedPointerType && isDataServiceThread())
    {
        const auto pointed = importer.getCurrentState()->getOwnedPointer();
        // A null pointer or a different class cannot be read into the existing object. It is
        // reported as a warning and counted as handled, so loading goes on with the value
        // unchanged.
        if (pointed == nullptr || pointed->getClass() != value->getClass())
        {
            importer.sendUnknownVariableWarning (getClassName(), name);
            return true;
        }
        importer.pushState (pointed);
        // Reads into the existing value rather than replacing it, so the object keeps its
        // identity. The pushed state is popped before returning, whether or not the import
        // succeeded.
        const bool loaded = importer.importObject (*value);
        importer.popState();
        return loaded;
    }
    return Element::loadVariable (importer, name);
}

bool Parameter::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &expose)
        return Element::isVariableVisible (variable, declarator);
    // The answer depends on the list that owns this parameter; outside an owned vector, expose
    // stays hidden.
    auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (getParent());
    auto* elementClass = vector != nullptr ? vector->getElementClass() : nullptr;
    return elementClass != nullptr && elementClass->findVariableSignature ("expose") != nullptr;
}

void Parameter::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&targets);
    for (int i = 0; i < targets.size(); ++i)
        if (auto* target = targets.get (i))
        {
            // Activation matters because getDefaultLabel() leaves out inactive targets and
            // modifiers.
            declarator.declareDependency (&target->activation);
            target->declareVariableDependencies (declarator);
        }
    declarator.declareDependency (&modifiers);
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers.get (i))
        {
            declarator.declareDependency (&modifier->activation);
            if (auto* set = qel::dynamicCast<SetConstantLinkModifier> (modifier))
            {
                // Both the pointer and the object it holds are declared, so the label follows a
                // replaced value as well as an edited one.
                declarator.declareDependency (&set->value);
                if (auto* held = set->value.get())
                    declarator.declareDependency (held);
            }
        }
    Element::declareVariableDependencies (declarator);
}

} // namespace vimor
