// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"

namespace vimor
{
/**
    The top-level fragment stage of every draw made through a renderer: it evaluates the draw's
    colour shader and fragment modifiers, then shapes the output for the blending technique in
    force. The renderer sets colorShader for a run of draws, and fragmentModifiers and clampColor
    before each draw; the shader never clamps.
*/
class BlendFragmentShader : public graphics::FragmentShader
{
    QEL_OBJECT (BlendFragmentShader, graphics::FragmentShader)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares colorShader, fragmentModifiers and clampColor (default True). */
    static void declareVariables (qel::DeclarationContext& c);

    /** The draw's fragment colour shader. */
    qel::ObjectWeakPointer colorShader;
    /** The fragment modifiers applied after it, in order. */
    qel::ObjectSelection fragmentModifiers;
    /** Set by the renderer; the shader does not clamp. */
    qel::Boolean clampColor { true };

protected:
    /** A shader of the given class. */
    explicit BlendFragmentShader (qel::Class* cls);
};

/** Straight colour out (normal and linear-dodge techniques; replace on straight targets). */
class StraightBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (StraightBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    StraightBlendFragmentShader() : BlendFragmentShader (staticMetaClass) {}
};

/** Premultiplied colour out (replace on premultiplied targets and on windows). */
class AlphaPremulBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (AlphaPremulBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    AlphaPremulBlendFragmentShader() : BlendFragmentShader (staticMetaClass) {}
};

/** The two outputs of the dual-source multiply blend. */
class MultiplyBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (MultiplyBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source and dualSourceOutputs True. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    MultiplyBlendFragmentShader() : BlendFragmentShader (staticMetaClass) {}
};

/** The two outputs of the dual-source screen blend. */
class ScreenBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (ScreenBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source and dualSourceOutputs True. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    ScreenBlendFragmentShader() : BlendFragmentShader (staticMetaClass) {}
};

/** An all-or-nothing fragment by a noise fixed on the target. */
class DissolveBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (DissolveBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    DissolveBlendFragmentShader() : BlendFragmentShader (staticMetaClass) {}
};

/** A complete blend against a texture of the backdrop, by the technique's shader compute. */
class CustomBlendFragmentShader : public BlendFragmentShader
{
    QEL_OBJECT (CustomBlendFragmentShader, BlendFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares previousTarget and blendingMode. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An instance. */
    CustomBlendFragmentShader();

    /** The backdrop. */
    qel::ObjectWeakPointer previousTarget;
    /** The technique whose compute blends. */
    qel::ObjectWeakPointer blendingMode;
};

} // namespace vimor
