// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Owns a list of fields and forwards preparation and element collection to them. Both passes skip
// empty slots and members whose activation is off, so an inactive member is neither prepared nor
// reported.
void GroupField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupField::fields, "OwnedVector(Field)", "fields");
}

GroupField::GroupField()
{
    qel::parentDeclaredMembers (*this);
}

GroupField::~GroupField()
{
    fields.clear (false);
}

void GroupField::prepare()
{
    for (int i = 0; i < fields.size(); ++i)
        if (auto* field = fields.get (i); field != nullptr && isActivationOn (*field))
            field->prepare();
}

void GroupField::collectUsedElements (HelpersHost& host)
{
    // The base call covers the group itself and its masks; the loop adds only the members.
    Field::collectUsedElements (host);
    for (int i = 0; i < fields.size(); ++i)
        if (auto* field = fields.get (i); field != nullptr && isActivationOn (*field))
            field->collectUsedElements (host);
}

} // namespace vimor
