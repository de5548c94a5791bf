// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/SeaVertexMask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneShaderSources.h"

namespace vimor
{
// Supplies a vertex mask's shader with a texture produced by a 2D layer generator. The
// declarations expose the generator, the texture and the scale; prepare() then fetches the texture
// from the generator and stores it in seaTexture, so it has to run again to pick up a different
// one.
void SeaVertexMask::declareAttributes (qel::DeclarationContext& c)
{
    declareEmbeddedShaderSource (c, demosceneShaderSources, numDemosceneShaderSources,
                                 "SeaVertexMask.kglsl");
}

void SeaVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SeaVertexMask::seaTexture, "WeakPointer(Texture)", "seaTexture", { { "internal", "True" } });
    c.variable (&SeaVertexMask::seaLayerGenerator, "OwnedPointer(LayerGenerator)", "seaLayerGenerator",
                { { "default", "=> 'UniformLayerGenerator {color = {red = 1., green = 1., blue = 1.}}" }, { "displayInElementTree", "True" } });
    c.variable (&SeaVertexMask::seaTextureScale, "Real", "seaTextureScale");
}

SeaVertexMask::SeaVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

SeaVertexMask::~SeaVertexMask()
{
    seaTexture.set (nullptr, false);
    seaLayerGenerator.set (nullptr, false);
}

bool SeaVertexMask::prepare (Geometry* geometry)
{
    // If the base check fails, seaTexture keeps what the previous prepare stored.
    if (! VertexMask::prepare (geometry))
        return false;
    auto* generator = seaLayerGenerator.get();
    if (generator == nullptr)
    {
        // Drops the earlier texture, so none from a removed generator stays in use.
        seaTexture.set (nullptr, true);
        return false;
    }
    auto* texture = generator->getTexture();
    seaTexture.set (texture, true);
    return texture != nullptr;
}

bool SeaVertexMask::checkValidity (qel::SuccessStatus& status)
{
    // Tested before the base class, so this message wins when both checks would fail.
    if (seaLayerGenerator.get() == nullptr)
    {
        status.setError ("Missing sea layer generator");
        return false;
    }
    return VertexMask::checkValidity (status);
}

} // namespace vimor
