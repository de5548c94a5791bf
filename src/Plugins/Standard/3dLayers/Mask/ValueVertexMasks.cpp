// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mask/ValueVertexMasks.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
//==============================================================================
void VelocityVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VelocityVertexMask::minimumVelocity, "PositiveReal", "minimumVelocity", { { "default", "0" } });
    c.variable (&VelocityVertexMask::maximumVelocity, "PositiveReal", "maximumVelocity", { { "default", "1.0" } });
}

// The maximum of 1.0 repeats the table's default; change both together.
VelocityVertexMask::VelocityVertexMask() : maximumVelocity (1.0)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void NoiseVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NoiseVertexMask::noise, "ProcessedNoiseFunction", "noise");
    // The length of +oo gives the transport no end. It is left out of presets, so a preset carries
    // the noise settings without a playback state.
    c.variable (&NoiseVertexMask::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
}

NoiseVertexMask::NoiseVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void RandomVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RandomVertexMask::seed, "Seed", "seed", { { "default", "{value=0, incrementAtActivation=False}" } });
    c.variable (&RandomVertexMask::power, "PositiveReal", "power", { { "default", "1.0" } });
}

RandomVertexMask::RandomVertexMask() : power (1.0)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ColorVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorVertexMask::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
}

ColorVertexMask::ColorVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

// Releases the selector while the mask's own members still exist, as the other destructors here do
// for what they own.
ColorVertexMask::~ColorVertexMask()
{
    colorSelector.set (nullptr, false);
}

//==============================================================================
void FunctionVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FunctionVertexMask::mask, "OwnedPointer(VertexMask)", "mask", { { "default", "=> 'TextureCoordinateVertexMask void" }, { "displayInElementTree", "True" } });
    c.variable (&FunctionVertexMask::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Percentage}) "
                               "{shape = => 'LinearRampFunctionShape void, parameters = {period=1.0, maximum=1.0, wrapMode=\"clamp\"}}" },
                  { "propagateChildrenChanges", "True" } });
}

FunctionVertexMask::FunctionVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

FunctionVertexMask::~FunctionVertexMask()
{
    mask.set (nullptr, false);
    function.set (nullptr, false);
}

// The mask registers itself first, then passes the host on to the inner mask. Nested function
// masks repeat this, so the call reaches the innermost mask; an empty slot ends it.
void FunctionVertexMask::collectUsedElements (HelpersHost& host)
{
    VertexMask::collectUsedElements (host);
    if (auto* inner = mask.get())
        inner->collectUsedElements (host);
}

// The mask's own check comes first, and a failure there leaves the inner mask unprepared. An
// absent inner mask counts as failure. The function is not looked at here; checkValidity reports
// its absence.
bool FunctionVertexMask::prepare (Geometry* geometry)
{
    if (! VertexMask::prepare (geometry))
        return false;
    auto* inner = mask.get();
    return inner != nullptr && inner->prepare (geometry);
}

// Stops at the first problem, so with both parts absent the status reads "Missing function". The
// check of VertexMask runs only once both are present.
bool FunctionVertexMask::checkValidity (qel::SuccessStatus& status)
{
    if (function.get() == nullptr)
    {
        status.setError ("Missing function");
        return false;
    }
    if (mask.get() == nullptr)
    {
        status.setError ("Missing mask");
        return false;
    }
    return VertexMask::checkValidity (status);
}

