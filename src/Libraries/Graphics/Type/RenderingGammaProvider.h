// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace graphics
{
class GammaValue;

/**
    Mixin of the objects that say with which gamma their content is rendered. A colour that
    becomes a shader vector is corrected for the nearest such object above it.

    @code
    class Renderer : public qel::Object, public graphics::RenderingGammaProvider
    {
        const graphics::GammaValue& getRenderingGamma() const override { return gamma; }
        graphics::GammaValue gamma;
    };
    @endcode
*/
class RenderingGammaProvider
{
public:
    /** Destructor. */
    virtual ~RenderingGammaProvider() = default;
    /** The gamma the object renders with. */
    virtual const GammaValue& getRenderingGamma() const = 0;
};

/**
    The gamma step of a colour turning into a vector: finds the colour's owner, or the nearest
    further ancestor, that is a RenderingGammaProvider. Gives false (the colour is taken unchanged)
    without provider, for a gamma of exactly 2.2, and when the provider's owner carries the boolean
    attribute ignoreGamma (on the declaration that holds it, else on its class). Otherwise gives
    true with exponent = 2.2 / gamma, by which each channel is raised.
*/
bool findColorGammaExponent (const qel::Object& colour, double& exponent);

/** The first ancestor of object, from its parent upwards, that is a RenderingGammaProvider, looking at
    most depth levels up (no limit when depth is negative); null when there is none. */
RenderingGammaProvider* findRenderingGammaProviderAncestor (const qel::Object& object, int depth);

} // namespace graphics
