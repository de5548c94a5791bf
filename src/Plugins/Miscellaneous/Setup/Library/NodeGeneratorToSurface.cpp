// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Library/NodeGeneratorToSurface.h"

#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
// Moves a node generator out of its source pointer into a newly created stage surface and hands
// that surface to the target. The checks that return false come before the source gives up its
// generator, so a failed conversion leaves both pointers as they were. After that only the
// placement is optional: without its class the surface is still delivered, with the placement it
// already has.
bool NodeGeneratorToSurface::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    auto* generator = qel::dynamicCast<NodeGenerator> (source.get());
    auto* surfaceClass = qel::classOf<Surface>();
    if (generator == nullptr || surfaceClass == nullptr)
        return false;
    auto* surface = qel::dynamicCast<Surface> (surfaceClass->createObject (nullptr));
    if (surface == nullptr)
        return false;

    // The class name itself: a class derived from the file generator keeps the default placement.
    const bool fromFile = generator->getClassName() == "File3dNodeGenerator";
    surface->label.setValue (generator->label.getValue(), true);
    // The source lets go before the surface takes the generator, or two owners would hold one
    // object.
    const_cast<qel::ObjectOwnedPointer&> (source).release();
    surface->setGeometry (generator);
    if (fromFile)
        if (auto* placementClass = qel::classOf<PositionOrientationSize3dPlacement>())
            if (auto* placement = placementClass->createObject (nullptr))
                surface->placement.set (placement, true);
    target.set (surface, true);
    return true;
}

} // namespace vimor