//==============================================================================
void LayerVertexMask::declareVariables (qel::DeclarationContext& c)
{
    // The two inner masks supply one coordinate each. By default they are the same kind of mask
    // and differ only in the coordinate they read.
    c.variable (&LayerVertexMask::horizontal, "OwnedPointer(VertexMask)", "horizontal",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"horizontal\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerVertexMask::vertical, "OwnedPointer(VertexMask)", "vertical",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"vertical\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerVertexMask::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'UniformLayerGenerator {color = {red = 1., green = 1., blue = 1.}}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerVertexMask::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
    // Internal and weak: prepare fills it from the generator, and this mask does not own the
    // texture.
    c.variable (&LayerVertexMask::generatorTexture, "WeakPointer(Texture)", "generatorTexture", { { "internal", "True" } });
}

LayerVertexMask::LayerVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

// The weak pointer to the texture goes first, before the generator it was obtained from is
// released.
LayerVertexMask::~LayerVertexMask()
{
    generatorTexture.set (nullptr, false);
    for (qel::ObjectOwnedPointer* owned : std::initializer_list<qel::ObjectOwnedPointer*> { &horizontal, &vertical, &generator, &colorSelector })
        owned->set (nullptr, false);
}

// Only the two coordinate masks are visited, horizontal before vertical. Either may be null, for
// instance while its slot is empty, and the other is still visited.
void LayerVertexMask::collectUsedElements (HelpersHost& host)
{
    VertexMask::collectUsedElements (host);
    for (auto* inner : { horizontal.get(), vertical.get() })
        if (inner != nullptr)
            inner->collectUsedElements (host);
}

// Runs from the cheapest test to the texture and gives up at the first failure: the mask's own
// check, the parts that must exist, the horizontal mask, the vertical mask, then the generator's
// texture. A failing horizontal mask therefore leaves the vertical one unprepared, unlike a group,
// which goes on to prepare its remaining masks.
bool LayerVertexMask::prepare (Geometry* geometry)
{
    if (! VertexMask::prepare (geometry))
        return false;
    if (generator.get() == nullptr || colorSelector.get() == nullptr || horizontal.get() == nullptr || ! horizontal.get()->prepare (geometry))
        return false;
    if (vertical.get() == nullptr || ! vertical.get()->prepare (geometry))
        return false;
    // The slot holds a plain object, so the cast is needed to reach getTexture. An object of
    // another kind and a generator without a texture end the same way, with false.
    auto* layer = dynamic_cast<LayerGenerator*> (generator.get());
    auto* texture = layer != nullptr ? layer->getTexture() : nullptr;
    if (texture == nullptr)
        return false;
    // Reached only when everything above succeeded. After a failure generatorTexture still holds
    // its earlier value, so rely on the returned result and not on the pointer being set.
    generatorTexture.set (texture, true);
    return true;
}

// Checks for the same parts as prepare, but tells the user which one is absent. One message covers
// both coordinate masks, and only the first problem found is reported.
bool LayerVertexMask::checkValidity (qel::SuccessStatus& status)
{
    if (generator.get() == nullptr)
    {
        status.setError ("Missing layer generator");
        return false;
    }
    if (colorSelector.get() == nullptr)
    {
        status.setError ("Missing color selector");
        return false;
    }
    if (horizontal.get() == nullptr || vertical.get() == nullptr)
    {
        status.setError ("Missing horizontal or vertical mask");
        return false;
    }
    return VertexMask::checkValidity (status);
}

// Appends the generator's name so that several layer masks can be told apart: a base label "Layer"
// and a generator named "Uniform" give "Layer Uniform". Without a generator the base label stands
// alone.
juce::String LayerVertexMask::getDefaultLabel() const
{
    auto label = VertexMask::getDefaultLabel();
    if (auto* layer = generator.get())
        label << " " << layer->getFriendlyName();
    return label;
}

// Null when there is no generator or when it is not an Element, so callers must test the result.
Element* LayerVertexMask::getMainSubElement()
{
    return dynamic_cast<Element*> (generator.get());
}

// The generator declares its dependencies through the same declarator, ahead of the mask's own.
void LayerVertexMask::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    if (auto* layer = dynamic_cast<Element*> (generator.get()))
        layer->declareVariableDependencies (declarator);
    VertexMask::declareVariableDependencies (declarator);
}

// Drops the texture before the base class unloads; the next successful prepare sets it again.
void LayerVertexMask::unload()
{
    generatorTexture.set (nullptr, true);
    VertexMask::unload();
}

// Older files store a mask where the selector now stands, so "mask" is converted into
// colorSelector and other names go to VertexMask. A mask that cannot be converted yields a
// warning, and the result is true either way.
bool LayerVertexMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "mask")
        return VertexMask::loadVariable (importer, name);
    if (! loadLegacyMaskColorSelector (importer, name, colorSelector))
        importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Expected a ColorKeyMask or a ChannelMask for \"mask\"");
    return true;
}

} // namespace vimor
