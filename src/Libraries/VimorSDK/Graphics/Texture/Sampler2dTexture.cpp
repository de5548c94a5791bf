// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
namespace
{
// Fits a leaf node to the buffer it shows and routes its helper calls. Both setPixelBuffer methods
// go through readPixelBuffer, a template because the two leaves share these member names without a
// common base for all of them. Separately, once helpersSource is set, the helper methods act on
// that host in place of the node's own list, while camera and matrix calls still act on the node.
template <class Leaf>
void readPixelBuffer (Leaf& leaf, graphics::PixelBuffer* buffer, int width, int height)
{
    // A null buffer has no format or size to read, so the node keeps those of the last buffer and
    // only its sampler is emptied.
    if (buffer != nullptr)
    {
        leaf.bottomToTop.setValue (buffer->isBottomToTop(), true);
        setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, buffer->getPixelFormat());
        // PixelSize has no setter: its two declared variables are set in place.
        if (auto* w = dynamic_cast<qel::Integer*> (leaf.resolution.getVariableByName ("width")))
            w->setValue (width, true);
        // The variable is found by name, and one that is missing or of another type is passed over
        // without a report: renaming height in PixelSize would leave the old value standing.
        if (auto* h = dynamic_cast<qel::Integer*> (leaf.resolution.getVariableByName ("height")))
            h->setValue (height, true);
    }
    // Set last, so whatever this notification reaches finds orientation, interpreter and size
    // already matching the buffer.
    leaf.sampler.setPixelBuffer (buffer, true);
}
} // namespace

void Sampler2dTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Sampler2dTexture.kglsl");
    c.attribute ("baseLookupCost", "1.5");
}

void Sampler2dTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Sampler2dTexture::sampler, "Sampler2d", "sampler");
    c.variable (&Sampler2dTexture::bottomToTop, "Boolean", "bottomToTop", { { "default", "True" } });
    c.variable (&Sampler2dTexture::alphaInterpreter, "OwnedPointer(AlphaInterpreter)", "alphaInterpreter", { { "displayAsParameterGroup", "False" } });
    // With the default 2.2 and a rendering gamma of 1.0 the colour is raised to 2.2 / 1.0 = 2.2.
    c.variable (&Sampler2dTexture::gamma, "GammaValue", "gamma", { { "default", "2.2" } });
    // Where the image's gamma is the draw's, the gamma step raises every read to the power 1: the
    // program made for such draws has no gamma step.
    c.variable (&Sampler2dTexture::ignoreGamma, "Boolean", "ignoreGamma", { { "inlinedTrueWhereEqual", "\"gamma globals.renderingGamma\"" } });
    // Where the sampler reads the same texels at every level of detail, the program made for its
    // draws makes one read instead of one with and one without footprint.
    c.variable (&Sampler2dTexture::levelFree, "Boolean", "levelFree", { { "inlinedTrueWhereLevelFree", "\"sampler\"" } });
}

Sampler2dTexture::Sampler2dTexture() : Sampler2dTexture (staticMetaClass)
{
}

// Derived nodes pass the class they answer as: OwnedImageTexture passes Sampler2dTexture's own, so
// its extra members stay undeclared.
Sampler2dTexture::Sampler2dTexture (qel::Class* cls) : LeafTexture (cls)
{
    // The same call in LeafTexture's constructor ran before the members of this class were
    // constructed, so it is made again here.
    qel::parentDeclaredMembers (*this);
}

Sampler2dTexture::~Sampler2dTexture()
{
    alphaInterpreter.set (nullptr, false);
}

void Sampler2dTexture::setPixelBuffer (graphics::Pixel2dBuffer* buffer)
{
    readPixelBuffer (*this, buffer, buffer != nullptr ? buffer->getWidth() : 0, buffer != nullptr ? buffer->getHeight() : 0);
}

void Sampler2dTexture::helper (qel::Object* object)
{
    // helpersSource must not lead back to this node, or the call would be forwarded without end.
    if (helpersSource != nullptr)
        helpersSource->helper (object);
    else
        Texture::helper (object);
}

void Sampler2dTexture::helper (HelpersHost& source)
{
    if (helpersSource != nullptr)
        helpersSource->helper (source);
    else
        Texture::helper (source);
}

void Sampler2dTexture::clearHelpers()
{
    if (helpersSource != nullptr)
        helpersSource->clearHelpers();
    else
        Texture::clearHelpers();
}

const HelpersHost::HelpersVector& Sampler2dTexture::getHelpers() const
{
    return helpersSource != nullptr ? helpersSource->getHelpers() : Texture::getHelpers();
}

void Sampler2dTexture::copyTo (qel::Object& target) const
{
    LeafTexture::copyTo (target);
    // helpersSource is not a declared variable, so it is copied by hand. Both nodes then refer to
    // the same host, and a target of another class gets only the base copy.
    if (auto* leaf = dynamic_cast<Sampler2dTexture*> (&target))
        leaf->helpersSource = helpersSource;
}

void SamplerRectangleTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "SamplerRectangleTexture.kglsl");
    c.attribute ("baseLookupCost", "1.5");
}

void SamplerRectangleTexture::declareVariables (qel::DeclarationContext& c)
{
    // These names must stay the same as in Sampler2dTexture, because readPixelBuffer uses them for
    // both classes.
    c.variable (&SamplerRectangleTexture::sampler, "SamplerRectangle", "sampler");
    c.variable (&SamplerRectangleTexture::bottomToTop, "Boolean", "bottomToTop", { { "default", "True" } });
    c.variable (&SamplerRectangleTexture::alphaInterpreter, "OwnedPointer(AlphaInterpreter)", "alphaInterpreter", { { "displayAsParameterGroup", "False" } });
}

SamplerRectangleTexture::SamplerRectangleTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SamplerRectangleTexture::~SamplerRectangleTexture()
{
    alphaInterpreter.set (nullptr, false);
}

void SamplerRectangleTexture::setPixelBuffer (graphics::PixelRectangleBuffer* buffer)
{
    readPixelBuffer (*this, buffer, buffer != nullptr ? buffer->getWidth() : 0, buffer != nullptr ? buffer->getHeight() : 0);
}

void SamplerRectangleTexture::helper (qel::Object* object)
{
    if (helpersSource != nullptr)
        helpersSource->helper (object);
    else
        Texture::helper (object);
}

void SamplerRectangleTexture::helper (HelpersHost& source)
{
    if (helpersSource != nullptr)
        helpersSource->helper (source);
    else
        Texture::helper (source);
}

void SamplerRectangleTexture::clearHelpers()
{
    // This empties the source's own list, so other nodes that forward to the same source find it
    // empty too.
    if (helpersSource != nullptr)
        helpersSource->clearHelpers();
    else
        Texture::clearHelpers();
}

const HelpersHost::HelpersVector& SamplerRectangleTexture::getHelpers() const
{
    return helpersSource != nullptr ? helpersSource->getHelpers() : Texture::getHelpers();
}

void SamplerRectangleTexture::copyTo (qel::Object& target) const
{
    LeafTexture::copyTo (target);
    if (auto* leaf = dynamic_cast<SamplerRectangleTexture*> (&target))
        leaf->helpersSource = helpersSource;
}

} // namespace vimor
