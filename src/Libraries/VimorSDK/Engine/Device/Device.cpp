// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/Device.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
void Device::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Device::identifier, "OwnedPointer(DeviceIdentifier)", "identifier");
    c.readOnlyVariable (&Device::initialized, "Boolean", "initialized");
    c.readOnlyVariable (&Device::status, "SuccessStatus", "status");
    c.variable (&Device::mute, "Boolean", "mute");
}

Device::Device()
{
    qel::parentDeclaredMembers (*this);
    server.setParent (this);
    status.setSuccess ("Inactive");
    pendingMessage = "Inactive";
}

Device::Device (const DeviceIdentifier* id)
    : Device()
{
    if (id != nullptr)
        identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), false);
}

Device::~Device() = default;

bool Device::initialize()
{
    setStatus (qel::SuccessStatus::success, "Initialized");
    return true;
}

void Device::deinitialize()
{
    setStatus (qel::SuccessStatus::success, "Deinitialized");
}

void Device::update (FrameInformation& frame)
{
    if (auto* own = server.get())
        own->updateServer (this, frame);
    qel::SuccessStatus::Level level;
    juce::String message;
    {
        const juce::ScopedLock lock (statusLock);
        level = pendingLevel;
        message = pendingMessage;
    }
    status.setState (level, message);
}

bool Device::initializeIfNeeded()
{
    if (! initialized.getValue())
        initialized.setValue (initialize());
    return initialized.getValue();
}

void Device::deinitializeIfNeeded()
{
    if (! initialized.getValue())
        return;
    deinitialize();
    initialized.setValue (false);
}

void Device::updateIfInitialized (FrameInformation& frame)
{
    if (initialized.getValue())
        update (frame);
}

bool Device::isDeviceVariable (const qel::Object* variable) const noexcept
{
    return variable == &identifier || variable == &initialized || variable == &status || variable == &mute;
}

bool Device::reinitialize()
{
    deinitializeIfNeeded();
    return initializeIfNeeded();
}

void Device::setStatus (qel::SuccessStatus::Level level, const juce::String& message)
{
    {
        const juce::ScopedLock lock (statusLock);
        pendingLevel = level;
        pendingMessage = message;
    }
    status.setState (level, message);
}

void Device::setStatusFromDeviceThread (qel::SuccessStatus::Level level, const juce::String& message)
{
    const juce::ScopedLock lock (statusLock);
    pendingLevel = level;
    pendingMessage = message;
}

juce::String Device::getFriendlyName() const
{
    if (auto* id = identifier.get())
        return id->toString();
    return qel::Object::getFriendlyName();
}

void Device::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (child != &status || origin != status.getVariableByName ("message"))
        return;
    if (status.isSuccess() || status.getMessage().isEmpty() || ! isRenderingServiceThread())
        return;
    const auto text = getFriendlyName() + " " + status.getMessage();
    if (status.isWarning())
        qel::getExecutionContext()->warning (text);
    else
        qel::getExecutionContext()->error (text);
}

void Device::notifyViews (qel::Object* event)
{
    qel::Object::notifyViews (event);
    if (auto* own = server.get())
        own->forwardEvent (this, event);
}

bool Device::createServer()
{
    auto* cls = getClass() != nullptr ? getClass()->findCompanionClass ("Server") : nullptr;
    if (cls == nullptr || cls->isAbstract())
        return false;
    auto* made = qel::dynamicCast<DeviceServer> (cls->createObject (nullptr));
    if (made == nullptr)
        return false;
    server.set (made, true);
    return true;
}

} // namespace vimor
