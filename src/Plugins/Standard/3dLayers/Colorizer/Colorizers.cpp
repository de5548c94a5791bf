// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"

namespace vimor
{
namespace
{
/** The coordinates of TextureCoordinateChoice the presets use. */
enum Coordinate
{
    // These numbers go unchanged into the mask's coordinate, so they must stay equal to those of
    // TextureCoordinateChoice; the presets use neither 2 nor 3.
    horizontal = 0,
    vertical = 1,
    volumeX = 4,
    volumeY = 5,
    volumeZ = 6
};

/** A new coordinate mask with its declared defaults, reading coordinate, inverted or not. */
VertexMask* makeCoordinateMask (int coordinate, bool inverse)
{
    auto* cls = qel::classOf<TextureCoordinateVertexMask>();
    auto* mask = cls != nullptr ? dynamic_cast<TextureCoordinateVertexMask*> (cls->createObject (nullptr)) : nullptr;
    // storeMask passes this null on to its target, so a mask that cannot be made leaves the target
    // empty and not with its former mask.
    if (mask == nullptr)
        return nullptr;
    mask->coordinate.setValue (coordinate);
    mask->inverse.setValue (inverse, false);
    return mask;
}

/** Stores a new coordinate mask into target (with notification); an empty target for -1. */
void storeMask (qel::OwnedPointer<VertexMask>& target, int coordinate, bool inverse)
{
    target.set (coordinate < 0 ? nullptr : makeCoordinateMask (coordinate, inverse), true);
}

/** Runs apply with object marked, unless it is marked already (being copied into, or applying). */
template <class Apply>
void applyPreset (qel::Object& object, Apply&& apply)
{
    // Storing a mask changes a child of object, which can bring control back here; the mark ends
    // such a nested call at once. It also keeps masks that are being copied in from being replaced
    // when the copied preset arrives.
    if (object.hasFlag (qel::Object::flagVisited))
        return;
    object.setFlag (qel::Object::flagVisited);
    apply();
    object.clearFlag (qel::Object::flagVisited);
}

/** The masks' helpers in the camera's space. */
void recordMaskHelpers (HelpersHost& host, std::initializer_list<qel::OwnedPointer<VertexMask>*> masks)
{
    // Enter and exit must stay paired around the loop, or what the host records next would still
    // be in the camera's space. Empty pointers are skipped.
    host.enterCamera();
    for (auto* pointer : masks)
        if (auto* mask = pointer->get())
            mask->collectUsedElements (host);
    host.exitCamera();
}
} // namespace

//==============================================================================
void VertexMaskPreset::addValues (qel::EnumerationClass& cls)
{
    // The values number u = 0 to custom = 5 by their order in the enum, so a value inserted
    // between them shifts those after it.
    cls.addValue ("u", u);
    cls.addValue ("v", v);
    cls.addValue ("x", x);
    cls.addValue ("y", y);
    cls.addValue ("z", z);
    cls.addValueWithLabels ({ "custom", custom, { { "us-en", "Custom..." } } });
}

void VertexMaskPairPreset::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "uv", uv, { { "us-en", "UV" } } });
    cls.addValueWithLabels ({ "xy", xy, { { "us-en", "XY" } } });
    cls.addValueWithLabels ({ "xz", xz, { { "us-en", "XZ" } } });
    cls.addValueWithLabels ({ "yz", yz, { { "us-en", "YZ" } } });
    cls.addValue ("custom", custom);
}

//==============================================================================
void GradientColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GradientColorizer::shape, "VertexMaskPreset", "shape");
    // The default mask reads the coordinate that preset u stores, so a new colorizer's shape and
    // mask agree before shape has ever changed.
    c.variable (&GradientColorizer::customShape, "OwnedPointer(VertexMask)", "customShape",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"horizontal\"}" }, { "displayInElementTree", "True" } });
    // The member is a plain ObjectOwnedPointer; this text is what states its type, a function from
    // a percentage to a colour with alpha.
    c.variable (&GradientColorizer::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'TritoneColorFunction void" } });
}

GradientColorizer::GradientColorizer()
{
    qel::parentDeclaredMembers (*this);
}

// Defined here because the header only forward-declares VertexMask, while the pointer member may
// need the full type to destroy its mask.
GradientColorizer::~GradientColorizer() = default;

