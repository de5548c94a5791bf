// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"

#include <cstdint>
#include <cstring>

namespace vimor
{
namespace
{
using StatePointer = std::shared_ptr<qel::State>;

/** The pointed State of a list entry that is an owned pointer; null otherwise. */
qel::State* pointedState (const StatePointer& entry)
{
    // The type is tested before the owned pointer is read. The result is borrowed: the entry keeps
    // the pointee alive, so callers use it only while they hold the entry.
    if (entry == nullptr || entry->getType() != qel::State::Type::ownedPointerType)
        return nullptr;
    return entry->getOwnedPointer().get();
}

/** The class name a State gives (a template's generator name), empty without one. */
juce::String classNameOf (const qel::State* state)
{
    auto* expression = state != nullptr ? state->getClassExpression() : nullptr;
    return expression != nullptr ? expression->getName() : juce::String();
}

/** The legacy tool classes a tools list is checked against, looked up once per class revision:
    every element of a document passes here, several times per tool. */
struct LegacyToolClasses
{
    qel::Class* standalonePlayer = nullptr;
    qel::Class* animation = nullptr;
    qel::Class* animationBank = nullptr;

    static const LegacyToolClasses& get()
    {
        struct Memo
        {
            std::uint64_t revision = 0;
            bool filled = false;
            LegacyToolClasses classes;
        };
        // One memo per thread needs no lock. The returned reference points into it, so a later
        // call on the same thread may refresh the same object in place.
        thread_local Memo memo;
        // The revision is read before the lookups so that a change they cause is noticed. If 7 is
        // read and a lookup moves it to 8, filled stays false and the next call looks everything
        // up again.
        const auto revision = qel::getClassRevision();
        // The filled flag is needed besides the revision, because a new memo holds revision 0 and
        // would otherwise pass as current if the class revision were also 0.
        if (! memo.filled || memo.revision != revision)
        {
            memo.classes = { qel::findClassByName ("StandalonePlayer"), qel::findClassByName ("Animation"), qel::findClassByName ("AnimationBank") };
            // A lookup that made a class changed the revision: the answers are asked again next time.
            memo.filled = qel::getClassRevision() == revision;
            memo.revision = revision;
        }
        return memo.classes;
    }
};

/** Whether the class a pointed State names inherits from base. */
bool namesClassInheriting (const qel::State* state, qel::Class* base)
{
    // A null base means that the legacy class was not found; nothing counts as inheriting from it.
    if (state == nullptr || base == nullptr)
        return false;
    auto* cls = state->getClass();
    return cls != nullptr && cls->inheritsFrom (base);
}

/** Whether the State names a class inheriting from a legacy standalone player or animation. Every
    tool of every element is checked: the answer is kept per thread and class while the classes
    stay as they are (the legacy classes are found again when they change); a class not
    initialised yet is asked each time (its base may still be found by name). */
bool namesLegacyToolClass (const qel::State* state, const LegacyToolClasses& legacy)
{
    auto* cls = state != nullptr ? state->getClass() : nullptr;
    if (cls == nullptr)
        return false;
    const auto inherits = [&legacy, cls] {
        return (legacy.standalonePlayer != nullptr && cls->inheritsFrom (legacy.standalonePlayer)) || (legacy.animation != nullptr && cls->inheritsFrom (legacy.animation));
    };
    if (! cls->isClassInitialized())
        return inherits();

    struct Answer
    {
        const qel::Class* cls = nullptr;
        const LegacyToolClasses* legacy = nullptr;
        qel::Class* standalonePlayer = nullptr;
        qel::Class* animation = nullptr;
        bool legacyTool = false;
    };
    thread_local qel::ClassRevisionMemo<Answer, 64> memo;
    auto& answer = memo.slotOf (cls);
    // A kept answer counts only if the class, the table's address and both legacy classes match;
    // otherwise the whole slot is replaced. A fresh slot has a null cls and so never matches,
    // since cls is not null here.
    if (answer.cls != cls || answer.legacy != &legacy || answer.standalonePlayer != legacy.standalonePlayer || answer.animation != legacy.animation)
        answer = { cls, &legacy, legacy.standalonePlayer, legacy.animation, inherits() };
    return answer.legacyTool;
}

StatePointer makeOwnedPointer (StatePointer pointee)
{
    auto pointer = std::make_shared<qel::State>();
    pointer->setOwnedPointer (std::move (pointee));
    return pointer;
}

/** The tools list with the legacy parameter tools moved into one parameter bank at its end;
    null when there is nothing to move. */
StatePointer gatherLegacyParameters (const qel::State& tools)
{
    // Two new lists are filled from the saved one, which stays unchanged; the entries themselves
    // are shared, not copied. A list of Parameter, another tool and VariableTool becomes the other
    // tool followed by one ParameterBank that holds the two parameters in their old order.
    auto kept = std::make_shared<qel::State>();
    auto parameters = std::make_shared<qel::State>();
    kept->reserveVariables (tools.getNumVariables());
    for (int i = 0; i < tools.getNumVariables(); ++i)
    {
        const auto& entry = tools.getVariable (i);
        // The comparison is by exact class name, so subclasses of these tools stay where they are.
        const auto name = classNameOf (pointedState (entry));
        if (name == "Parameter" || name == "VariableTool")
            parameters->addUnnamedVariable (entry);
        else
            kept->addVariable (tools.getVariableName (i), entry);
    }
    if (parameters->getNumVariables() == 0)
        return nullptr;

    // The bank is built in the form of a saved tool: a State with a class name and its variables,
    // wrapped in an owned pointer like the entries that pointedState reads.
    auto bank = std::make_shared<qel::State>();
    bank->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("ParameterBank"));
    bank->addVariable ("parameters", parameters);
    kept->addUnnamedVariable (makeOwnedPointer (bank));
    return kept;
}
} // namespace

