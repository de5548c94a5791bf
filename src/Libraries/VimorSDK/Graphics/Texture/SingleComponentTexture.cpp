// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

#include <atomic>

namespace vimor
{
namespace
{
// Sets up nodes that colour one computed value through an owned gradient, and warns when the
// default gradient's class is not registered. This flag is shared by all such nodes, whatever
// their thread, and rearmMissingGradientReport clears it.
std::atomic<bool> missingGradientReported { false };
} // namespace

void SingleComponentTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "SingleComponentTexture.kglsl");
}

void SingleComponentTexture::declareVariables (qel::DeclarationContext& c)
{
    // The default names the same class as defaultGradientClassName. Change both together, or the
    // constructor checks for a class other than the one used here.
    c.variable (&SingleComponentTexture::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'BitoneColorFunction void" } });
}

// The flag is exchanged only after the class lookup fails, so a registered class leaves the report
// armed. Of two threads failing at once, only the one that reads false goes on to warn.
SingleComponentTexture::SingleComponentTexture (qel::Class* cls) : LeafTexture (cls)
{
    qel::parentDeclaredMembers (*this);
    // The default gradient's class comes with the function plugin: without it gradients start
    // empty, which is said once.
    if (qel::findClassByName (defaultGradientClassName) == nullptr && ! missingGradientReported.exchange (true))
        if (auto* context = qel::getExecutionContext())
            context->warning ("No class " + juce::String (defaultGradientClassName) + ": one-component textures start without gradient");
}

void SingleComponentTexture::rearmMissingGradientReport()
{
    missingGradientReported = false;
}

SingleComponentTexture::~SingleComponentTexture()
{
    gradient.set (nullptr, false);
}

} // namespace vimor
