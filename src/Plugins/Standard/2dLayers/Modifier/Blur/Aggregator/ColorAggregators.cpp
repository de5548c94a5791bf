// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Aggregator/ColorAggregators.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Defines the objects that tell a blur pass's shader how to merge its look-ups, and the library
// that registers them. The C++ side only holds parameters and links, while the merging itself is
// in the shader source attached to each class at registration. A pass copies the user's
// aggregator, sets the texture on the copy and then calls fillMissingDepthTest, which fills the
// depth links still empty. Whether a kind allows down-sampling is read from a class attribute, so
// it is decided in the library constructor.
void ColorAggregator::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ColorAggregator::texture, "WeakPointer(Texture)", "texture", { { "internal", "True" } });
    c.variable (&ColorAggregator::depthMap, "WeakPointer(DepthMap)", "depthMap", { { "internal", "True" } });
    c.variable (&ColorAggregator::cocFunction, "WeakPointer(Function({input=PositiveMeters,output=PositivePixels}))", "cocFunction", { { "internal", "True" } });
    c.readOnlyVariable (&ColorAggregator::alikeWeights, "Boolean", "alikeWeights", { { "internal", "True" } });
}

ColorAggregator::ColorAggregator() : ColorAggregator (staticMetaClass) {}

// Each kind passes its own class, so the object knows its real class from the base constructor on,
// before the derived members exist.
ColorAggregator::ColorAggregator (qel::Class* cls)
{
    setClass (cls);
    qel::parentDeclaredMembers (*this);
}

ColorAggregator::~ColorAggregator()
{
    texture.set (nullptr, false);
    depthMap.set (nullptr, false);
    cocFunction.set (nullptr, false);
}

namespace
{
/** The process's shared object of cls, made again when cls is no longer the class the object was
    made of (its library was removed and registered anew). A replaced object is kept alive, as
    aggregators may still point at it, and is not used again. Rendering thread only. */
qel::Object* sharedObjectOf (qel::Object*& current, std::uint64_t& revision, qel::Class* cls)
{
    // With the revision unchanged, cls is not looked at, which lets a caller skip finding it. A
    // null object never takes this exit, so a class that was missing is tried again.
    if (current != nullptr && revision == qel::getClassRevision())
        return current;
    revision = qel::getClassRevision();
    // The revision also moves when other classes come or go; the object is kept as long as its own
    // class is still the same one.
    if (current != nullptr && current->getClass() == cls)
        return current;
    current = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (current != nullptr)
        current->addReference(); // kept for the life of the process
    return current;
}
} // namespace

void ColorAggregator::fillMissingDepthTest()
{
    // Only empty links are filled: a depth map or function copied from the user's aggregator
    // stays.
    if (depthMap.get() == nullptr)
        depthMap.set (&EmptyDepthMap::getShared(), true);
    if (cocFunction.get() == nullptr)
    {
        static qel::Object* keyless = nullptr;
        static std::uint64_t revision = 0;
        // The same test as inside sharedObjectOf, repeated because the argument below is evaluated
        // before the call: without it the class would be searched by name on each call instead of
        // only after a registry change.
        if (keyless == nullptr || revision != qel::getClassRevision())
            sharedObjectOf (keyless, revision, qel::findClassByName ("KeyframeFunction({input=PositiveMeters,output=PositivePixels})"));
        // When the class expression resolves to nothing there is no object, and cocFunction stays
        // empty.
        if (keyless != nullptr)
            cocFunction.set (keyless, true);
    }
}

bool ColorAggregator::canUseDownSampling() const
{
    auto* cls = getClass();
    // A new kind opts in through its attributes at registration, not by an override: this method
    // is not virtual.
    return cls != nullptr && cls->getBoolean ("canUseDownSampling", false);
}

void GammaColorAggregator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GammaColorAggregator::gamma, "GammaCorrection", "gamma", { { "default", "{red = 2.2, green = 2.2, blue = 2.2}" } });
}

GammaColorAggregator::GammaColorAggregator() : ColorAggregator (staticMetaClass)
{
    // Called again although the base constructor did so, because gamma was not yet constructed at
    // that point.
    qel::parentDeclaredMembers (*this);
}

void HighlightsColorAggregator::declareVariables (qel::DeclarationContext& c)
{
    // The defaults 5.0 and 1.0 repeat the member initializers in the header; change both places
    // together.
    c.variable (&HighlightsColorAggregator::exponent, "PositiveReal", "exponent", { { "default", "5.0" }, { "maximum", "15.0" }, { "dynamic", "True" } });
    c.variable (&HighlightsColorAggregator::amount, "Percentage", "amount", { { "default", "1.0" }, { "dynamic", "True" } });
}

HighlightsColorAggregator::HighlightsColorAggregator() : ColorAggregator (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
_2dLayersModifierBlurAggregatorLibrary::_2dLayersModifierBlurAggregatorLibrary()
{
    // The abstract base is declared before the kinds that name it. A text value needs its own
    // inner quotes, as in "add" here, whereas the True of canUseDownSampling below is written
    // bare.
    qel::declareClass<ColorAggregator> (*this, "ColorAggregator", "Object", with2dLayersShaderSource ("Modifier/Blur/Aggregator/ColorAggregator.kglsl", { .isAbstract = true, .attributes = { { "blendingEquation", "\"add\"" } } }));
    qel::declareClass<MinimumColorAggregator> (*this, "MinimumColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/MinimumColorAggregator.kglsl", { .attributes = { { "blendingEquation", "\"max\"" } } }));
    qel::declareClass<MaximumColorAggregator> (*this, "MaximumColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/MaximumColorAggregator.kglsl", { .attributes = { { "blendingEquation", "\"max\"" } } }));
    qel::declareClass<AverageColorAggregator> (*this, "AverageColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/AverageColorAggregator.kglsl", { .attributes = { { "canUseDownSampling", "True" } } }));
    qel::declareClass<GammaColorAggregator> (*this, "GammaColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/GammaColorAggregator.kglsl"));
    qel::declareClass<HighlightsColorAggregator> (*this, "HighlightsColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/HighlightsColorAggregator.kglsl"));
    qel::declareClass<AlphaChokerColorAggregator> (*this, "AlphaChokerColorAggregator", "ColorAggregator", with2dLayersShaderSource ("Modifier/Blur/Aggregator/AlphaChokerColorAggregator.kglsl", { .attributes = { { "blendingEquation", "\"max\"" } } }));
}

juce::String _2dLayersModifierBlurAggregatorLibrary::getName() const
{
    return "Aggregator";
}

} // namespace vimor
