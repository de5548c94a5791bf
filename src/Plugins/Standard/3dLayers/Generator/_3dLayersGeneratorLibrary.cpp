// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/_3dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/_3dLayersGeneratorAnimationLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/CSGroupGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/GroupNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/_3dLayersGeneratorMeshLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/Points/_3dLayersGeneratorPointsLibrary.h"
#include "Plugins/Standard/3dLayers/Generator/ReferenceNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/ReferencedGeometryNodeGenerator.h"

#include <new>

namespace vimor
{
namespace
{
class PendingLibrary : public qel::Library
{
public:
    explicit PendingLibrary (const char* name) : name (name) {}
    juce::String getName() const override { return name; }

private:
    const char* name;
};
} // namespace

qel::Library* createPending3dLayersLibrary (const char* name)
{
    return new PendingLibrary (name);
}

_3dLayersGeneratorLibrary::_3dLayersGeneratorLibrary()
{
    qel::declareClass<CSGroupGeometry> (*this, "CSGroupGeometry", "SelectionGroupGeometry");
    qel::declareClass<GeometryJoinerOptions> (*this, "GeometryJoinerOptions", "SdfJoinerOptions");
    qel::declareClass<GroupNodeGenerator> (*this, "GroupNodeGenerator", "NodeGenerator");
    qel::declareClass<ReferenceNodeGenerator> (*this, "ReferenceNodeGenerator", "NodeGenerator");
    qel::declareClass<ReferencedGeometryNodeGenerator> (*this, "ReferencedGeometryNodeGenerator", "NodeGenerator");
    qel::declareClass<File3dNodeGenerator> (*this, "File3dNodeGenerator", "NodeGenerator");
    for (const char* name : childLibraryNames)
    {
        const juce::String childName (name);
        addChildLibrary (childName == "Mesh"        ? create3dLayersGeneratorMeshLibrary()
                         : childName == "Animation" ? create3dLayersGeneratorAnimationLibrary()
                         : childName == "Points"    ? create3dLayersGeneratorPointsLibrary()
                                                    : createPending3dLayersLibrary (name));
    }
}

_3dLayersGeneratorLibrary::~_3dLayersGeneratorLibrary()
{
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (childLibraryNames[i]);
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersGeneratorLibrary::getName() const
{
    return "Generator";
}

qel::Library* create3dLayersGeneratorLibrary()
{
    return new _3dLayersGeneratorLibrary();
}

} // namespace vimor