void GradientColorizer::childChanged (qel::Object* child, qel::Object* origin)
{
    // The preset is applied before the base class hears of the change, so the base already finds
    // the new mask in place. Changes of the mask or the gradient go straight to the base.
    if (child == &shape)
        applyPreset (*this, [this] {
            switch ((int) shape.getValue())
            {
                case VertexMaskPreset::u: storeMask (customShape, horizontal, false); break;
                case VertexMaskPreset::v: storeMask (customShape, vertical, false); break;
                case VertexMaskPreset::x: storeMask (customShape, volumeX, false); break;
                // The one inverted preset: y stores a mask with coordinate 5 and inverse true,
                // while x stores 4 and z stores 6, both with inverse false.
                case VertexMaskPreset::y: storeMask (customShape, volumeY, true); break;
                case VertexMaskPreset::z: storeMask (customShape, volumeZ, false); break;
                // Keeps the mask stored last, so going from y to custom leaves the user the
                // inverted volumeY mask to start from.
                case VertexMaskPreset::custom: break;
                // A number outside the enum passes -1, which empties customShape.
                default: storeMask (customShape, -1, false); break;
            }
        });
    FragmentColorShader::childChanged (child, origin);
}

bool GradientColorizer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &customShape)
        return FragmentColorShader::isVariableVisible (variable, declarator);
    // The answer for customShape depends on shape, so shape is declared as its dependency. The
    // cast is needed because this method is const and the declarator takes a mutable object.
    declarator.declareDependency (const_cast<VertexMaskPreset*> (&shape));
    return shape.get() == VertexMaskPreset::custom;
}

// One change of shape also replaces customShape, so a single edit can touch two variables.
bool GradientColorizer::recordsChangesAsWhole() const
{
    return true;
}

void GradientColorizer::recordAsHelper (HelpersHost& host)
{
    FragmentColorShader::recordAsHelper (host);
    // Under a preset customShape holds a mask too, but its helpers are left out. The null test
    // spares the host an empty trip into the camera's space.
    if (shape.get() == VertexMaskPreset::custom && customShape.get() != nullptr)
        recordMaskHelpers (host, { &customShape });
}

//==============================================================================
void LayerColorizer::declareVariables (qel::DeclarationContext& c)
{
    // layer and transform are untyped pointers whose types stand only in these texts, which is why
    // the methods below cast their contents and handle a failed cast.
    c.variable (&LayerColorizer::layer, "OwnedPointer(LayerGenerator)", "layer",
                { { "default", "=> 'TestPatternLayerGenerator void" }, { "displayInElementTree", "True" } });
    c.variable (&LayerColorizer::transform, "OwnedPointer(Placement2d)", "transform", { { "default", "=> 'Parametric2dPlacement void" } });
    c.variable (&LayerColorizer::mappingMode, "VertexMaskPairPreset", "mappingMode");
    // Together the two default masks read the coordinates of the uv preset, the mode a new
    // colorizer starts in.
    c.variable (&LayerColorizer::mappingHorizontal, "OwnedPointer(VertexMask)", "mappingHorizontal",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"horizontal\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerColorizer::mappingVertical, "OwnedPointer(VertexMask)", "mappingVertical",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"vertical\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerColorizer::wrapModes, "FrameWrapModes", "wrapModes",
                { { "default", "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}" }, { "advanced", "True" } });
    // Read-only because postUpdate sets it, to the private node extracted.
    c.readOnlyVariable (&LayerColorizer::texture, "WeakPointer(Texture)", "texture", { { "internal", "True" } });
}

LayerColorizer::LayerColorizer()
{
    qel::parentDeclaredMembers (*this);
    // These three are not declared variables, so parentDeclaredMembers does not reach them and
    // they get their parent here.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &extracted, &transparent, &identity })
        member->setParent (this);
    transparent.color.setRGBA (0.0, 0.0, 0.0, 0.0);
    wrapModes.setParentRecursively (this);
}

LayerColorizer::~LayerColorizer()
{
    // After an update texture points at extracted, which is declared later and so destroyed
    // earlier; clearing it here keeps the pointer from outliving its target.
    texture.set (nullptr, false);
}

void LayerColorizer::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &mappingMode)
        applyPreset (*this, [this] {
            // h and v are coordinate numbers, hi and vi tell whether each mask is inverted; -1
            // empties a mask.
            const auto set = [this] (int h, bool hi, int v, bool vi) {
                storeMask (mappingHorizontal, h, hi);
                storeMask (mappingVertical, v, vi);
            };
            switch ((int) mappingMode.getValue())
            {
                case VertexMaskPairPreset::uv: set (horizontal, false, vertical, false); break;
                case VertexMaskPairPreset::xy: set (volumeX, false, volumeY, true); break;
                case VertexMaskPairPreset::xz: set (volumeX, false, volumeZ, false); break;
                // The horizontal mask reads z and the vertical one y, the reverse of the name's
                // order: coordinates 6 and 5, both inverted. For xz the order is that of the name,
                // 4 and 6, neither inverted.
                case VertexMaskPairPreset::yz: set (volumeZ, true, volumeY, true); break;
                // Both masks stay as the last preset left them, ready to be edited.
                case VertexMaskPairPreset::custom: break;
                default: set (-1, false, -1, false); break;
            }
        });
    DefaultCanvasProvider<FragmentColorShader>::childChanged (child, origin);
}

