// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/ShapeMask.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Standard/2dLayers/Mask/GradientMask.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
// Makes a mask from the first shape of a shape generator and converts bare generators into masks
// or mask modifiers. On each getMaskTexture call the generator builds its shapes for the canvas
// resolution, and the first one is handed to the texture by weak pointer. The feather settings
// live in the texture and are shared with the mask. The converters at the end move the generator
// out of the source pointer instead of copying it.
void ShapeMaskFeatherParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeMaskFeatherParameters::width, "PositivePixels", "width", { { "default", "1.0" } });
    c.variable (&ShapeMaskFeatherParameters::centering, "SignedPercentage", "centering", { { "default", "0.0" } });
    c.variable (&ShapeMaskFeatherParameters::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "minimum", "1.0" } });
    c.variable (&ShapeMaskFeatherParameters::centralBrightness, "Percentage", "centralBrightness", { { "default", "0.5" }, { "advanced", "True" } });
}

ShapeMaskFeatherParameters::ShapeMaskFeatherParameters()
{
    qel::parentDeclaredMembers (*this);
}

bool ShapeMaskFeatherParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // States with one feather per side load into the single width. All four names write the same
    // value, so the side loaded last decides it.
    if (name == "top" || name == "bottom" || name == "left" || name == "right")
        return importer.importObject (width);
    if (name == "link")
        return true;
    return qel::Object::loadVariable (importer, name);
}

//==============================================================================
void ShapeMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeMaskTexture::shape, "WeakPointer(Shape)", "shape");
    c.variable (&ShapeMaskTexture::maskResolution, "Vector2d", "maskResolution");
    // The order of these declarations matters: ShapeMask takes over three variables starting at
    // feather. The shape and this resolution come before it and stay private to the texture, where
    // getMaskTexture fills them in.
    c.variable (&ShapeMaskTexture::feather, "ShapeMaskFeatherParameters", "feather");
    c.variable (&ShapeMaskTexture::semiTransparentWhileUnclosed, "Boolean", "semiTransparentWhileUnclosed", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&ShapeMaskTexture::enableAntiAliasing, "Boolean", "enableAntiAliasing", { { "default", "True" } });
}

ShapeMaskTexture::ShapeMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ShapeMask::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"shape\"");
}

void ShapeMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeMask::shape, "OwnedPointer(ShapeGenerator)", "shape", { { "default", "=> 'CircleShapeGenerator void" } });
    // The texture's next three, shared.
    declareVariablesOfClassFrom (c, "ShapeMaskTexture", "feather", 3);
}

ShapeMask::ShapeMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
    reportMissingDefaultClassOnce ("CircleShapeGenerator", "CircleShapeGenerator", "shape masks start without shape");
}

ShapeMask::~ShapeMask()
{
    // The texture's pointer goes first, because the shape it refers to came from the generator
    // released on the next line.
    texture.shape.set (nullptr, false);
    shape.set (nullptr, false);
}

ShapeGenerator* ShapeMask::getGenerator() const
{
    return qel::dynamicCast<ShapeGenerator> (shape.get());
}

Texture* ShapeMask::getMaskTexture (const LayerModifierInput& input)
{
    auto* generator = getGenerator();
    if (generator == nullptr)
        return nullptr;
    // The canvas passed in wins; without one, the mask serves as its own canvas. The choice sets
    // the resolution used for generating the shapes and for the texture, so the two agree.
    const Canvas& canvas = input.canvas != nullptr ? *input.canvas : static_cast<const Canvas&> (*this);
    const glm::vec2 resolution = canvas.getResolution();
    // Only the first shape is used. A generator that produces none leaves the mask without a
    // texture, and the texture member keeps its earlier contents.
    auto* first = generator->generateShapes (resolution, false).getFirstShape (resolution);
    if (first == nullptr)
        return nullptr;
    texture.maskResolution.setValue (resolution, true);
    texture.shape.set (first, true);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

void ShapeMask::collectUsedElements (HelpersHost& host)
{
    Mask::collectUsedElements (host);
    if (auto* generator = getGenerator())
        host.helper (generator);
}

juce::String ShapeMask::getDefaultLabel() const
{
    auto* generator = getGenerator();
    // A generator with the friendly name "Circle" gives "Circle Mask"; without a generator the
    // label is "Shape Mask".
    return (generator != nullptr ? generator->getFriendlyName() : juce::String ("Shape")) + " Mask";
}

void ShapeMask::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The pointer is declared besides the generator's own dependencies, so that exchanging the
    // generator counts as well as editing it.
    declarator.declareDependency (&shape);
    if (auto* generator = getGenerator())
        generator->declareVariableDependencies (declarator);
    Mask::declareVariableDependencies (declarator);
}

