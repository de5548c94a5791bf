// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares the colour-by-direction maps to the object system and connects the cube-map one to its
// pixel buffer. The base class supplies the rotation; the cube map adds the sampler and the
// settings that tell the shader how to read it. setPixelBuffer derives row order and alpha
// decoding from the buffer, while gamma and the box settings stay as the owner set them.
void DirectionalMap::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "DirectionalMap.kglsl");
}

void DirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalMap::rotationMatrix, "Matrix3d", "rotationMatrix");
}

DirectionalMap::DirectionalMap (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
}

void SamplerCubeDirectionalMap::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "SamplerCubeDirectionalMap.kglsl");
}

void SamplerCubeDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SamplerCubeDirectionalMap::sampler, "SamplerCube", "sampler");
    c.variable (&SamplerCubeDirectionalMap::bottomToTop, "Boolean", "bottomToTop", { { "default", "True" } });
    c.variable (&SamplerCubeDirectionalMap::alphaInterpreter, "OwnedPointer(AlphaInterpreter)", "alphaInterpreter", { { "displayAsParameterGroup", "False" } });
    c.variable (&SamplerCubeDirectionalMap::gamma, "GammaValue", "gamma", { { "default", "2.2" } });
    c.variable (&SamplerCubeDirectionalMap::boxProjection, "Boolean", "boxProjection");
    c.variable (&SamplerCubeDirectionalMap::boxPosition, "Position3d", "boxPosition");
    c.variable (&SamplerCubeDirectionalMap::boxSize, "Size3d(PositiveMeters)", "boxSize", { { "default", "{ x = 1.0, y = 1.0, z = 1.0}" } });
}

SamplerCubeDirectionalMap::SamplerCubeDirectionalMap() : DirectionalMap (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // A map held by value gets no declared defaults: its box gets its class and unit size here.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
    {
        // Reached only when the size class is registered; otherwise boxSize keeps the state its
        // own constructor gave it.
        boxSize.setClass (sizeClass);
        boxSize.setSize (1.0, 1.0, 1.0);
    }
}

SamplerCubeDirectionalMap::~SamplerCubeDirectionalMap()
{
    // Lets go of the owned interpreter with the notify argument false, since the map is already
    // being destroyed.
    alphaInterpreter.set (nullptr, false);
}

void SamplerCubeDirectionalMap::setPixelBuffer (graphics::PixelCubeMapBuffer* buffer)
{
    // With a null buffer there is no format to follow, so row order and interpreter keep their
    // last values.
    if (buffer != nullptr)
    {
        bottomToTop.setValue (buffer->isBottomToTop(), true);
        setAlphaInterpreterForPixelFormat (alphaInterpreter, buffer->getPixelFormat());
    }
    // Comes after the format settings, so they already fit the new buffer when the sampler
    // notifies. It stands outside the condition so that null also detaches the previous buffer.
    sampler.setPixelBuffer (buffer, true);
}

} // namespace vimor
