// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/StereoscopicMerger.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares the two eye samplers common to merging nodes; how an eye's size follows from the merged
// size is left to the derived class.
void StereoscopicMerger::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "StereoscopicMerger.kglsl");
}

void StereoscopicMerger::declareVariables (qel::DeclarationContext& c)
{
    // The pointers target samplers, not Texture nodes, so Texture::collectLookups does not count
    // them as inputs.
    c.readOnlyVariable (&StereoscopicMerger::left, "WeakPointer(Sampler2d)", "left", { { "internal", "True" } });
    c.readOnlyVariable (&StereoscopicMerger::right, "WeakPointer(Sampler2d)", "right", { { "internal", "True" } });
}

StereoscopicMerger::StereoscopicMerger (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
