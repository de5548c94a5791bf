// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace graphics
{
class FrameBuffer;
class GraphicsContext;
} // namespace graphics

namespace vimor
{
class BlendFragmentShader;

/**
    Makes one blending mode happen on the GPU: brackets a run of draws, sets the context's blend
    state, and names the blend fragment shader the draws use. One shared instance per mode lives
    in the standard resources.

    @code
    technique.beginBlending (context, frameBuffer);
    auto* shader = technique.getBlendFragmentShader();
    ... draws with shader as the fragment stage ...
    technique.endBlending (context);
    @endcode
*/
class BlendingModeTechnique : public qel::Object
{
    QEL_OBJECT (BlendingModeTechnique, qel::Object)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Destructor. */
    ~BlendingModeTechnique() override;

    /** Prepares the context for a run of draws into target (null: the default frame buffer). */
    virtual void beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target) = 0;
    /** Ends the run. Nothing here. */
    virtual void endBlending (graphics::GraphicsContext& context);
    /** The blend fragment shader the draws use; the same one each time. */
    virtual BlendFragmentShader* getBlendFragmentShader() = 0;
    /** Gives back the GPU objects the technique holds. Nothing here. */
    virtual void releaseGpuResources (graphics::GraphicsContext& context);

protected:
    /** A technique of the given class. */
    explicit BlendingModeTechnique (qel::Class* cls);
};

} // namespace vimor
