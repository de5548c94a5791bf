// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the names and labels of the two box enumerations and implements the set of six face
// switches. The switches are separate members for declaration, while getFace gives them the
// numbering that the constructor and isFaceActive go through.
void AxisWireframe::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "completeAxis", completeAxis, { { "us-en", "Complete Wireframe" } } });
    cls.addValueWithLabels ({ "xYAxisWireframe", xYAxisWireframe, { { "us-en", "XY Axis Wireframe" } } });
    cls.addValueWithLabels ({ "yZAxisWireframe", yZAxisWireframe, { { "us-en", "YZ Axis Wireframe" } } });
    cls.addValueWithLabels ({ "xZAxisWireframe", xZAxisWireframe, { { "us-en", "XZ Axis Wireframe" } } });
}

void BoxUVMode::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Box UV Mode\"");
}

void BoxUVMode::addValues (qel::EnumerationClass& cls)
{
    // The ratio in each label is the width to height of the layout: six faces side by side make
    // 6:1, and the cross fills a grid of 4 by 3.
    cls.addValueWithLabels ({ "repeatOnEachFace", repeatOnEachFace, { { "us-en", "Repeat on each face (1:1)" } } });
    cls.addValueWithLabels ({ "horizontalSplit", horizontalSplit, { { "us-en", "Horizontal split (6:1)" } } });
    cls.addValueWithLabels ({ "verticalSplit", verticalSplit, { { "us-en", "Vertical split (1:6)" } } });
    cls.addValueWithLabels ({ "crossHorizontal", crossHorizontal, { { "us-en", "Cross Horizontal (4:3)" } } });
}

void CubeFacesActivation::declareVariables (qel::DeclarationContext& c)
{
    // These defaults repeat the initial values of the members; change both together, or a new
    // object and its declared default disagree.
    c.variable (&CubeFacesActivation::positiveX, "Boolean", "positiveX", { { "default", "True" } });
    c.variable (&CubeFacesActivation::negativeX, "Boolean", "negativeX", { { "default", "True" } });
    c.variable (&CubeFacesActivation::positiveY, "Boolean", "positiveY", { { "default", "True" } });
    c.variable (&CubeFacesActivation::negativeY, "Boolean", "negativeY", { { "default", "True" } });
    c.variable (&CubeFacesActivation::positiveZ, "Boolean", "positiveZ", { { "default", "True" } });
    c.variable (&CubeFacesActivation::negativeZ, "Boolean", "negativeZ", { { "default", "True" } });
}

CubeFacesActivation::CubeFacesActivation()
{
    // Each switch gets this object as its parent, which ties it to the set that holds it.
    for (int i = 0; i < 6; ++i)
        getFace (i).setParent (this);
}

qel::Boolean& CubeFacesActivation::getFace (int index) noexcept
{
    // The order of this table is the face numbering, so reordering it would renumber the faces for
    // callers.
    qel::Boolean* faces[] = { &positiveX, &negativeX, &positiveY, &negativeY, &positiveZ, &negativeZ };
    // An index outside 0 to 5 selects positiveX: -1 and 6 both do.
    return *faces[index < 0 || index > 5 ? 0 : index];
}

bool CubeFacesActivation::isFaceActive (int index) const noexcept
{
    // getFace has no const form; the cast is used only to read the value.
    return const_cast<CubeFacesActivation*> (this)->getFace (index).getValue();
}

} // namespace vimor
