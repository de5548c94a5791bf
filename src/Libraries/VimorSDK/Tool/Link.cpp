// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Link.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"

namespace vimor
{
// Declares, loads and validates one link, made of a single source and an ordered list of targets.
// The two declared members are the stored form, and loadVariable routes two older names into that
// same source and target list. checkValidity hands the type rules to checkTargets, so a link is
// judged by the same chain code that later runs its modifiers.
void Link::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Link::source, "OwnedPointer(LinkSource)", "source");
    c.variable (&Link::targets, "OwnedVector(LinkTarget)", "targets");
}

Link::Link()
{
    qel::parentDeclaredMembers (*this);
}

Link::~Link()
{
    targets.clear (false);
    source.set (nullptr, false);
}

juce::String Link::getDefaultLabel() const
{
    if (auto* s = source.get())
        return s->getFriendlyName();
    return "<Link with no source>";
}

std::uint32_t Link::getDisplayColour() const
{
    return 0xffdb77dbu;
}

void Link::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&source);
    // The source adds its own dependencies, so the result changes with whichever source is set.
    if (auto* s = source.get())
        s->declareVariableDependencies (declarator);
    Element::declareVariableDependencies (declarator);
}

bool Link::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "target")
    {
        // Another kind of state only gets a warning and counts as handled, so the load goes on.
        if (importer.getCurrentKind() != qel::State::Type::ownedPointerType)
        {
            importer.sendUnknownVariableWarning (getClassName(), name);
            return true;
        }
        qel::Object* read = nullptr;
        if (! importer.readObject (&targets, read, qel::classOf<LinkTarget>()))
            return false;
        // An entry read as null takes neither branch: nothing is appended and the load still
        // succeeds.
        if (auto* target = qel::dynamicCast<LinkTarget> (read))
            targets.append (target, true);
        else if (read != nullptr)
        {
            importer.sendError ("Link::loadVariable", read->getClassName() + " does not inherit from LinkTarget");
            // An object with a non-zero count still has a holder, so it is left alone.
            if (read->getReferenceCounter() == 0)
            {
                read->setUid (0);
                read->destroy();
            }
            return false;
        }
        return true;
    }
    if (name == "actions")
    {
        auto* s = source.get();
        return s != nullptr && s->loadVariable (importer, name);
    }
    return Element::loadVariable (importer, name);
}

bool Link::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    auto* s = source.get();
    if (s == nullptr)
    {
        result.setError ("Missing source in link");
        return false;
    }
    // A null output class fails at the first active target; without active targets the link is
    // valid.
    return checkTargets (targets, result, s->getOutputClass());
}

} // namespace vimor
