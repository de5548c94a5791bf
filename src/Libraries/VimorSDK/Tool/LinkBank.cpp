// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkBank.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
// Passes control messages to link sources and evaluates the links that get flagged. A message goes
// no further than the source when it arrives; the value travels on to the targets in postUpdate,
// so several messages between two updates still give one evaluation per link. preload comes before
// activate, because it stores the engine whose lists objectChanged reacts to. The free functions
// at the end walk an element tree to remove or find links by message.
void LinkBankControlDeviceView::messageReceived (ControlEventMessage& message)
{
    auto& links = bank.links;
    // Sources may add links while they take the message: those wait for the next one.
    const int count = links.size();
    // Both bounds count: the first leaves out links appended during the loop, the second stops the
    // index if links are removed meanwhile.
    for (int i = 0; i < count && i < links.size(); ++i)
    {
        auto* link = links.get (i);
        if (link == nullptr || ! isActiveElement (*link))
            continue;
        auto* source = link->source.get();
        if (source != nullptr && source->getValueClass() != nullptr)
            source->processMessage (message);
    }
}

//==============================================================================
void LinkBank::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Links\"");
}

void LinkBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinkBank::links, "OwnedVector(Link)", "links");
}

LinkBank::LinkBank()
    : deviceView (std::make_unique<LinkBankControlDeviceView> (*this))
{
    qel::parentDeclaredMembers (*this);
}

LinkBank::~LinkBank()
{
    // The device view works on this bank's links by reference, so it is detached before the list
    // is emptied.
    deviceView->detachFromAll();
    detachFromAll();
    links.clear (false);
}

qel::ObjectOwnedVector& LinkBank::getItems()
{
    return links;
}

std::uint32_t LinkBank::getDisplayColour() const
{
    return 0xffdb77dbu;
}

bool LinkBank::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "rules")
    {
        // Anything but a list of variables is skipped with a warning and reported as handled.
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
        {
            importer.sendUnknownVariableWarning (getClassName(), name);
            return true;
        }
        return importer.importObject (links);
    }
    return Bank::loadVariable (importer, name);
}

void LinkBank::postUpdate (FrameInformation& frame)
{
    // The list's count read in place (size is virtual) before each link, as links may come and go.
    const auto& list = links.getElements();
    // A flagged link that is inactive, or whose source gives no value, keeps its flag here and is
    // tried again at the next update.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto* link = static_cast<Link*> (list[i]); link != nullptr && link->isLinkChanged() && isActiveElement (*link))
            link->update (frame);
}

bool LinkBank::preload()
{
    watchedEngine = getEngine();
    // Without an engine the preload still succeeds; the bank then watches no lists.
    if (watchedEngine != nullptr)
    {
        attachTo (&watchedEngine->configuration.controlDevices, true);
        attachTo (&watchedEngine->configuration.videoInputs, true);
    }
    return true;
}

void LinkBank::unload()
{
    detachFromAll();
    // With no engine stored, objectChanged returns at once until the next preload.
    watchedEngine = nullptr;
}

bool LinkBank::activate()
{
    attachToControlDevices();
    return true;
}

void LinkBank::deactivate()
{
    deviceView->detachFromAll();
    // Only the device list is dropped here; the configuration lists attached in preload stay
    // watched until unload.
    if (watchedEngine != nullptr)
        detachFrom (&watchedEngine->devices);
}

void LinkBank::attachToControlDevices()
{
    // When preload stored no engine, the current one is used: its present devices are heard, but
    // its device list is not watched.
    auto* engine = watchedEngine != nullptr ? watchedEngine : getEngine();
    if (engine == nullptr)
        return;
    for (int i = 0; i < engine->devices.size(); ++i)
        if (auto* device = qel::dynamicCast<ControlDevice> (engine->devices.get (i)))
            deviceView->attachTo (device, false);
    // The engine makes the devices of new configurations after the list changed: hear them too.
    if (watchedEngine != nullptr)
        attachTo (&watchedEngine->devices, false);
}

void LinkBank::objectChanged (qel::Object*, qel::Object* changed)
{
    // The configuration lists are still watched while the bank is inactive; such changes can be
    // ignored, as activate goes through the device list afresh.
    if (watchedEngine == nullptr || ! isActive())
        return;
    if (changed == &watchedEngine->configuration.controlDevices || changed == &watchedEngine->devices)
    {
        // Detaching first drops the devices that have left the list, then the view attaches to
        // those there now.
        deviceView->detachFromAll();
        attachToControlDevices();
    }
}

//==============================================================================
namespace
{
template <class Visit>
void forEachLinkBank (Element& element, Visit&& visit)
{
    // The walk goes on below a bank it has visited, so nested banks are reached too.
    if (auto* bank = qel::dynamicCast<LinkBank> (&element))
        visit (*bank);
    element.getChildIndex().forEachChild ([&visit] (Element& child) { forEachLinkBank (child, visit); });
}
} // namespace

void removeLinksMatching (Element& root, ControlEventMessage& message)
{
    forEachLinkBank (root, [&message] (LinkBank& bank) {
        bool removed = false;
        // Runs from the end so that a removal does not shift the links still to come: with three
        // links, removing index 2 leaves 0 and 1 in place.
        for (int i = bank.links.size(); --i >= 0;)
        {
            auto* link = bank.links.get (i);
            auto* source = link != nullptr ? link->source.get() : nullptr;
            if (source != nullptr && source->matchesMessage (message))
            {
                bank.links.removeAt (i, false);
                removed = true;
            }
        }
        if (removed)
            bank.links.changed();
    });
}

bool hasLinkMatching (Element& root, ControlEventMessage& message)
{
    bool found = false;
    forEachLinkBank (root, [&message, &found] (LinkBank& bank) {
        // A match ends the loop in this bank; the tree walk itself goes on, but later banks then
        // test no links.
        for (int i = 0; i < bank.links.size() && ! found; ++i)
            if (auto* link = bank.links.get (i))
                if (auto* source = link->source.get(); source != nullptr && source->matchesMessage (message))
                    found = true;
    });
    return found;
}

} // namespace vimor
