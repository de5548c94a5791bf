// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateNodeModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"

#include <cmath>

namespace vimor
{
namespace
{
/** The variable of the triangulation that the modifier shows as its own. */
template <class G, class M>
qel::VariableAccessor triangulationVariable (M G::*member)
{
    // The cast assumes that the accessor is handed a TriangulateNodeModifier. The result points at
    // a member inside its triangulation, so it remains valid only as long as the modifier does,
    // and callers must not delete it.
    return [member] (qel::Object& o) -> qel::Object* { return &(static_cast<TriangulateNodeModifier&> (o).getTriangulation().*member); };
}

bool isIdentityWithinThreshold (const glm::mat4& matrix)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (std::abs (matrix[column][row] - (column == row ? 1.0f : 0.0f)) > 1e-9f)
                return false;
    return true;
}
} // namespace

void TriangulateNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    const std::initializer_list<qel::AttributeText> internal { { "internal", "True" } };
    c.variableThrough (triangulationVariable (&BufferArrayGeometry::positions), "OwnedPointer(Vector3Buffer)", "positions", internal);
    c.variableThrough (triangulationVariable (&BufferArrayGeometry::texCoords), "OwnedPointer(Vector2Buffer)", "texCoords", internal);
    c.variableThrough (triangulationVariable (&BufferArrayGeometry::samplingTriangles), "UInt32Buffer", "samplingTriangles", internal);
    c.variableThrough (triangulationVariable (&BufferArrayGeometry::vertexToPositionIndices), "UInt32Buffer", "vertexToPositionIndices", internal);
    c.variableThrough (triangulationVariable (&BufferArrayGeometry::positionToUvwMatrix), "Matrix4d", "positionToUvwMatrix", internal);
    c.variableThrough (triangulationVariable (&TriangulateGeometry::windingOrder), "WindingOrder", "windingOrder",
                       { { "default", "\"clockwise\"" }, { "advanced", "True" } });
}

TriangulateNodeModifier::TriangulateNodeModifier()
{
    triangulation.setParent (this);
    transform.setParent (this);
    transform.geometry.set (&triangulation, false);
}

TriangulateNodeModifier::~TriangulateNodeModifier()
{
    transform.geometry.set (nullptr, false);
}

Geometry* TriangulateNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask*)
{
    // Triangulating appends, so without this the triangles of the previous run would be drawn
    // along with the new ones.
    triangulation.clear();
    glm::mat4 matrix (1.0f);
    Geometry* outline = &input;
    while (auto* decorator = dynamic_cast<HomogeneousTransformGeometry*> (outline))
    {
        auto* decorated = decorator->getTarget();
        // A decorator without a target becomes the outline itself, and its own matrix is left out
        // of the product.
        if (decorated == nullptr)
            break;
        matrix = matrix * decorator->localMatrix.getMatrix(); // the inner decorator acts first
        outline = decorated;
    }
    triangulation.clearMessages();
    // The identity is passed because the collected matrix is applied later, through transform;
    // passing it here as well would move the triangles twice. On failure the texts stay in the
    // triangulation, where checkValidity finds them.
    if (! triangulation.triangulate (renderer, *outline, glm::mat4 (1.0f)))
        return nullptr;
    if (isIdentityWithinThreshold (matrix))
        return &triangulation;
    transform.localMatrix.setMatrix (matrix);
    return &transform;
}

bool TriangulateNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (! OperatorNodeModifier::checkValidity (status))
        return false;
    // Errors are tested first, so a run that left both kinds of message reports the error. A
    // warning also makes the check answer false.
    if (triangulation.getErrorText().isNotEmpty())
    {
        status.setError (triangulation.getErrorText());
        return false;
    }
    if (triangulation.getWarningText().isNotEmpty())
    {
        status.setWarning (triangulation.getWarningText());
        return false;
    }
    return true;
}

} // namespace vimor
