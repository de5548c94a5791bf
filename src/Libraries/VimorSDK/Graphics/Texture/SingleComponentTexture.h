// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"

namespace vimor
{
/** The base of generators that compute one component per point (gradients, noises, patterns) and
    colour it through a colour function of a percentage; a component of -1 shows nothing. */
class SingleComponentTexture : public LeafTexture
{
    QEL_OBJECT (SingleComponentTexture, LeafTexture)

public:
    /** Declares the shader interface and the colour-function include. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares gradient. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Releases the gradient. */
    ~SingleComponentTexture() override;

    /** The class of the default gradient. */
    static constexpr const char* defaultGradientClassName = "BitoneColorFunction";
    /** Lets the next node made while the default gradient's class is missing report it again
        (once per load of the texture component). */
    static void rearmMissingGradientReport();

    /** The colour function, of class Function({input=Percentage,output=ColorWithAlpha}). */
    qel::ObjectOwnedPointer gradient { nullptr };

protected:
    /** A node of the given class without gradient. */
    explicit SingleComponentTexture (qel::Class* cls);
};

} // namespace vimor
