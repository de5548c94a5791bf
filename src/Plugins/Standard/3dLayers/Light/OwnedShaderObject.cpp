// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/OwnedShaderObject.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
// Creates one object through its meta-class when the slot is built and destroys it with the slot,
// which stays empty when no class is given.
OwnedShaderObjectSlot::OwnedShaderObjectSlot (qel::Class* cls)
{
    if (cls != nullptr)
        qel::Object::holdObject (object, cls->createObject (nullptr));
}

OwnedShaderObjectSlot::~OwnedShaderObjectSlot()
{
    if (object != nullptr)
        qel::Object::destroyHeldObject (object);
}

} // namespace vimor
