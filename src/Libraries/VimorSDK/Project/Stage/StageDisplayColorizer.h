// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"

namespace vimor
{
/**
    The base of the colour shaders that draw a stage display's geometry knowing where each
    fragment lies in the venue: the shader side's getWorldPosition asks the display's pixel
    locator with the display's world matrix. It computes no colour itself.
*/
class StageDisplayColorizer : public FragmentColorShader
{
    QEL_OBJECT (StageDisplayColorizer, FragmentColorShader)

public:
    /** Declares creatableInteractively False and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares displayMatrix and pixelLocator. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Identity matrix, no locator. */
    StageDisplayColorizer();

    /** The world matrix of the display being drawn. */
    graphics::Matrix4d displayMatrix;
    /** The pixel locator of that display. */
    qel::WeakPointer<PixelLocator> pixelLocator;
};

} // namespace vimor
