// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

#include <glm/vec2.hpp>

namespace vimor
{
/** The base of the nodes that merge the two eye images of a stereoscopic render into one; the
    eye images are read bottom row first. */
class StereoscopicMerger : public Texture
{
    QEL_OBJECT (StereoscopicMerger, Texture)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares left and right. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The size of one eye's image for a merged image of the given size. */
    virtual glm::ivec2 getEyeSize (const glm::ivec2& size) const = 0;

    /** The left eye's sampler. */
    qel::WeakPointer<graphics::Sampler2d> left;
    /** The right eye's sampler. */
    qel::WeakPointer<graphics::Sampler2d> right;

protected:
    /** A merger of the given class without eye images. */
    explicit StereoscopicMerger (qel::Class* cls);
};

} // namespace vimor
