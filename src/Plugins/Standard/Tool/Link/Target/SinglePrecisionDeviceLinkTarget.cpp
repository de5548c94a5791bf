// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Target/SinglePrecisionDeviceLinkTarget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

namespace vimor
{
// Links one controller of a device in both directions. setValue sends a value out to the
// controller, while processMessage takes in the value of a message that matchesMessage accepts;
// both store a copy in lastSetValue, which getValue returns. The controller identifier decides the
// value class, the label and which messages match, and the selected device decides where values go
// and whose messages count.
void SinglePrecisionDeviceLinkTarget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SinglePrecisionDeviceLinkTarget::device, "ControlDeviceSelector", "device");
    c.variable (&SinglePrecisionDeviceLinkTarget::controllerIdentifier, "OwnedPointer(ControllerIdentifier)", "controllerIdentifier");
    c.readOnlyVariable (&SinglePrecisionDeviceLinkTarget::lastSetValue, "ObjectOwnedPointer", "lastSetValue");
}

SinglePrecisionDeviceLinkTarget::SinglePrecisionDeviceLinkTarget()
{
    qel::parentDeclaredMembers (*this);
}

SinglePrecisionDeviceLinkTarget::~SinglePrecisionDeviceLinkTarget()
{
    lastSetValue.set (nullptr, false);
    controllerIdentifier.set (nullptr, false);
}

qel::Class* SinglePrecisionDeviceLinkTarget::getValueClass()
{
    // Only the identifier is asked, so the class is known even while no device is selected.
    auto* identifier = controllerIdentifier.get();
    return identifier != nullptr ? identifier->getValueClass() : nullptr;
}

bool SinglePrecisionDeviceLinkTarget::matchesMessage (ControlEventMessage& message)
{
    auto* identifier = controllerIdentifier.get();
    auto* selected = device.getDevice();
    auto* received = message.controllerIdentifier.get();
    // Devices are compared by address, identifiers by content, since a message carries an
    // identifier object of its own. The null test on selected keeps a message without a device
    // from matching a target without one.
    return identifier != nullptr && selected != nullptr && selected == message.device.get() && received != nullptr && identifier->equals (*received);
}

void SinglePrecisionDeviceLinkTarget::processMessage (ControlEventMessage& message)
{
    // The value is only stored, not sent back to the device it came from.
    if (matchesMessage (message))
        assignCopy (lastSetValue, message.value.get());
}

qel::Object* SinglePrecisionDeviceLinkTarget::getValue()
{
    return lastSetValue.get();
}

void SinglePrecisionDeviceLinkTarget::setValue (const qel::Object& value)
{
    auto* control = dynamic_cast<ControlDevice*> (device.getDevice());
    // The result of sendValue is dropped on purpose of the cast: lastSetValue takes the value
    // below whether or not the sending succeeded.
    if (auto* identifier = controllerIdentifier.get(); control != nullptr && identifier != nullptr)
        (void) control->sendValue (identifier, &value);
    // getValue returns the object held by lastSetValue, so a caller may pass that same object in;
    // it is then sent, but not copied onto itself.
    if (&value != lastSetValue.get())
        assignCopy (lastSetValue, &value);
}

bool SinglePrecisionDeviceLinkTarget::checkValidity (qel::SuccessStatus& result)
{
    // The order matters: the identifier is tested for null before it is used to check the device,
    // and the selector's check comes before the one that relates the two. The first failure ends
    // the method with its message in result.
    auto* identifier = controllerIdentifier.get();
    if (identifier == nullptr)
    {
        result.setError ("Device rule target without controller identifier");
        return false;
    }
    if (! device.checkDevice (getEngine(), result, true))
        return false;
    if (! identifier->checkDevice (dynamic_cast<ControlDevice*> (device.getDevice()), result))
        return false;
    return DeviceLinkTarget::checkValidity (result);
}

juce::String SinglePrecisionDeviceLinkTarget::getDefaultLabel() const
{
    auto* identifier = const_cast<qel::OwnedPointer<ControllerIdentifier>&> (controllerIdentifier).get();
    return identifier != nullptr ? identifier->toString() : juce::String ("<null>");
}

bool SinglePrecisionDeviceLinkTarget::load (qel::ObjectImporter& importer)
{
    // The device choice of an older state is read first; if that fails, the load ends before the
    // base class reads anything.
    if (! loadLegacyDeviceChoice (importer, device))
        return false;
    return DeviceLinkTarget::load (importer);
}

void SinglePrecisionDeviceLinkTarget::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The pointer and the identifier it holds are declared separately, so both replacing the
    // identifier and editing it count as dependencies.
    declarator.declareDependency (&controllerIdentifier);
    if (auto* identifier = controllerIdentifier.get())
        declarator.declareDependency (identifier);
    DeviceLinkTarget::declareVariableDependencies (declarator);
}

} // namespace vimor