//==============================================================================
void AnnotatedElement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnnotatedElement::tools, "OwnedVector(Tool)", "tools", { { "excludeFromPresets", "True" } });
}

AnnotatedElement::AnnotatedElement()
{
    qel::parentDeclaredMembers (*this);
}

AnnotatedElement::~AnnotatedElement()
{
    tools.clear (false);
}

Tool* AnnotatedElement::findToolOfClass (qel::Class* cls) const
{
    // Empty slots are skipped, and a null cls matches no tool.
    for (int i = 0; i < tools.size(); ++i)
        if (auto* tool = tools.get (i); tool != nullptr && cls != nullptr && tool->isInstanceOf (cls))
            return tool;
    return nullptr;
}

Tool* AnnotatedElement::findToolByName (const juce::String& name) const
{
    for (int i = 0; i < tools.size(); ++i)
        if (auto* tool = tools.get (i); tool != nullptr && tool->getFriendlyName() == name)
            return tool;
    return nullptr;
}

std::vector<Tool*> AnnotatedElement::collectToolsOfClass (qel::Class* cls) const
{
    std::vector<Tool*> found;
    for (int i = 0; i < tools.size(); ++i)
        if (auto* tool = tools.get (i); tool != nullptr && cls != nullptr && tool->isInstanceOf (cls))
            found.push_back (tool);
    return found;
}

AnnotatedElement* AnnotatedElement::findVisibleAnnotatedParent() const
{
    // Each step restarts from the ancestor just found, so hidden ones are passed over: in a hidden
    // layer of a visible scene, the answer is the scene. Only that ancestor's own visibility in
    // its parent is tested, not that of the ancestors above it.
    for (auto* parent = findParentAnnotatedElement (this, -1); parent != nullptr; parent = findParentAnnotatedElement (parent, -1))
        if (parent->isVisibleInParent())
            return parent;
    return nullptr;
}

