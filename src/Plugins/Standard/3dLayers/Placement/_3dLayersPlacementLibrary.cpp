// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/_3dLayersPlacementLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Placement/Decorator3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/FreePositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/Position3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/PositionQuaternion3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/Rail3dPlacement.h"
#include "Plugins/Standard/3dLayers/Placement/RelativeToCamera3dPlacement.h"

#include <new>

namespace vimor
{
// Registers the plugin's placement classes under the names by which they are looked up, and
// supplies the function that creates the library. Each call gives the C++ type, its name and the
// name of its base class. The calls follow rowNames, with Matrix3dPlacement's row left out, so a
// class added here needs its name at the same place in that list.
_3dLayersPlacementLibrary::_3dLayersPlacementLibrary()
{
    qel::declareClass<Decorator3dPlacement> (*this, "Decorator3dPlacement", "Placement3d");
    // The base is the class declared just above, not Placement3d, so a rename there has to be
    // repeated in this text.
    qel::declareClass<PreMatrixDecorator3dPlacement> (*this, "PreMatrixDecorator3dPlacement", "Decorator3dPlacement");
    qel::declareClass<Position3dPlacement> (*this, "Position3dPlacement", "Placement3d");
    qel::declareClass<Rail3dPlacement> (*this, "Rail3dPlacement", "Placement3d");
    // Based on Object: this one is not itself a placement.
    qel::declareClass<PositionOrientationState> (*this, "PositionOrientationState", "Object");
    qel::declareClass<FreePositionOrientation3dPlacement> (*this, "FreePositionOrientation3dPlacement", "Placement3d");
    qel::declareClass<PositionQuaternion3dPlacement> (*this, "PositionQuaternion3dPlacement", "Placement3d");
    // Matrix3dPlacement: the SDK's "3d" library registers it.
    qel::declareClass<RelativeToCamera3dPlacement> (*this, "RelativeToCamera3dPlacement", "Placement3d");
    qel::declareClass<Mirror3dPlacement> (*this, "Mirror3dPlacement", "Placement3d");
}

juce::String _3dLayersPlacementLibrary::getName() const
{
    return "Placement";
}

qel::Library* create3dLayersPlacementLibrary()
{
    // nothrow covers only the allocation of the library object; an exception thrown by the
    // constructor would still reach the caller. No pointer is kept here, so the caller holds the
    // only one this function hands out.
    return new (std::nothrow) _3dLayersPlacementLibrary();
}

} // namespace vimor
