// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/_3dLayersColliderLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Collider/Collider.h"
#include "Plugins/Standard/3dLayers/Collider/CollisionResponse.h"
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"
#include "Plugins/Standard/3dLayers/Collider/GeometryCollider.h"
#include "Plugins/Standard/3dLayers/Collider/NullCollider.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the collider classes while the library is built, giving each its base class as text.
_3dLayersColliderLibrary::_3dLayersColliderLibrary()
{
    qel::declareClass<CollisionResponse> (*this, "CollisionResponse", "Object", with3dLayersShaderSource ("Collider/CollisionResponse.kglsl"));
    // Stands before the rows whose base text names it, "Collider" and "Selection(Collider)".
    qel::declareClass<Collider> (*this, "Collider", "Object", with3dLayersShaderSource ("Collider/Collider.kglsl", { .isAbstract = true }));
    qel::declareClass<NullCollider> (*this, "NullCollider", "Collider", with3dLayersShaderSource ("Collider/NullCollider.kglsl"));
    qel::declareClass<GeometryCollider> (*this, "GeometryCollider", "Collider", with3dLayersShaderSource ("Collider/GeometryCollider.kglsl"));
    // Stands before CompositeCollider, whose colliders variable has the type text
    // "ColliderSelection". This row passes no shader source.
    qel::declareClass<ColliderSelection> (*this, "ColliderSelection", "Selection(Collider)");
    qel::declareClass<CompositeCollider> (*this, "CompositeCollider", "Collider", with3dLayersShaderSource ("Collider/CompositeCollider.kglsl"));
}

juce::String _3dLayersColliderLibrary::getName() const
{
    return "Collider";
}

qel::Library* create3dLayersColliderLibrary()
{
    // The nothrow form gives null only when the library object itself cannot be allocated; an
    // allocation that fails inside the constructor can still throw.
    return new (std::nothrow) _3dLayersColliderLibrary();
}

} // namespace vimor
