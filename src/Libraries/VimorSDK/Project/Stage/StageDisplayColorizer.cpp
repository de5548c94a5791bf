// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

namespace vimor
{
// Declares the shader source and the two inputs of the colorizer base.
// StageDisplay::renderOnContentMap fills both inputs before it binds the shader; the locator is
// only a weak pointer, so the lending display must outlive the drawing.
void StageDisplayColorizer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    declareStageShaderSource (c, "StageDisplayColorizer.kglsl");
}

void StageDisplayColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageDisplayColorizer::displayMatrix, "Matrix4d", "displayMatrix");
    c.variable (&StageDisplayColorizer::pixelLocator, "WeakPointer(PixelLocator)", "pixelLocator");
}

StageDisplayColorizer::StageDisplayColorizer()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
