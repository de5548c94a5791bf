// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex modifiers built on vertex masks, and the fragment modifier reading masks.
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace vimor
{
/** Runs modifier with its intensity weighted by mask at each vertex. */
class ApplyMaskVertexModifier : public VertexModifier
{
    QEL_OBJECT (ApplyMaskVertexModifier, VertexModifier)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares modifier, mask and normalsSmoothing. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No modifier, no mask, smoothing 0.5. */
    ApplyMaskVertexModifier();

    /** The modifier applied. */
    qel::WeakPointer<VertexModifier> modifier;
    /** Where it applies. */
    qel::WeakPointer<VertexMask> mask;
    /** The finite-difference step of the mask's derivatives, from 1e-4 at 0 to 0.1 at 1. */
    qel::Percentage normalsSmoothing { 0.5 };
};

/** Deforms the projected geometry by a 3×3 window homography, keeping depth. */
class Homogeneous2dVertexModifier : public VertexModifier
{
    QEL_OBJECT (Homogeneous2dVertexModifier, VertexModifier)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares windowMatrix. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity. */
    Homogeneous2dVertexModifier();

    /** The homography of projected positions. */
    graphics::Matrix3d windowMatrix;
};

/** Samples a texture at the coordinates two masks give; derived classes carry the shader. */
class TextureBasedVertexModifier : public VertexModifier
{
    QEL_OBJECT (TextureBasedVertexModifier, VertexModifier)

public:
    /** Declares horizontal, vertical and texture. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Nothing pointed at. */
    TextureBasedVertexModifier();

    /** The horizontal coordinate. */
    qel::WeakPointer<VertexMask> horizontal;
    /** The vertical coordinate. */
    qel::WeakPointer<VertexMask> vertical;
    /** The texture sampled. */
    qel::WeakPointer<qel::Object> texture;
};

/** A fragment modifier whose shader reads the value of its masks at the fragment. */
class VertexMaskBasedFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (VertexMaskBasedFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares masks. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No masks. */
    VertexMaskBasedFragmentModifier();

    /** Prepares each active mask for the element's geometry. */
    void collectVertexMasks (Element& element) override;
    /** Each active mask's registrations, then the modifier's. */
    void collectUsedElements (HelpersHost& collector) override;

    /** The masks. */
    qel::OwnedVector<VertexMask> masks;
};

} // namespace vimor
