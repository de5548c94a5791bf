// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"

namespace vimor
{
/** The colour of a surface fragment taken from a texture projected through a 3D mapping: the
    fragment's window position is brought back to the mapping's local space, where the mapping
    gives its texture coordinates; the result is the fragment colour times the texture's. */
class Surface3dMappingFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (Surface3dMappingFragmentColorShader, FragmentColorShader)

public:
    /** Declares creatableInteractively False and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mapping, texture and mappingInverseModelMatrix. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No mapping, no texture, identity matrix. */
    Surface3dMappingFragmentColorShader();

    /** The mapping that turns positions into texture coordinates. */
    qel::WeakPointer<Mapping3d> mapping;
    /** The texture to project. */
    qel::WeakPointer<Texture> texture;
    /** The inverse of the mapping's model matrix. */
    graphics::Matrix4d mappingInverseModelMatrix;
};

} // namespace vimor
