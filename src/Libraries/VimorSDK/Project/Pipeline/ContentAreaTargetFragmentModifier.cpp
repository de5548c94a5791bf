// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Pipeline/PipelineShaderSources.h"

namespace vimor
{
void ContentAreaTargetFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    // The shader source is asked for by this name, so a renamed shader needs the same change here.
    declarePipelineShaderSource (c, "ContentAreaTargetFragmentModifier.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void ContentAreaTargetFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ContentAreaTargetFragmentModifier::inverseWindowMatrix, "Matrix4d", "inverseWindowMatrix", { { "dynamic", "True" } });
    // Held weakly: the modifier does not own the mask, so the texture's owner has to keep it alive
    // while it is drawn with.
    c.variable (&ContentAreaTargetFragmentModifier::maskTexture, "WeakPointer(Texture)", "maskTexture");
}

ContentAreaTargetFragmentModifier::ContentAreaTargetFragmentModifier()
{
    inverseWindowMatrix.setParentRecursively (this);
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
