// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

namespace vimor
{
// Ties each fragment modifier to its shader source and declares the variables that go with it. The
// base class supplies the defaults for collecting: no vertex masks, and the modifier itself as a
// helper. Each derived constructor makes the declared variables children of the modifier.
void FragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "FragmentModifier.kglsl");
}

// Adds nothing by default; a modifier that needs vertex masks overrides this.
void FragmentModifier::collectVertexMasks (Element&) {}

// Registers the modifier itself. An override replaces this call, so it has to register the
// modifier too if that is still wanted.
void FragmentModifier::collectUsedElements (HelpersHost& collector)
{
    collector.helper (this);
}

//==============================================================================
void AlphaTestFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "AlphaTestFragmentModifier.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void AlphaTestFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    // At the depth settings' default threshold a literal of the program: no read per pixel.
    c.variable (&AlphaTestFragmentModifier::threshold, "Percentage", "threshold", { { "inlinedAt", "0.01" } });
}

AlphaTestFragmentModifier::AlphaTestFragmentModifier()
{
    // Covers the declared members together, unlike the constructors below, which name theirs one
    // by one.
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void DashedFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "DashedFragmentModifier.kglsl");
}

void DashedFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DashedFragmentModifier::size, "Canvas2dSize", "size", { { "default", "{width=4.0, height=4.0, linked=True, unit=\"pixels\"}" } });
}

DashedFragmentModifier::DashedFragmentModifier()
{
    // Parents this one member by name, so a variable added to the class needs its own call here.
    size.setParentRecursively (this);
}

//==============================================================================
void HomogeneousClipFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "HomogeneousClipFragmentModifier.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void HomogeneousClipFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&HomogeneousClipFragmentModifier::inverseWindowMatrix, "Matrix4d", "inverseWindowMatrix", { { "dynamic", "True" } });
}

HomogeneousClipFragmentModifier::HomogeneousClipFragmentModifier()
{
    // As in the dashed modifier, only the named member is parented.
    inverseWindowMatrix.setParentRecursively (this);
}

} // namespace vimor