qel::Object* AnnotatedElement::findCueTransport()
{
    if (auto* transport = Element::findCueTransport())
        return transport;
    // The classes are looked up by name on each call; if either is not found, no tool can qualify
    // and the search ends.
    auto* bankClass = qel::findClassByName ("AnimationBank");
    auto* cueClass = qel::findClassByName ("Cue");
    if (bankClass == nullptr || cueClass == nullptr)
        return nullptr;
    for (int i = 0; i < tools.size(); ++i)
    {
        auto* tool = tools.get (i);
        // The two activation tests differ: a bank is passed over only when inactive, whereas a cue
        // inside it must be exactly active.
        if (tool == nullptr || tool->activation.getValue() == qel::ActivationState::inactive || ! tool->isInstanceOf (bankClass))
            continue;
        auto* animations = qel::dynamicCast<qel::ObjectOwnedVector> (tool->findVariable ("animations"));
        if (animations == nullptr)
            continue;
        // The first matching cue decides the result: its transport variable is returned as found,
        // and later cues and banks are not tried.
        for (int j = 0; j < animations->size(); ++j)
            if (auto* cue = qel::dynamicCast<Element> (animations->getElement (j));
                cue != nullptr && cue->activation.getValue() == qel::ActivationState::active && cue->isInstanceOf (cueClass))
                return cue->findVariable ("transport");
    }
    return nullptr;
}

bool AnnotatedElement::load (qel::ObjectImporter& importer)
{
    auto* current = importer.getCurrentState();
    // The parameters are gathered only for a State that is a list of variables and only on the
    // thread named "data"; any other load goes straight to Element.
    if (current == nullptr || current->getType() != qel::State::Type::variablesType || ! namedClasses::isServiceThreadNamed ("data"))
        return Element::load (importer);
    auto* savedTools = current->findVariablePointer ("tools");
    if (savedTools == nullptr)
        return Element::load (importer);
    auto gathered = gatherLegacyParameters (*savedTools);
    if (gathered == nullptr)
        return Element::load (importer);

    // The States being read may be shared: the converted form is a copy.
    auto converted = std::make_shared<qel::State> (*current);
    // Only the copy's tools entry is replaced. Its index exists, because the same name was found
    // in the original State above.
    converted->setVariableValue (converted->getVariableIndex ("tools"), gathered);
    importer.pushState (converted);
    // The result is kept so that the pushed State can be popped before returning; each push needs
    // its pop, or the importer would go on reading from the converted State.
    const bool result = Element::load (importer);
    importer.popState();
    return result;
}

