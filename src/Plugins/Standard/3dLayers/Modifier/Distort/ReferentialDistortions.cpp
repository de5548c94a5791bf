// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/ReferentialDistortions.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <initializer_list>

namespace vimor
{
// Describes the settings of five point mappings and of one node modifier to the class system; the
// mappings themselves are computed in the shader sources that the Distort library attaches to
// these classes. In each mapping, declareVariables ties a member to a class text, a property name
// and optional attributes, and the constructor passes staticMetaClass to the base, then parents
// the declared members. Starting values set in a constructor stand beside the declared default
// texts, so a change to one needs the same change in the other.
void SpherifyReferentialModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpherifyReferentialModifier::sphere, "Sphere", "sphere");
}

SpherifyReferentialModifier::SpherifyReferentialModifier() : ReferentialModifier (staticMetaClass), sphere (1.0)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void BoxifyReferentialModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxifyReferentialModifier::size, "Size3d(PositiveMeters)", "size", { { "default", "{linked=True}" }, { "oftenAnimated", "True" } });
    c.variable (&BoxifyReferentialModifier::placement, "OwnedPointer(Placement3d)", "placement",
                { { "default", "=> 'PositionOrientation3dPlacement void" } });
}

BoxifyReferentialModifier::BoxifyReferentialModifier() : ReferentialModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The class is looked up by name at run time. On null the size keeps the class it was built
    // with, and it still gets its three edges below.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
    size.setSize (1.0, 1.0, 1.0);
}

BoxifyReferentialModifier::~BoxifyReferentialModifier()
{
    // Lets go of the placement while this object is still whole, before the member destructors
    // run.
    placement.set (nullptr, false);
}

//==============================================================================
void SetPositionReferentialModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SetPositionReferentialModifier::position, "Position3d", "position");
}

SetPositionReferentialModifier::SetPositionReferentialModifier() : ReferentialModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void QuantizeReferentialModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&QuantizeReferentialModifier::center, "Position3d", "center", { { "oftenAnimated", "True" } });
    c.variable (&QuantizeReferentialModifier::size, "PositiveReal", "size", { { "default", "0.1" }, { "oftenAnimated", "True" } });
}

// The 0.1 here matches the declared default text of size.
QuantizeReferentialModifier::QuantizeReferentialModifier() : ReferentialModifier (staticMetaClass), size (0.1)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void Transform3dReferentialModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Transform3dReferentialModifier::anchor, "Anchor3d", "anchor", { { "advanced", "True" } });
    c.variable (&Transform3dReferentialModifier::translation, "Position3d", "translation", { { "oftenAnimated", "True" } });
    c.variable (&Transform3dReferentialModifier::rotation, "EulerAngles", "rotation", { { "oftenAnimated", "True" } });
    c.variable (&Transform3dReferentialModifier::scale, "Size3d(Real)", "scale", { { "oftenAnimated", "True" } });
}

Transform3dReferentialModifier::Transform3dReferentialModifier() : ReferentialModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    if (auto* scaleClass = qel::findClassByName ("Size3d(Real)"))
        scale.setClass (scaleClass);
    // One is the neutral factor; a scale of 0 would collapse points onto the anchor.
    scale.setSize (1.0, 1.0, 1.0);
}

//==============================================================================
void Transform3dNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Transform\"");
}

void Transform3dNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // The property lives in the mask applier, not in this class, so it is reached through a
    // function instead of a member pointer. The cast is unchecked: the object passed in must be a
    // Transform3dNodeModifier.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<Transform3dNodeModifier&> (object).getMaskApplier().normalsSmoothing; },
                       "Percentage", "normalsSmoothing", { { "default", "0.5" } });
}

Transform3dNodeModifier::Transform3dNodeModifier()
{
    // Saved, animated and notified as this element's own property.
    getMaskApplier().normalsSmoothing.setParent (this);
}

} // namespace vimor
