// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/VimorSDKGraphicsGeometryLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"

namespace vimor
{
VimorSDKGraphicsGeometryLibrary::VimorSDKGraphicsGeometryLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    // later: VertexAttributes, VertexModifier and its five kinds
    qel::declareEnumeration<GeometryProperty> (*this, "GeometryProperty");
    // later: SurfaceSide
    qel::declareClass<Geometry> (*this, "Geometry", "Object", { .isAbstract = true });
    qel::declareClass<DummyGeometry> (*this, "DummyGeometry", "Geometry");
    // later: GroupGeometry, SelectionGroupGeometry
    qel::declareClass<GeometryPrimitive> (*this, "GeometryPrimitive", "NameableObject");
    qel::declareClass<BufferArrayGeometry> (*this, "BufferArrayGeometry", "Geometry", { .isAbstract = true });
    qel::declareClass<OwnedBufferArrayGeometry> (*this, "OwnedBufferArrayGeometry", "BufferArrayGeometry");
    // later: ParametricGeometry
    qel::declareClass<DecoratorGeometry> (*this, "DecoratorGeometry", "Geometry", { .isAbstract = true });
    // later: VertexModifiedGeometry
    qel::declareClass<HomogeneousTransformGeometry> (*this, "HomogeneousTransformGeometry", "DecoratorGeometry");
    // later: the rendered geometries, Wireframe, the parametric shapes and the signed-distance
    //        options
}

VimorSDKGraphicsGeometryLibrary::~VimorSDKGraphicsGeometryLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsGeometryLibrary::getName() const
{
    return "Geometry";
}

} // namespace vimor
