// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"

namespace vimor
{
namespace
{
/** The State an owned-pointer list entry points to; null for other entries. */
std::shared_ptr<qel::State> pointedState (const std::shared_ptr<qel::State>& entry)
{
    // The null returned for other kinds of entry makes isSavedStandalonePlayer answer false, so
    // loadVariable keeps such entries for the normal load.
    if (entry == nullptr || entry->getType() != qel::State::Type::ownedPointerType)
        return nullptr;
    return entry->getOwnedPointer();
}

/** Whether a saved item is a standalone player, or a former local footage cue that no class reads. */
bool isSavedStandalonePlayer (const qel::State* item)
{
    if (item == nullptr)
        return false;
    auto* cls = item->getClass();
    // Without a resolved class, only the name left in the class expression can identify the item.
    if (cls == nullptr)
    {
        auto* expression = item->getClassExpression();
        return expression != nullptr && expression->getName() == "LocalFootageCue";
    }
    // Subclasses count as well. If StandalonePlayer is not registered, the answer is false and the
    // item stays among the animations.
    auto* playerClass = qel::findClassByName ("StandalonePlayer");
    return playerClass != nullptr && cls->inheritsFrom (playerClass);
}
} // namespace

void AnimationBank::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Animations\"");
}

void AnimationBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnimationBank::animations, "OwnedVector(Animation)", "animations");
}

AnimationBank::AnimationBank()
{
    qel::parentDeclaredMembers (*this);
}

AnimationBank::~AnimationBank()
{
    animations.clear (false);
}

qel::ObjectOwnedVector& AnimationBank::getItems()
{
    return animations;
}

bool AnimationBank::canHavePresets() const
{
    return false;
}

std::uint32_t AnimationBank::getDisplayColour() const
{
    return 0xffff9a7cu;
}

qel::Percentage* AnimationBank::getIntensityVariable() const
{
    // The search starts at the parent, since asking the bank itself would call this method again.
    // The first Element found decides, even when its answer is null.
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* element = qel::dynamicCast<Element> (object))
            return element->getIntensityVariable();
    return nullptr;
}

void AnimationBank::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only a change of the list itself counts, not an edit inside one of the animations. Resetting
    // frozen below therefore does not start this loop again.
    if (origin == &animations)
    {
        if (auto* timelineClass = qel::findClassByName ("TimelineCue"))
        {
            for (int i = 0; i < animations.size(); ++i)
            {
                auto* animation = animations.get (i);
                if (animation == nullptr || ! animation->isInstanceOf (timelineClass))
                    continue;
                // An animation without a Boolean of this name is passed over, and one that is not
                // frozen gets no transaction.
                if (auto* frozen = qel::dynamicCast<qel::Boolean> (animation->findVariable ("frozen")); frozen != nullptr && frozen->getValue())
                {
                    // The builder lives until the end of this block, so the change is made while
                    // it exists.
                    qel::VolatileTransactionBuilder transaction (*animation);
                    frozen->setValue (false, true);
                }
            }
        }
    }
    Bank::childChanged (child, origin);
}

bool AnimationBank::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    auto* saved = importer.getCurrentState();
    // For names other than "animations" element stays null, so the test below sends them straight
    // to the base class.
    auto* element = name == "animations" ? findParentAnnotatedElement (this, -1) : nullptr;
    if (element == nullptr || saved == nullptr || saved->getType() != qel::State::Type::variablesType)
        return Bank::loadVariable (importer, name);

    // The entries to keep go into a new state, leaving the saved one unchanged. Saved entries A,
    // player, B become A, B, with names and order preserved.
    auto kept = std::make_shared<qel::State>();
    kept->reserveVariables (saved->getNumVariables());
    bool moved = false;
    for (int i = 0; i < saved->getNumVariables(); ++i)
    {
        const auto& entry = saved->getVariable (i);
        auto item = pointedState (entry);
        if (! isSavedStandalonePlayer (item.get()))
        {
            kept->addVariable (saved->getVariableName (i), entry);
            continue;
        }
        // Set even if the player is dropped below, because the base class must not load it as an
        // animation in any case.
        moved = true;
        auto* transport = element->findVariable ("transport");
        // slot is null unless the element's transport is of this class and its "player" variable
        // is an owned pointer.
        auto* slot = namedClasses::isOfClass (transport, "StandalonePlayableCueTransport")
                         ? dynamic_cast<qel::ObjectOwnedPointer*> (transport->findVariable ("player"))
                         : nullptr;
        if (slot == nullptr)
        {
            qel::getExecutionContext()->warning ("Could not find the target of a standalone player (" + element->getFriendlyName() + " doesn't need one), it will be removed");
            continue;
        }
        // The first player wins: with two saved, the first fills the slot and the second ends here
        // with a warning. A slot filled before this load is respected too.
        if (slot->hasPointedObject())
        {
            qel::getExecutionContext()->warning ("Multiple standalone players for " + element->getFriendlyName() + " used the first one loaded");
            continue;
        }
        // The new object is a StandalonePlayer even when the saved item was a LocalFootageCue.
        auto* playerClass = qel::findClassByName ("StandalonePlayer");
        auto* player = playerClass != nullptr ? playerClass->createObject (nullptr) : nullptr;
        if (player == nullptr)
            continue;
        // Filling the slot before the import gives the player its place while its variables are
        // read, and lets the check above see it for the next item.
        slot->set (player, true);
        // The importer reads from its current state, so each push needs its pop, or later reads
        // would come from the wrong item.
        importer.pushState (item);
        importer.importObject (*player);
        importer.popState();
    }
    // With nothing taken out, the base class reads the original state and kept is discarded.
    if (! moved)
        return Bank::loadVariable (importer, name);
    importer.pushState (kept);
    // The result is held so that the state can be popped before returning.
    const bool result = Bank::loadVariable (importer, name);
    importer.popState();
    return result;
}

} // namespace vimor
