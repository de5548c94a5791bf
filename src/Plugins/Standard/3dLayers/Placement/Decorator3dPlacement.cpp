// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/Decorator3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Wraps one placement in another: computeMatrix fetches the inner matrix and lets the subclass
// change it through decorateMatrix, while setMatrix goes straight to the inner placement.
void Decorator3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Decorator3dPlacement::decoratedPlacement, "OwnedPointer(Placement3d)", "decoratedPlacement", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
    c.variable (&Decorator3dPlacement::decorate, "Boolean", "decorate", { { "default", "True" } });
}

Decorator3dPlacement::Decorator3dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // Matches the declared default, so the flag is already on before defaults are applied.
    decorate.setValue (true, false);
}

Decorator3dPlacement::~Decorator3dPlacement()
{
    decoratedPlacement.set (nullptr, false);
}

void Decorator3dPlacement::setMatrix (const glm::mat4& matrix)
{
    if (auto* decorated = decoratedPlacement.get())
        decorated->setMatrix (matrix);
}

glm::mat4& Decorator3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    auto* decorated = decoratedPlacement.get();
    if (decorated == nullptr)
    {
        out = glm::mat4 (1.0f);
        return out;
    }
    // The assignment copies, so decorateMatrix changes out and not the inner placement's own
    // matrix.
    out = decorated->getMatrix();
    if (decorate.getValue())
        decorateMatrix (out);
    return out;
}

//==============================================================================
void PreMatrixDecorator3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PreMatrixDecorator3dPlacement::matrix, "Matrix4d", "matrix");
}

PreMatrixDecorator3dPlacement::PreMatrixDecorator3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

void PreMatrixDecorator3dPlacement::decorateMatrix (glm::mat4& m)
{
    // The right-hand factor acts on a point first. With T(1, 0, 0) decorated and a scale of 2
    // here, x = 1 becomes 2, then 3; the other order would give 4.
    m = m * matrix.getMatrix();
}

} // namespace vimor
