// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/SymmetryModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Shows an input geometry together with its reflection by giving two transform decorators the same
// input and changing nothing but their matrices. Each modifier embeds one symmetry geometry:
// applyOperator hands it the input and returns it, and renderHelpers draws in the matrix it
// caches. A property change arrives at the modifier, which forwards it to the symmetry, whose
// childChanged recomputes both matrices. Teardown needs an order: links to the copies and the
// input are dropped while the members they concern still exist.
BaseSymmetryGeometry::BaseSymmetryGeometry (qel::Class* cls) : SelectionGroupGeometry (cls)
{
    plainCopy.setParent (this);
    imageCopy.setParent (this);
    setGeometries ({ &plainCopy, &imageCopy });
}

BaseSymmetryGeometry::~BaseSymmetryGeometry()
{
    // The copies are members of this class, so they are destroyed before the base part that holds
    // the list; it is emptied first so that it doesn't point at dead objects.
    geometries.set (std::vector<qel::Object*>(), false);
    setInput (nullptr);
}

void BaseSymmetryGeometry::setInput (Geometry* input)
{
    plainCopy.geometry.set (input, true);
    imageCopy.geometry.set (input, true);
}

//==============================================================================
void CentralSymmetryGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CentralSymmetryGeometry::center, "Position3d", "center");
}

CentralSymmetryGeometry::CentralSymmetryGeometry() : BaseSymmetryGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // Has to be done here: in the base constructor updateMatrices is still pure virtual.
    updateMatrices();
}

void CentralSymmetryGeometry::updateMatrices()
{
    const auto c = center.getVector();
    cachedMatrix = glm::translate (glm::mat4 (1.0f), c);
    // Read from right to left: move center to the origin, negate, move back. With center (1, 2, 3)
    // the point (4, 2, 3) becomes (3, 0, 0), then (-3, 0, 0), then (-2, 2, 3).
    imageCopy.localMatrix.setMatrix (cachedMatrix * glm::scale (glm::mat4 (1.0f), glm::vec3 (-1.0f)) * glm::translate (glm::mat4 (1.0f), -c));
    plainCopy.localMatrix.setMatrix (glm::mat4 (1.0f));
}

void CentralSymmetryGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    BaseSymmetryGeometry::childChanged (child, origin);
    // Changes coming from the copies don't match, so setting their matrices can't start another
    // recomputation.
    if (child == &center)
        updateMatrices();
}

//==============================================================================
void MirrorGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MirrorGeometry::mirrorPosition, "Position3d", "mirrorPosition");
    c.variable (&MirrorGeometry::mirrorRotation, "EulerAngles", "mirrorRotation", { { "default", "{x = \"90 deg\", z = \"90 deg\"}" } });
    c.variable (&MirrorGeometry::offset, "Position3d", "offset");
}

MirrorGeometry::MirrorGeometry() : BaseSymmetryGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The same angles as the default string in declareVariables; the two have to be changed
    // together. They must be set before updateMatrices reads them.
    mirrorRotation.setAngles (glm::vec3 (glm::radians (90.0f), 0.0f, glm::radians (90.0f)));
    updateMatrices();
}

void MirrorGeometry::updateMatrices()
{
    // The angles are applied about x, then y, then z, whatever the rotation's order.
    auto frame = glm::translate (glm::mat4 (1.0f), mirrorPosition.getVector());
    // Each rotation multiplies on the right, so it turns about the axes already turned by the
    // previous ones.
    for (int axis = 0; axis < 3; ++axis)
        frame = glm::rotate (frame, (float) mirrorRotation.getAngle (axis).getValue(), EulerAngles::getAxisVector (axis));
    cachedMatrix = frame;
    // By default the local y axis lands on -x, so (3, 1, 2) is reflected to (-3, 1, 2). With
    // offset (1, 0, 0) the plain copy has it at (4, 1, 2) and the image at (-4, 1, 2).
    const auto reflection = frame * glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f, -1.0f, 1.0f)) * glm::inverse (frame);
    const auto moved = glm::translate (glm::mat4 (1.0f), offset.getVector());
    plainCopy.localMatrix.setMatrix (moved);
    imageCopy.localMatrix.setMatrix (reflection * moved);
}

void MirrorGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    BaseSymmetryGeometry::childChanged (child, origin);
    if (child == &mirrorPosition || child == &mirrorRotation || child == &offset)
        updateMatrices();
}

//==============================================================================
template <class T>
SymmetryNodeModifier<T>::SymmetryNodeModifier()
{
    symmetry.setParent (this);
    lastInput.setParent (this);
}

template <class T>
SymmetryNodeModifier<T>::~SymmetryNodeModifier()
{
    tearingDown = true;
    lastInput.set (nullptr, false);
}

template <class T>
Geometry* SymmetryNodeModifier<T>::applyOperator (GraphicsRenderer&, Geometry& input, VertexMask*)
{
    // Remembered weakly for the size of the helper in renderHelpers. The mask argument is ignored,
    // which is why the modifiers hide their masks variable.
    lastInput.set (&input, false);
    symmetry.setInput (&input);
    return &symmetry;
}

template <class T>
bool SymmetryNodeModifier<T>::load (qel::ObjectImporter& importer)
{
    const bool loaded = OperatorNodeModifier::load (importer);
    symmetry.updateMatrices();
    return loaded;
}

template <class T>
void SymmetryNodeModifier<T>::childChanged (qel::Object* child, qel::Object* origin)
{
    // The symmetry goes first, so its matrices are already new when the base class handles the
    // change.
    if (! tearingDown)
        symmetry.childChanged (child, origin);
    OperatorNodeModifier::childChanged (child, origin);
}

template <class T>
void SymmetryNodeModifier<T>::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    auto* resources = renderer.getStandardResources();
    auto* helper = resources != nullptr ? resources->getStandardGeometry (this->getClass()) : nullptr;
    if (helper == nullptr)
        return;
    constexpr bool isMirror = std::is_same_v<T, MirrorGeometry>;
    // A radius of 3 gives 3 for the mirror and 60 for the centre. With a radius of 0.5 or less, or
    // no input left, the starting value stays, so the helper doesn't shrink away.
    float scale = isMirror ? 1.0f : 20.0f;
    if (auto* input = lastInput.get())
        if (const float r = input->getBoundingSphere().radius; r > 0.5f)
            scale *= r;
    // Every early return lies above this line, which keeps the two pushes matched by the two pops.
    renderer.pushModelMatrix (symmetry.getCachedMatrix());
    renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (scale)));
    auto* shader = resources->getUniformColorizer (glm::vec4 (1.0f));
    if constexpr (isMirror)
        resources->getGrid1().renderWithShader (renderer, shader, nullptr, GeometryProperty::lines, SurfaceSide::both);
    helper->renderWithShader (renderer, shader, nullptr, GeometryProperty::lines, SurfaceSide::both);
    renderer.popModelMatrix();
    renderer.popModelMatrix();
}

// The member templates are defined in this source file, so a further symmetry type needs its own
// instantiation here to link.
template class SymmetryNodeModifier<CentralSymmetryGeometry>;
template class SymmetryNodeModifier<MirrorGeometry>;

//==============================================================================
namespace
{
/** The variable of the embedded symmetry that the modifier shows as its own. */
template <class Modifier, class G, class M>
qel::VariableAccessor symmetryVariable (M G::*member)
{
    // The cast is unchecked: the accessor may be used just with objects of the Modifier type it
    // was made for.
    return [member] (qel::Object& o) -> qel::Object* { return &(static_cast<Modifier&> (o).getSymmetry().*member); };
}
} // namespace

void CentralSymmetryNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    c.variableThrough (symmetryVariable<CentralSymmetryNodeModifier> (&CentralSymmetryGeometry::center), "Position3d", "center");
}

void MirrorNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    c.variableThrough (symmetryVariable<MirrorNodeModifier> (&MirrorGeometry::mirrorPosition), "Position3d", "mirrorPosition");
    // Repeats the default MirrorGeometry declares for the same property; keep both equal.
    c.variableThrough (symmetryVariable<MirrorNodeModifier> (&MirrorGeometry::mirrorRotation), "EulerAngles", "mirrorRotation",
                       { { "default", "{x = \"90 deg\", z = \"90 deg\"}" } });
    c.variableThrough (symmetryVariable<MirrorNodeModifier> (&MirrorGeometry::offset), "Position3d", "offset");
}

} // namespace vimor
