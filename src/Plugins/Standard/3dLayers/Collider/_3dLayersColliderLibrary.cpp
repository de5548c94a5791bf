// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/_3dLayersColliderLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Collider/Collider.h"
#include "Plugins/Standard/3dLayers/Collider/CollisionResponse.h"
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"
#include "Plugins/Standard/3dLayers/Collider/GeometryCollider.h"
#include "Plugins/Standard/3dLayers/Collider/NullCollider.h"

#include <new>

namespace vimor
{
_3dLayersColliderLibrary::_3dLayersColliderLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<CollisionResponse> (*this, "CollisionResponse", "Object"));
    declare (qel::declareClass<Collider> (*this, "Collider", "Object", { .isAbstract = true }));
    declare (qel::declareClass<NullCollider> (*this, "NullCollider", "Collider"));
    declare (qel::declareClass<GeometryCollider> (*this, "GeometryCollider", "Collider"));
    declare (qel::declareClass<ColliderSelection> (*this, "ColliderSelection", "Selection(Collider)"));
    declare (qel::declareClass<CompositeCollider> (*this, "CompositeCollider", "Collider"));
}

_3dLayersColliderLibrary::~_3dLayersColliderLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersColliderLibrary::getName() const
{
    return "Collider";
}

qel::Library* create3dLayersColliderLibrary()
{
    return new (std::nothrow) _3dLayersColliderLibrary();
}

} // namespace vimor
