// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/Sampler.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"

namespace graphics
{
void SamplerPixelBuffer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SamplerPixelBuffer::samplingParameters, "SamplingParameters", "samplingParameters");
}

SamplerPixelBuffer::SamplerPixelBuffer (qel::Class* cls) : Object (cls)
{
    pixelBuffer.setParent (this);
    qel::parentDeclaredMembers (*this);
}

PixelBuffer* SamplerPixelBuffer::getPixelBuffer()
{
    // Asked at every draw that binds the texture; a plain dynamic_cast walks the texture's
    // multiple-inheritance hierarchy each time.
    return cachedDynamicCast<PixelBuffer> (pixelBuffer.get());
}

void SamplerPixelBuffer::setPixelBuffer (PixelBuffer* texture, bool notify)
{
    pixelBuffer.set (texture, notify);
}

} // namespace graphics
