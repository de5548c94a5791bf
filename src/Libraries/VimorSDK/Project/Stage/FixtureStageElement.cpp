// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/FixtureStageElement.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the fixture's link to its type as a weak pointer, so placing a fixture does not make it
// an owner of the type, and routes visitors to the fixture's own visit method.
void FixtureStageElement::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"type\"");
}

void FixtureStageElement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FixtureStageElement::type, "WeakPointer(FixtureType)", "type");
}

FixtureStageElement::FixtureStageElement()
{
    qel::parentDeclaredMembers (*this);
}

void FixtureStageElement::accept (ElementVisitor& visitor)
{
    visitor.visitFixtureStageElement (*this);
}

} // namespace vimor
