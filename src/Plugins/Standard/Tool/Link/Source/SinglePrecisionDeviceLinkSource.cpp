// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
// Connects links to one or two controllers of a control device. An incoming message is matched by
// device and controller, its value is copied into the source, and the link host is flagged;
// getValue later answers from those copies without asking the device. The two-controller source
// reuses the matching and checks of the single one and joins both copies into one integer. Before
// a normal load, a device choice nested in the controller identifier's state is loaded into the
// selector, and a state without one counts as success.
bool loadLegacyDeviceChoice (qel::ObjectImporter& importer, DeviceSelector& device)
{
    auto* state = importer.getCurrentState();
    // A state of another shape holds nothing to move, so this is success and the normal load goes
    // on.
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return true;
    const int index = state->getVariableIndex ("controllerIdentifier");
    auto* identifier = index >= 0 ? state->getVariablePointer (index) : nullptr;
    if (identifier == nullptr || identifier->getType() != qel::State::Type::ownedPointerType)
        return true;
    // Taken by reference, because the entry is later removed from the very state that the normal
    // load will read.
    auto& pointed = identifier->getOwnedPointer();
    // An empty pointer or a nested state of another type gives -1, the same answer as a missing
    // entry.
    const int choiceIndex = pointed != nullptr && pointed->getType() == qel::State::Type::variablesType ? pointed->getVariableIndex ("deviceChoice") : -1;
    if (choiceIndex < 0)
        return true;
    // The selector loads from the importer's current state, so the nested entry is made current
    // for that one call. The pop comes before the result is examined, which keeps the state stack
    // balanced on failure too.
    importer.pushState (pointed->getVariable (choiceIndex));
    const bool loaded = device.load (importer);
    importer.popState();
    // Removed only once the selector has taken it over, so the identifier's own load does not meet
    // the entry afterwards.
    if (loaded)
        pointed->removeVariable ("deviceChoice");
    return loaded;
}

void SinglePrecisionDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SinglePrecisionDeviceLinkSource::device, "ControlDeviceSelector", "device");
    c.variable (&SinglePrecisionDeviceLinkSource::controllerIdentifier, "OwnedPointer(ControllerIdentifier)", "controllerIdentifier");
    c.readOnlyVariable (&SinglePrecisionDeviceLinkSource::lastSetValue, "ObjectOwnedPointer", "lastSetValue", { { "propagateChildrenChanges", "True" } });
}

SinglePrecisionDeviceLinkSource::SinglePrecisionDeviceLinkSource()
{
    qel::parentDeclaredMembers (*this);
}

SinglePrecisionDeviceLinkSource::~SinglePrecisionDeviceLinkSource()
{
    // Released in the reverse of the order in which the fields are declared.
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
    // Without a usable device or controller nothing is kept either: lastSetValue still shows the
    // earlier value.
    if (control == nullptr || identifier == nullptr)
        return;
    // The copy is made before sending and the result of sendValue is ignored, so getValue answers
    // the sent value whatever the device replied.
    assignCopy (lastSetValue, &value);
    (void) control->sendValue (identifier, &value);
}

bool SinglePrecisionDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    return matchesIdentifier (message, controllerIdentifier.get());
}

bool SinglePrecisionDeviceLinkSource::matchesIdentifier (ControlEventMessage& message, const ControllerIdentifier* identifier)
{
    if (identifier == nullptr)
        return false;
    auto* selected = device.getDevice();
    auto* received = message.controllerIdentifier.get();
    // Devices are compared by address, controllers by equals. The null test on selected keeps a
    // message without a device from matching an empty selector.
    return selected != nullptr && selected == message.device.get() && received != nullptr && identifier->equals (*received);
}

void SinglePrecisionDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (! matchesMessage (message))
        return;
    // The copy comes first, so the value is in place by the time the flagged link reads it.
    assignCopy (lastSetValue, message.value.get());
    flagLinkHost (*this);
}

bool SinglePrecisionDeviceLinkSource::checkValidity (qel::SuccessStatus& result)
{
    // The first failing check ends the chain, so its error is the one left in result.
    return checkDeviceAndController (result) && DeviceLinkSource::checkValidity (result);
}

bool SinglePrecisionDeviceLinkSource::checkDeviceAndController (qel::SuccessStatus& result)
{
    auto* identifier = controllerIdentifier.get();
    // Tested first because the last check calls through identifier.
    if (identifier == nullptr)
    {
        result.setError ("Device rule source without controller identifier");
        return false;
    }
    if (! device.checkDevice (getEngine(), result, true))
        return false;
    return identifier->checkDevice (dynamic_cast<ControlDevice*> (device.getDevice()), result);
}

juce::String SinglePrecisionDeviceLinkSource::getDefaultLabel() const
{
    auto* identifier = const_cast<qel::OwnedPointer<ControllerIdentifier>&> (controllerIdentifier).get();
    return identifier != nullptr ? identifier->toString() : juce::String ("<null>");
}

