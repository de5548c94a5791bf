// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/VimorSDKGraphicsGeometryLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"

namespace vimor
{
// Registers the component's classes and enumerations with the library, and takes them out again on
// destruction. Each class names its base as text, and a base that belongs to this component is
// registered before the classes derived from it, as with Geometry, BufferArrayGeometry,
// ParametricGeometry, BaseSphereGeometry and SphereGeometry in turn. Object, NameableObject and
// Optional are named as bases but not registered here, so they have to come from elsewhere. A new
// class belongs after its base, and the destructor needs no matching edit because it works from
// the registered list.
VimorSDKGraphicsGeometryLibrary::VimorSDKGraphicsGeometryLibrary()
{
    // The registration order is fixed.
    qel::declareClass<VertexAttributes> (*this, "VertexAttributes", "Object");
    // Marked abstract because its only constructor is protected and needs a class argument, so it
    // exists only as the base of the concrete modifiers below.
    qel::declareClass<VertexModifier> (*this, "VertexModifier", "Object", { .isAbstract = true });
    qel::declareClass<HomogeneousVertexModifier> (*this, "HomogeneousVertexModifier", "VertexModifier");
    qel::declareClass<Transform2dVertexModifier> (*this, "Transform2dVertexModifier", "VertexModifier");
    qel::declareClass<SphericalToCartesianVertexModifier> (*this, "SphericalToCartesianVertexModifier", "VertexModifier");
    qel::declareClass<RenderToUVVertexModifier> (*this, "RenderToUVVertexModifier", "VertexModifier");
    qel::declareClass<StoreInstanceIdVertexModifier> (*this, "StoreInstanceIdVertexModifier", "VertexModifier");
    // Enumerations are registered without a base name, and they share the one ordered sequence
    // with the classes.
    qel::declareEnumeration<GeometryProperty> (*this, "GeometryProperty");
    qel::declareEnumeration<SurfaceSide> (*this, "SurfaceSide");
    qel::declareClass<Geometry> (*this, "Geometry", "Object", { .isAbstract = true });
    qel::declareClass<DummyGeometry> (*this, "DummyGeometry", "Geometry");
    qel::declareClass<GroupGeometry> (*this, "GroupGeometry", "Geometry", { .isAbstract = true });
    qel::declareClass<SelectionGroupGeometry> (*this, "SelectionGroupGeometry", "GroupGeometry");
    qel::declareClass<GeometryPrimitive> (*this, "GeometryPrimitive", "NameableObject");
    qel::declareClass<BufferArrayGeometry> (*this, "BufferArrayGeometry", "Geometry", { .isAbstract = true });
    qel::declareClass<OwnedBufferArrayGeometry> (*this, "OwnedBufferArrayGeometry", "BufferArrayGeometry");
    qel::declareClass<ParametricGeometry> (*this, "ParametricGeometry", "BufferArrayGeometry", { .isAbstract = true });
    qel::declareClass<DecoratorGeometry> (*this, "DecoratorGeometry", "Geometry", { .isAbstract = true });
    // Its modifier variable has the type text WeakPointer(VertexModifier), which names a class
    // already registered above.
    qel::declareClass<VertexModifiedGeometry> (*this, "VertexModifiedGeometry", "DecoratorGeometry");
    qel::declareClass<HomogeneousTransformGeometry> (*this, "HomogeneousTransformGeometry", "DecoratorGeometry");
    qel::declareClass<RenderedGeometry> (*this, "RenderedGeometry", "Geometry", { .isAbstract = true });
    qel::declareClass<PointsRenderedGeometry> (*this, "PointsRenderedGeometry", "RenderedGeometry", { .isAbstract = true });
    qel::declareClass<LinesRenderedGeometry> (*this, "LinesRenderedGeometry", "RenderedGeometry", { .isAbstract = true });
    // Comes before SphereGeometry, which holds a Wireframe and declares it as a variable.
    qel::declareEnumeration<Wireframe> (*this, "Wireframe");
    qel::declareClass<PlaneGeometry> (*this, "PlaneGeometry", "ParametricGeometry");
    qel::declareClass<BaseSphereGeometry> (*this, "BaseSphereGeometry", "ParametricGeometry", { .isAbstract = true });
    qel::declareClass<SphereGeometry> (*this, "SphereGeometry", "BaseSphereGeometry");
    qel::declareEnumeration<SdfMerger> (*this, "SdfMerger");
    qel::declareEnumeration<SdfJoiner> (*this, "SdfJoiner");
    // The abstract flag has to agree with the C++ class: a type that cannot be constructed by
    // default needs it.
    qel::declareClass<SdfJoinerOptions> (*this, "SdfJoinerOptions", "Optional", { .isAbstract = true });
    qel::declareClass<SdfJoinOptions> (*this, "SdfJoinOptions", "Object");
    qel::declareClass<SdfMergeOptions> (*this, "SdfMergeOptions", "SdfJoinOptions");
}

VimorSDKGraphicsGeometryLibrary::~VimorSDKGraphicsGeometryLibrary()
{
    // Held in a local variable instead of calling getClasses again in the loop, since removeClass
    // changes what the library has registered while the loop runs.
    const auto classes = getClasses();
    // Walking backwards removes derived classes before their bases: SdfMergeOptions goes before
    // SdfJoinOptions, and SphereGeometry before BaseSphereGeometry. A forward walk would drop a
    // base while classes that name it were still registered.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsGeometryLibrary::getName() const
{
    return "Geometry";
}

} // namespace vimor
