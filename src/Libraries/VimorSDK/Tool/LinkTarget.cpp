// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

namespace vimor
{
// Delivers a link's value to its target. The received value passes through the target's active
// modifiers, is converted to the target's class in valueHolder and is then handed to setValue. The
// holders persist between calls so that their objects can be reused, and the destructor empties
// them.
void LinkTarget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinkTarget::modifiers, "OwnedVector(LinkModifier)", "modifiers");
}

LinkTarget::LinkTarget()
{
    qel::parentDeclaredMembers (*this);
}

LinkTarget::~LinkTarget()
{
    modifiers.clear (false);
    valueHolder.set (nullptr, false);
    chainHolder.set (nullptr, false);
    sourceChainHolder.set (nullptr, false);
}

bool LinkTarget::matchesMessage (ControlEventMessage&)
{
    return false;
}

void LinkTarget::processMessage (ControlEventMessage&)
{
}

void LinkTarget::receiveValue (const qel::Object& value)
{
    auto* cls = getValueClass();
    const auto& active = resolvedModifiers.resolve (modifiers);
    if (active.empty())
    {
        // A Real for a Real target once the holder holds one: the copy assignConverted would make.
        if (auto* real = qel::classOf<qel::Real>(); cls == real && knownClassOf (value) == real)
            if (auto* held = valueHolder.get(); held != nullptr && held != &value && knownClassOf (*held) == real)
            {
                writeReal (*static_cast<qel::Real*> (held), static_cast<const qel::Real&> (value).getValue());
                setValue (*held);
                return;
            }
        // Without a value class, or when conversion fails, setValue is not called and the target
        // keeps its value.
        if (cls != nullptr && assignConverted (valueHolder, value, cls, valueConversion))
            setValue (*valueHolder.get());
        return;
    }
    // The chain starts from the target's current value, so this copy must be made before it runs.
    // A missing value empties the holder.
    assignCopy (chainHolder, getValue());
    // The order matters: the chain fills chainHolder, which is tested for null before being
    // dereferenced for the conversion.
    if (applyModifierChain (value, active, chainHolder) && chainHolder.get() != nullptr && cls != nullptr && assignConverted (valueHolder, *chainHolder.get(), cls, valueConversion))
        setValue (*valueHolder.get());
}

std::uint32_t LinkTarget::getDisplayColour() const
{
    return 0xffd4405au;
}

bool LinkTarget::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "actions")
        return loadLegacyLinkActions (importer, getClassName(), modifiers);
    return Element::loadVariable (importer, name);
}

bool LinkTarget::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    // Tested before the class, so a missing target is reported as such and not as a type problem.
    if (getValue() == nullptr)
    {
        result.setError ("Missing target");
        return false;
    }
    if (getValueClass() == nullptr)
    {
        result.setError ("Could not compute type");
        return false;
    }
    return true;
}

} // namespace vimor