bool AnnotatedElement::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Asked for every entry of every element: byte comparisons of the UTF-8 text.
    const char* text = name.toRawUTF8();
    if (text[0] == 'c' && std::strcmp (text, "cueList") == 0)
    {
        // The base result is dropped and true is returned, so an old cue list does not make the
        // element's load fail.
        Element::loadVariable (importer, name);
        return true;
    }
    // The first character is tested before strcmp, which turns most other names away cheaply.
    if (text[0] != 't' || std::strcmp (text, "tools") != 0)
        return Element::loadVariable (importer, name);

    auto* saved = importer.getCurrentState();
    if (saved == nullptr || saved->getType() != qel::State::Type::variablesType)
        return Element::loadVariable (importer, name);

    const auto& legacy = LegacyToolClasses::get();
    // Most lists hold no legacy entry: they load as saved, without a rewritten copy.
    const auto isLegacy = [&legacy] (const StatePointer& entry) {
        auto* pointee = pointedState (entry);
        auto* expression = pointee != nullptr ? pointee->getClassExpression() : nullptr;
        return (expression != nullptr && expression->getName() == "c") || namesLegacyToolClass (pointee, legacy);
    };
    bool anyLegacy = false;
    for (int i = 0; i < saved->getNumVariables() && ! anyLegacy; ++i)
        anyLegacy = isLegacy (saved->getVariable (i));
    if (! anyLegacy)
        return Element::loadVariable (importer, name);

    auto rewritten = std::make_shared<qel::State>();
    rewritten->reserveVariables (saved->getNumVariables());
    bool converted = false;
    // Position in the rewritten list of the bank that receives loose animations; -1 until one is
    // met or made.
    int bankIndex = -1;
    StatePointer bankAnimations;
    bool bankCopied = false;

    // The bank entry's States may be shared with the saved tree: they are copied before an
    // animation joins them.
    const auto joinBank = [&] (const StatePointer& animation) {
        // The first animation to join copies both the bank's State and its animations list, then
        // puts the copy at the bank's position. Later ones go straight into the copied list, so a
        // saved bank with a1 followed by loose a2 and a3 ends as one bank with a1, a2, a3, while
        // the saved tree still shows a1 alone.
        if (! bankCopied)
        {
            auto bank = std::make_shared<qel::State> (*pointedState (rewritten->getVariable (bankIndex)));
            auto found = bank->findVariable ("animations");
            bankAnimations = found != nullptr ? std::make_shared<qel::State> (*found) : std::make_shared<qel::State>();
            if (found != nullptr)
                bank->setVariableValue (bank->getVariableIndex ("animations"), bankAnimations);
            else
                bank->addVariable ("animations", bankAnimations);
            rewritten->setVariableValue (bankIndex, makeOwnedPointer (bank));
            bankCopied = true;
        }
        bankAnimations->addUnnamedVariable (animation);
    };

    const auto append = [&] (const StatePointer& entry) {
        auto* pointee = pointedState (entry);
        if (namesClassInheriting (pointee, legacy.standalonePlayer))
        {
            // Set before the early returns: a standalone player entry leaves the tools list even
            // when the transport cannot take it.
            converted = true;
            auto* transport = findVariable ("transport");
            auto* player = namedClasses::isOfClass (transport, "StandalonePlayableCueTransport")
                               ? dynamic_cast<qel::ObjectOwnedPointer*> (transport->findVariable ("player"))
                               : nullptr;
            // A player already in the transport is kept. With two legacy player entries, the first
            // one created fills the place and the second is dropped.
            if (player == nullptr || player->hasPointedObject())
                return;
            if (auto* made = pointee->getClass()->createObject (nullptr))
            {
                // The new player is handed to the transport's pointer first and then filled from
                // the saved State, which is pushed just for that import.
                player->set (made, true);
                importer.pushState (entry->getOwnedPointer());
                importer.importObject (*made);
                importer.popState();
            }
            return;
        }
        if (namesClassInheriting (pointee, legacy.animation))
        {
            converted = true;
            if (bankIndex < 0)
            {
                auto* bankClass = qel::findClassByName ("AnimationBank");
                auto* bank = bankClass != nullptr ? bankClass->createObject (nullptr) : nullptr;
                if (bank == nullptr)
                {
                    // Without a bank to hold it, the animation stays in the tools list as it was
                    // saved, and the next animation tries again to make a bank.
                    rewritten->addUnnamedVariable (entry);
                    return;
                }
                // The new bank has no owner, so this reference holds it while its State is saved;
                // only that State is used afterwards.
                bank->addReference();
                auto bankState = qel::saveObjectToState (*bank, false);
                bank->releaseReference();
                // Taken before the entry is added, so the count equals the index the bank is about
                // to get.
                bankIndex = rewritten->getNumVariables();
                rewritten->addUnnamedVariable (makeOwnedPointer (bankState));
            }
            joinBank (entry);
            return;
        }
        // Only the first bank receives animations, whether saved or made here. For a1, a tool,
        // then a bank with a2, a new bank with a1 takes the first place and the saved bank stays
        // separate with a2.
        if (bankIndex < 0 && namesClassInheriting (pointee, legacy.animationBank))
            bankIndex = rewritten->getNumVariables();
        rewritten->addUnnamedVariable (entry);
    };

    for (int i = 0; i < saved->getNumVariables(); ++i)
    {
        const auto& entry = saved->getVariable (i);
        auto* pointee = pointedState (entry);
        if (classNameOf (pointee) == "c")
        {
            converted = true;
            // The entry itself is dropped and its items take its place, each converted like a
            // direct entry: A, then an entry with items B and C, then D gives A, B, C, D. Only one
            // level is opened, because append does not unpack such entries.
            if (auto* items = pointee->findVariablePointer ("items"); items != nullptr && items->getType() == qel::State::Type::variablesType)
                for (int j = 0; j < items->getNumVariables(); ++j)
                    append (items->getVariable (j));
            continue;
        }
        append (entry);
    }

    if (! converted)
        return Element::loadVariable (importer, name);
    // The base load reads the rewritten list in place of the saved one. The pop restores the
    // importer's previous State before the result is returned.
    importer.pushState (rewritten);
    const bool result = Element::loadVariable (importer, name);
    importer.popState();
    return result;
}

AnnotatedElement* findParentAnnotatedElement (const qel::Object* object, int maxDepth)
{
    return object != nullptr ? object->findParentOfClass<AnnotatedElement> (maxDepth) : nullptr;
}

} // namespace vimor