bool LayerColorizer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &mappingHorizontal && variable != &mappingVertical)
        return FragmentColorShader::isVariableVisible (variable, declarator);
    declarator.declareDependency (const_cast<VertexMaskPairPreset*> (&mappingMode));
    return mappingMode.get() == VertexMaskPairPreset::custom;
}

// One change of mappingMode can replace both masks, so a single edit can touch three variables.
bool LayerColorizer::recordsChangesAsWhole() const
{
    return true;
}

void LayerColorizer::postUpdate (FrameInformation& frame)
{
    // Looked up anew at each update, so a replaced layer or transform takes effect at the next one
    // without childChanged having to follow it.
    auto* generator = qel::dynamicCast<LayerGenerator> (layer.get());
    auto* input = generator != nullptr ? generator->getTexture() : nullptr;
    extracted.texture.set (input != nullptr ? input : &transparent, true);
    auto* placement = qel::dynamicCast<Placement2d> (transform.get());
    auto* transform2d = placement != nullptr ? placement->getTransform2d() : nullptr;
    // The casts give both arms of the choice the same pointer type.
    extracted.transform.set (transform2d != nullptr ? static_cast<qel::Object*> (transform2d) : static_cast<qel::Object*> (&identity), true);
    texture.set (&extracted, true);
    // Comes last so that the base class's update already finds the node wired for this frame.
    FragmentColorShader::postUpdate (frame);
}

void LayerColorizer::recordAsHelper (HelpersHost& host)
{
    FragmentColorShader::recordAsHelper (host);
    if (mappingMode.get() == VertexMaskPairPreset::custom)
        recordMaskHelpers (host, { &mappingHorizontal, &mappingVertical });
}

Canvas* LayerColorizer::getCanvasOf (qel::Object* child)
{
    // An empty transform is left to the provider above, even when child is the transform pointer
    // itself; getCanvasOfDescendant makes no such test.
    if (child != nullptr && transform.get() != nullptr && (child == &transform || qel::isDescendantOf (child, &transform, false)))
    {
        auto* generator = qel::dynamicCast<LayerGenerator> (layer.get());
        // Without a generator the answer is null and the provider above is not asked.
        return generator != nullptr ? static_cast<Canvas*> (generator) : nullptr;
    }
    return DefaultCanvasProvider<FragmentColorShader>::getCanvasOf (child);
}

Canvas* LayerColorizer::getCanvasOfDescendant (qel::Object* child)
{
    if (child != nullptr && (child == &transform || qel::isDescendantOf (child, &transform, false)))
    {
        auto* generator = qel::dynamicCast<LayerGenerator> (layer.get());
        return generator != nullptr ? static_cast<Canvas*> (generator) : nullptr;
    }
    return DefaultCanvasProvider<FragmentColorShader>::getCanvasOfDescendant (child);
}

//==============================================================================
juce::String FileToLayerColorizer::toString() const
{
    return "Reference Image";
}

bool FileToLayerColorizer::canConvertTyped (const File& file) const
{
    // Asks for the declared type of LayerColorizer::layer, the pointer convertTyped converts the
    // file into.
    return qel::canConvertToClassNamed (file, "OwnedPointer(LayerGenerator)");
}

bool FileToLayerColorizer::convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<LayerColorizer>();
    auto* colorizer = cls != nullptr ? qel::dynamicCast<LayerColorizer> (cls->createObject (nullptr)) : nullptr;
    if (colorizer == nullptr)
        return false;
    // This reference keeps the colorizer alive during the conversion. After success target holds
    // it too, so the release below leaves it alive; after a failure that release gives up the last
    // hold on it.
    colorizer->addReference();
    // A file that yields no layer generator gives no colorizer.
    const bool converted = qel::convertObject (file, context, colorizer->layer) && colorizer->layer.get() != nullptr;
    if (converted)
        target.set (colorizer, true);
    colorizer->releaseReference();
    return converted;
}

} // namespace vimor
