// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/ObjectDuplication.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{

// Chains save, remap and create: a null State from saving returns null before the remapper is
// used, and the new object is built under parent from what the remapper returns.
Object* duplicateObject (UidRemapper& remapper, ExecutionContext& context, const Object& object, Object* parent)
{
    auto state = saveObjectToState (object, false);
    if (state == nullptr)
        return nullptr;
    return createObjectFromState (context, remapper.copy (*state), importDiscardsOutdated, parent);
}

} // namespace qel
