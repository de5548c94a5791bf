// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/LinkSource.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
// Gives a link source its default behaviour: it ignores messages, loads its modifiers under a
// current or a legacy name, and derives its output class by sending the value class through the
// modifier chain. Validation and getOutputClass use the same chain computation, differing in
// whether the error is kept.
bool loadLegacyLinkActions (qel::ObjectImporter& importer, const juce::String& className, qel::ObjectOwnedVector& modifiers)
{
    if (importer.getCurrentKind() != qel::State::Type::variablesType)
    {
        importer.sendUnknownVariableWarning (className, "actions");
        // The value is skipped with a warning but counts as handled, so true is returned; false
        // comes only from a failed import.
        return true;
    }
    return importer.importObject (modifiers);
}

void LinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinkSource::modifiers, "OwnedVector(LinkModifier)", "modifiers");
}

LinkSource::LinkSource()
{
    qel::parentDeclaredMembers (*this);
}

LinkSource::~LinkSource()
{
    modifiers.clear (false);
}

bool LinkSource::matchesMessage (ControlEventMessage&)
{
    return false;
}

void LinkSource::processMessage (ControlEventMessage&)
{
}

qel::Class* LinkSource::getOutputClass()
{
    // The chain computation needs somewhere to report errors; callers here learn of a failure from
    // the null class alone.
    qel::SuccessStatus discarded;
    return computeChainOutputClass (modifiers, getValueClass(), discarded);
}

bool LinkSource::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "actions")
        return loadLegacyLinkActions (importer, getClassName(), modifiers);
    return Element::loadVariable (importer, name);
}

bool LinkSource::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    // Checked before the chain, which needs a class to start from.
    auto* cls = getValueClass();
    if (cls == nullptr)
    {
        result.setError ("Source doesn't have a type");
        return false;
    }
    return computeChainOutputClass (modifiers, cls, result) != nullptr;
}

} // namespace vimor
