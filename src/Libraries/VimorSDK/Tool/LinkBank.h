// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Element/Bank.h"
#include "Libraries/VimorSDK/Tool/Link.h"

#include <memory>

namespace vimor
{
class LinkBank;

/** The view through which a link bank hears the control devices of its engine: it offers each
    message to the source of every active link that has a value class. */
class LinkBankControlDeviceView : public ControlDeviceView
{
public:
    /** A view for bank. */
    explicit LinkBankControlDeviceView (LinkBank& bank) noexcept : bank (bank) {}
    /** processMessage on the source of every active link with a typed source, in order. */
    void messageReceived (ControlEventMessage& message) override;

private:
    LinkBank& bank;
};

/**
    The "Links" tool: where control events meet links. While active, the bank hears every control
    device of its engine (again after the configured control devices change); a source that takes
    a message's value flags its link, and the bank evaluates the flagged links once in its
    post-update.

    @code
    auto* bank = static_cast<vimor::LinkBank*> (vimor::createTool (element, qel::classOf<vimor::LinkBank>(), false));
    bank->links.append (link, true);
    @endcode
*/
class LinkBank : public Bank, public qel::View
{
    QEL_OBJECT (LinkBank, Bank)

public:
    /** Declares friendlyName "Links". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares links. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No links; its control-device view made. */
    LinkBank();
    /** Detaches its views and deletes the links. */
    ~LinkBank() override;

    /** links. */
    qel::ObjectOwnedVector& getItems() override;
    /** Opaque RGB 219, 119, 219. */
    std::uint32_t getDisplayColour() const override;
    /** The legacy "rules" (a list) loads into links; other names as a bank. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Evaluates each active link whose changed flag is set (no validity check every frame). */
    void postUpdate (FrameInformation& frame) override;
    /** Starts watching the engine configuration's control-device and video-input lists. */
    bool preload() override;
    /** Stops watching them. */
    void unload() override;
    /** Attaches the control-device view to every control device of the engine. */
    bool activate() override;
    /** Detaches the control-device view from every device. */
    void deactivate() override;

    /** A change of the configured control devices, or of the engine's devices, while active:
        the control-device view attaches again to every control device. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** The bank's links, in order. */
    qel::OwnedVector<Link> links;

private:
    void attachToControlDevices();

    std::unique_ptr<LinkBankControlDeviceView> deviceView;
    Engine* watchedEngine = nullptr;
};

/** In every link bank under root, removes the links whose source matches message (one change
    notification per bank that lost links). */
void removeLinksMatching (Element& root, ControlEventMessage& message);

/** Whether a link of some link bank under root has a source matching message. */
bool hasLinkMatching (Element& root, ControlEventMessage& message);

} // namespace vimor