bool SinglePrecisionDeviceLinkSource::load (qel::ObjectImporter& importer)
{
    // Has to run before the inherited load, which reads the same state.
    if (! loadLegacyDeviceChoice (importer, device))
        return false;
    return DeviceLinkSource::load (importer);
}

void SinglePrecisionDeviceLinkSource::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // Three levels are covered: the pointer, for a controller being put in or replaced; the
    // identifier itself; and each of its variables, for an edit inside it. The first applies even
    // while no controller is set.
    declarator.declareDependency (&controllerIdentifier);
    if (auto* identifier = controllerIdentifier.get())
    {
        declarator.declareDependency (identifier);
        for (int i = 0; i < identifier->getNumVariables(); ++i)
            declarator.declareDependency (identifier->getVariable (i));
    }
    DeviceLinkSource::declareVariableDependencies (declarator);
}

//==============================================================================
void DoublePrecisionDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DoublePrecisionDeviceLinkSource::switchHighAndLowParts, "Boolean", "switchHighAndLowParts");
    c.variable (&DoublePrecisionDeviceLinkSource::secondControllerIdentifier, "OwnedPointer(ControllerIdentifier)", "secondControllerIdentifier");
    c.readOnlyVariable (&DoublePrecisionDeviceLinkSource::lastSetValueSecond, "ObjectOwnedPointer", "lastSetValueSecond", { { "propagateChildrenChanges", "True" } });
}

DoublePrecisionDeviceLinkSource::DoublePrecisionDeviceLinkSource()
{
    qel::parentDeclaredMembers (*this);
    // The field combined is not among the declared variables, so it gets its parent by hand.
    combined.setParent (this);
}

DoublePrecisionDeviceLinkSource::~DoublePrecisionDeviceLinkSource()
{
    // Releases only what this class adds; the base destructor then releases the first controller
    // and its value.
    combined.set (nullptr, false);
    lastSetValueSecond.set (nullptr, false);
    secondControllerIdentifier.set (nullptr, false);
}

const qel::Object* DoublePrecisionDeviceLinkSource::getValue (FrameInformation&)
{
    auto* first = qel::dynamicCast<qel::Integer> (lastSetValue.get());
    if (first == nullptr)
        return nullptr;
    auto* second = qel::dynamicCast<qel::Integer> (lastSetValueSecond.get());
    // The first value is answered unshifted, whatever the switch says: a first value of 3 gives 3,
    // not 768. A second value that is not an Integer ends here as well.
    if (second == nullptr)
        return first;
    // With first 3 and second 5 the result is 3 * 256 + 5 = 773, and with the switch on 5 * 256 +
    // 3 = 1283. A low part of 300 is masked to 44. The shift is done on unsigned values, so a
    // negative high part is well defined.
    auto* high = first;
    auto* low = second;
    if (switchHighAndLowParts.getValue())
        std::swap (high, low);
    // The low part gives exactly one byte.
    const auto value = (int) (((std::uint32_t) high->getValue() << 8) | ((std::uint32_t) low->getValue() & 0xffu));
    // One Integer is created on the first combined read and then reused, so a later read
    // overwrites what an earlier pointer shows. The class test is needed because the cast also
    // accepts subclasses of Integer.
    if (qel::dynamicCast<qel::Integer> (combined.get()) == nullptr || combined.get()->getClass() != qel::classOf<qel::Integer>())
        combined.set (new qel::Integer (value), true);
    else
        static_cast<qel::Integer*> (combined.get())->setValue (value);
    return combined.get();
}

// The empty body also keeps the inherited version from sending the whole combined value to the
// first controller.
void DoublePrecisionDeviceLinkSource::sendValueToDevice (const qel::Object&)
{
}

bool DoublePrecisionDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    return matchesIdentifier (message, controllerIdentifier.get()) || matchesIdentifier (message, secondControllerIdentifier.get());
}

void DoublePrecisionDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (matchesIdentifier (message, controllerIdentifier.get()))
    {
        assignCopy (lastSetValue, message.value.get());
        flagLinkHost (*this);
    }
    // Not an else: if both identifiers equal the message's controller, one message fills both
    // halves, and a value of 5 then reads as 5 * 256 + 5 = 1285.
    if (matchesIdentifier (message, secondControllerIdentifier.get()))
    {
        assignCopy (lastSetValueSecond, message.value.get());
        flagLinkHost (*this);
    }
}

bool DoublePrecisionDeviceLinkSource::checkValidity (qel::SuccessStatus& result)
{
    if (! checkDeviceAndController (result) || ! DeviceLinkSource::checkValidity (result))
        return false;
    auto* second = secondControllerIdentifier.get();
    // A second controller is optional. When set, it is checked against the same device as the
    // first, since there is only one selector.
    return second == nullptr || second->checkDevice (dynamic_cast<ControlDevice*> (device.getDevice()), result);
}

} // namespace vimor
