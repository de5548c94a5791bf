// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Fragment modifiers: elements whose shader structs change each fragment of a draw after its
// colour shader (discarding it or rewriting its colour). They are pushed on the renderer around
// the draws of the renderables that own them.
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"

namespace vimor
{
class HelpersHost;

/**
    The abstract fragment modifier: its shader interface FragmentModifier has one function,
    modifyFragment (inout FragmentAttributes). Owners push their active modifiers around each draw.

    @code
    const int pushed = renderer.pushFragmentModifiers (modifiers, &drawnElement);
    // ... draw ...
    renderer.popFragmentModifiers (pushed);
    @endcode
*/
class FragmentModifier : public AnnotatedElement
{
    QEL_OBJECT (FragmentModifier, AnnotatedElement)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Prepares the modifier for drawing element (modifiers based on vertex masks gather that
        element's masks). Nothing here. */
    virtual void collectVertexMasks (Element& element);
    /** Records this modifier on collector (collector.helper (this)); subclasses that use other
        elements add them too. */
    virtual void collectUsedElements (HelpersHost& collector);

protected:
    /** A fragment modifier. */
    FragmentModifier() = default;
};

/** Discards the fragments whose alpha is below the threshold (0 discards nothing). */
class AlphaTestFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (AlphaTestFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares threshold. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Threshold 0. */
    AlphaTestFragmentModifier();

    /** The lowest alpha kept. */
    qel::Percentage threshold;
};

/** Keeps a checkerboard of window cells of the given size and discards the others. */
class DashedFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (DashedFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares size (4 × 4 pixels, linked). */
    static void declareVariables (qel::DeclarationContext& c);
    /** A modifier. */
    DashedFragmentModifier();

    /** The size of a cell, handed to the shader as its extents in the canvas's unit range. */
    Canvas2dSize size;
};

/** Discards the fragments that the inverse window matrix maps outside the unit square. */
class HomogeneousClipFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (HomogeneousClipFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares inverseWindowMatrix (dynamic). */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity. */
    HomogeneousClipFragmentModifier();

    /** Window positions to the unit square that is kept. */
    graphics::Matrix4d inverseWindowMatrix;
};

} // namespace vimor