Element* ShapeMask::getMainSubElement()
{
    return getGenerator();
}

bool ShapeMask::hasBoundingBox()
{
    // Holds even without a generator or with an empty shape; getBoundingBox then returns its box
    // without having extended it.
    return true;
}

BoundingBox3d ShapeMask::getBoundingBox()
{
    BoundingBox3d box;
    if (auto* generator = getGenerator())
    {
        const auto local = generator->getLocalBoundingBox();
        const glm::mat4 placement = generator->getPlacementMatrix();
        // An empty local box is skipped, since its corners would add points that belong to no
        // shape.
        if (! local.isEmpty())
            for (const glm::vec2 corner : { local.min, glm::vec2 (local.max.x, local.min.y), local.max, glm::vec2 (local.min.x, local.max.y) })
            {
                // All four corners are carried over, because a rotation can make any of them the
                // extreme one. A square from -1 to 1 turned by 45 degrees reaches about 1.41 on
                // each axis, which two opposite corners alone would not show. Dividing by w keeps
                // the result right for projective placements too.
                const glm::vec4 p = placement * glm::vec4 (corner, 0.0f, 1.0f);
                box.extend (glm::vec3 (p) / p.w);
            }
    }
    return box;
}

//==============================================================================
namespace
{
/** A new shape mask (declared defaults) holding the generator taken out of source, labelled as
    it when asked; null, nothing moved, when the mask cannot be made. */
ShapeMask* createShapeMask (qel::ObjectOwnedPointer& source, bool copyLabel)
{
    auto* cls = qel::classOf<ShapeMask>();
    auto* mask = cls != nullptr ? qel::dynamicCast<ShapeMask> (cls->createObject (nullptr)) : nullptr;
    // Checked before source is touched, so on failure the caller still has its generator.
    if (mask == nullptr)
        return nullptr;
    // The label is read while source still holds the generator; after the release below,
    // source.get() has nothing to offer.
    if (auto* generator = qel::dynamicCast<Element> (source.get()); generator != nullptr && copyLabel)
        mask->label.setValue (generator->label.getValue(), true);
    // Ownership passes from source to the mask here. The mask itself is returned as a raw pointer,
    // and the caller has to hand it to an owner or delete it.
    mask->shape.set (source.release(), true);
    return mask;
}
} // namespace

bool ShapeGeneratorToMask::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    // An empty source is a successful conversion to an empty target, not a failure.
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // The generator moves under the new mask: the source pointer gives it up.
    auto* mask = createShapeMask (const_cast<qel::ObjectOwnedPointer&> (source), true);
    // On failure neither pointer has changed: source keeps the generator and target its previous
    // object.
    if (mask == nullptr)
        return false;
    target.set (mask, true);
    return true;
}

bool ShapeGeneratorToLayerModifier::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    auto& pointer = const_cast<qel::ObjectOwnedPointer&> (source);
    // The label is not copied on this path, unlike in the conversion to a mask.
    auto* mask = createShapeMask (pointer, false);
    if (mask == nullptr)
        return false;
    auto* modifier = createMaskLayerModifier (mask);
    if (modifier == nullptr)
    {
        // Nothing moves on failure: the generator goes back before the mask goes.
        pointer.set (mask->shape.release(), false);
        // No modifier took the mask over, so it is still owned here. Its shape pointer is already
        // empty, so deleting it leaves the generator alive.
        delete mask;
        return false;
    }
    target.set (modifier, true);
    return true;
}

} // namespace vimor
