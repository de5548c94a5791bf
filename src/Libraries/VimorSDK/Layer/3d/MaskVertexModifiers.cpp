// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Declares the vertex modifiers that work with masks, textures or a window matrix, and a fragment
// modifier that owns a list of masks. The constructors parent the members, and the shader classes
// name their kglsl source in declareAttributes. The fragment modifier does its work in two passes
// over its masks, one preparing them for a geometry and one registering the elements they use, and
// both passes apply the same filter.
void ApplyMaskVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "ApplyMaskVertexModifier.kglsl");
}

void ApplyMaskVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // Modifier and mask are weak pointers: this object doesn't own them, and either may be null.
    c.variable (&ApplyMaskVertexModifier::modifier, "WeakPointer(VertexModifier)", "modifier");
    c.variable (&ApplyMaskVertexModifier::mask, "WeakPointer(VertexMask)", "mask");
    c.variable (&ApplyMaskVertexModifier::normalsSmoothing, "Percentage", "normalsSmoothing", { { "default", "0.5" } });
}

ApplyMaskVertexModifier::ApplyMaskVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Homogeneous2dVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "Homogeneous2dVertexModifier.kglsl");
}

void Homogeneous2dVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Homogeneous2dVertexModifier::windowMatrix, "Matrix3d", "windowMatrix");
}

Homogeneous2dVertexModifier::Homogeneous2dVertexModifier() : VertexModifier (staticMetaClass)
{
    // Parents the matrix together with the objects inside it.
    windowMatrix.setParentRecursively (this);
}

void TextureBasedVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureBasedVertexModifier::horizontal, "WeakPointer(VertexMask)", "horizontal");
    c.variable (&TextureBasedVertexModifier::vertical, "WeakPointer(VertexMask)", "vertical");
    // The member points at a plain Object; only this type expression narrows it to a Texture.
    c.variable (&TextureBasedVertexModifier::texture, "WeakPointer(Texture)", "texture");
}

TextureBasedVertexModifier::TextureBasedVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void VertexMaskBasedFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "VertexMaskBasedFragmentModifier.kglsl");
}

void VertexMaskBasedFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexMaskBasedFragmentModifier::masks, "OwnedVector(VertexMask)", "masks");
}

VertexMaskBasedFragmentModifier::VertexMaskBasedFragmentModifier()
{
    qel::parentDeclaredMembers (*this);
}

// When element is not a NodeGenerator, or its generator has no output yet, geometry is null and is
// still passed on, so the prepare of a mask used here must accept null.
void VertexMaskBasedFragmentModifier::collectVertexMasks (Element& element)
{
    // The geometry drawn is the generator's output when the element is one, else unknown here.
    auto* generator = qel::dynamicCast<NodeGenerator> (&element);
    auto* geometry = generator != nullptr ? generator->getOutputGeometry() : nullptr;
    // Empty slots and inactive masks are skipped. collectUsedElements uses the same test, so keep
    // the two alike or a mask could be registered without having been prepared.
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks[i]; mask != nullptr && isActivationOn (*mask))
            mask->prepare (geometry);
}

void VertexMaskBasedFragmentModifier::collectUsedElements (HelpersHost& collector)
{
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks[i]; mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (collector);
    // The base class comes last, so the registrations of the masks precede those of the modifier
    // itself.
    FragmentModifier::collectUsedElements (collector);
}

} // namespace vimor
