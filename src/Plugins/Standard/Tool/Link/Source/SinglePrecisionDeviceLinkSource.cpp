// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
namespace
{
/** Moves the device choice that older states keep inside the controller identifier's State into
    the device selector; false when it is there and does not load. */
bool loadLegacyDeviceChoice (qel::ObjectImporter& importer, DeviceSelector& device)
{
    auto* state = importer.getCurrentState();
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return true;
    const int index = state->getVariableIndex ("controllerIdentifier");
    auto* identifier = index >= 0 ? state->getVariablePointer (index) : nullptr;
    if (identifier == nullptr || identifier->getType() != qel::State::Type::ownedPointerType)
        return true;
    auto& pointed = identifier->getOwnedPointer();
    const int choiceIndex = pointed != nullptr && pointed->getType() == qel::State::Type::variablesType ? pointed->getVariableIndex ("deviceChoice") : -1;
    if (choiceIndex < 0)
        return true;
    importer.pushState (pointed->getVariable (choiceIndex));
    const bool loaded = device.load (importer);
    importer.popState();
    if (loaded)
        pointed->removeVariable ("deviceChoice");
    return loaded;
}
} // namespace

void SinglePrecisionDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SinglePrecisionDeviceLinkSource::device, "ControlDeviceSelector", "device");
    c.variable (&SinglePrecisionDeviceLinkSource::controllerIdentifier, "OwnedPointer(ControllerIdentifier)", "controllerIdentifier");
    c.readOnlyVariable (&SinglePrecisionDeviceLinkSource::lastSetValue, "ObjectOwnedPointer", "lastSetValue", { { "propagateChildrenChanges", "True" } });
}

SinglePrecisionDeviceLinkSource::SinglePrecisionDeviceLinkSource()
{
    for (auto* member : std::initializer_list<qel::Object*> { &device, &controllerIdentifier, &lastSetValue })
        member->setParent (this);
}

SinglePrecisionDeviceLinkSource::~SinglePrecisionDeviceLinkSource()
{
    lastSetValue.set (nullptr, false);
    controllerIdentifier.set (nullptr, false);
}

qel::Class* SinglePrecisionDeviceLinkSource::getValueClass()
{
    auto* identifier = controllerIdentifier.get();
    return identifier != nullptr ? identifier->getValueClass() : nullptr;
}

const qel::Object* SinglePrecisionDeviceLinkSource::getValue (FrameInformation&)
{
    return lastSetValue.get();
}

void SinglePrecisionDeviceLinkSource::sendValueToDevice (const qel::Object& value)
{
    auto* control = dynamic_cast<ControlDevice*> (device.getDevice());
    auto* identifier = controllerIdentifier.get();
    if (control == nullptr || identifier == nullptr)
        return;
    assignCopy (lastSetValue, &value);
    (void) control->sendValue (identifier, &value);
}

bool SinglePrecisionDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    auto* identifier = controllerIdentifier.get();
    if (identifier == nullptr)
        return false;
    auto* selected = device.getDevice();
    auto* received = message.controllerIdentifier.get();
    return selected != nullptr && selected == message.device.get() && received != nullptr && identifier->equals (*received);
}

void SinglePrecisionDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (! matchesMessage (message))
        return;
    assignCopy (lastSetValue, message.value.get());
    flagLinkHost (*this);
}

bool SinglePrecisionDeviceLinkSource::checkValidity (qel::SuccessStatus& result)
{
    auto* identifier = controllerIdentifier.get();
    if (identifier == nullptr)
    {
        result.setError ("Device rule source without controller identifier");
        return false;
    }
    if (! device.checkDevice (getEngine(), result, true))
        return false;
    if (! identifier->checkDevice (dynamic_cast<ControlDevice*> (device.getDevice()), result))
        return false;
    return DeviceLinkSource::checkValidity (result);
}

juce::String SinglePrecisionDeviceLinkSource::getDefaultLabel() const
{
    auto* identifier = const_cast<qel::OwnedPointer<ControllerIdentifier>&> (controllerIdentifier).get();
    return identifier != nullptr ? identifier->toString() : juce::String ("<null>");
}

bool SinglePrecisionDeviceLinkSource::load (qel::ObjectImporter& importer)
{
    if (! loadLegacyDeviceChoice (importer, device))
        return false;
    return DeviceLinkSource::load (importer);
}

void SinglePrecisionDeviceLinkSource::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&controllerIdentifier);
    if (auto* identifier = controllerIdentifier.get())
    {
        declarator.declareDependency (identifier);
        for (int i = 0; i < identifier->getNumVariables(); ++i)
            declarator.declareDependency (identifier->getVariable (i));
    }
    DeviceLinkSource::declareVariableDependencies (declarator);
}

} // namespace vimor
