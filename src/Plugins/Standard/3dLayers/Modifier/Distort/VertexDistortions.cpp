// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <initializer_list>

namespace vimor
{
// Holds the settings of three vertex modifiers and implements the geometry that draws its input
// several times. DemultiplyGeometry chains its mask applier around its own
// DemultiplyVertexModifier, turns a single draw into an instanced one and multiplies the element
// counts to match. The modifiers only declare properties and starting values here; their work is
// done by the shader sources attached in the Distort library.
void DisplaceVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DisplaceVertexModifier::distance, "Real", "distance", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

DisplaceVertexModifier::DisplaceVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PositionNoiseVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionNoiseVertexModifier::noise, "ProcessedNoiseFunction", "noise");
    c.variable (&PositionNoiseVertexModifier::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    c.variable (&PositionNoiseVertexModifier::strength, "Size3d(PositiveReal)", "strength", { { "default", "{linked=True}" } });
}

PositionNoiseVertexModifier::PositionNoiseVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    strength.setClass (qel::findClassByName ("Size3d(PositiveReal)"));
    // Linked agrees with the declared default, and the three equal sizes below agree with linked.
    strength.linked.setValue (true, false);
    strength.setSize (1.0, 1.0, 1.0);
}

//==============================================================================
void DemultiplyVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // The text gives the same range twice: center 0.5 with 0.5 to either side is begin 0.0 to end
    // 1.0. The constructor sets the begin and end form.
    c.variable (&DemultiplyVertexModifier::interval, "Interval(Percentage)", "interval", { { "default", "{center = 0.5, size = 0.5, begin = 0.0, end = 1.0}" } });
    c.variable (&DemultiplyVertexModifier::differentiation, "Percentage", "differentiation", { { "default", "0" } });
    c.variable (&DemultiplyVertexModifier::computeNormals, "Boolean", "computeNormals", { { "default", "False" } });
    c.variable (&DemultiplyVertexModifier::noise, "ProcessedNoiseFunction", "noise");
    c.variable (&DemultiplyVertexModifier::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    c.variable (&DemultiplyVertexModifier::strength, "PositiveMeters", "strength", { { "default", "0.1" } });
}

DemultiplyVertexModifier::DemultiplyVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    interval.setClass (qel::findClassByName ("Interval(Percentage)"));
    interval.setBeginEnd (0.0, 1.0);
    // The member has no initializer of its own, so the declared 0.1 is repeated here.
    strength.setValue (0.1, false);
}

//==============================================================================
void DemultiplyGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DemultiplyGeometry::instances, "PositiveInteger", "instances", { { "default", "10" } });
}

DemultiplyGeometry::DemultiplyGeometry()
{
    // The base is built without a class, unlike in the modifiers above, so the class is set here,
    // ahead of parenting the declared members.
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    // Builds the chain modifier, applyMask, demultiply. Both targets are members of this object,
    // so the pointers must not outlive it.
    applyMask.modifier.set (&demultiply, false);
    applyMask.normalsSmoothing.setValue (0.5, false);
    modifier.set (&applyMask, false);
}

DemultiplyGeometry::~DemultiplyGeometry()
{
    // modifier belongs to the base, which is destroyed after applyMask and demultiply; left set,
    // it would point at a destroyed member.
    modifier.set (nullptr, false);
    applyMask.modifier.set (nullptr, false);
    applyMask.mask.set (nullptr, false);
}

bool DemultiplyGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int numInstances)
{
    // An instanced draw of the copies would give every copy the same noise.
    if (numInstances != 1)
        return false;
    // A copy made by the class starts from the prototype's pointer: draw through this one's own.
    modifier.set (&applyMask, false);
    // The single instance asked for becomes the number of copies: with instances at 10 the base
    // draws 10, while a request for 3 has already been refused above.
    return VertexModifiedGeometry::render (renderer, property, instances.getValue());
}

std::uint64_t DemultiplyGeometry::times (std::uint64_t count) const
{
    // The clamp comes before the cast, because a negative int turned unsigned would become a huge
    // count. With 10 instances, 200 triangles count as 2000; with 0 or fewer, as 0.
    return count * (std::uint64_t) std::max (0, instances.getValue());
}

std::uint64_t DemultiplyGeometry::getNumPoints() const
{
    // The base is named explicitly, here and in the two counts below; an unqualified call would
    // recurse without end.
    return times (VertexModifiedGeometry::getNumPoints());
}

std::uint64_t DemultiplyGeometry::getNumLines() const
{
    return times (VertexModifiedGeometry::getNumLines());
}

std::uint64_t DemultiplyGeometry::getNumTriangles() const
{
    return times (VertexModifiedGeometry::getNumTriangles());
}

//==============================================================================
void DisplaceNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // Publishes the mask applier's own smoothing, so there is no second value to keep in step. The
    // object must be a DisplaceNodeModifier, as the cast does not check.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<DisplaceNodeModifier&> (object).getMaskApplier().normalsSmoothing; },
                       "Percentage", "normalsSmoothing", { { "default", "0.5" } });
}

DisplaceNodeModifier::DisplaceNodeModifier()
{
    // Saved, animated and notified as this element's own property.
    getMaskApplier().normalsSmoothing.setParent (this);
}

} // namespace vimor
