// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colorizer component without GL: its classes in order, the mapping presets and the masks
// they store, what is shown, the transform's canvas and the file converter (a text file and a PNG).
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"

#include <juce_graphics/juce_graphics.h>

namespace colorizerTest
{
using maskTestSupport3d::MaskSuite;

/** Records the dependencies a visibility question declares. */
class Declarator : public qel::VariableDependenciesDeclarator
{
public:
    // Pointers are kept in call order and duplicates are not removed, so a size of 1 in the tests
    // also means that nothing was declared twice.
    void declareDependency (qel::Object* object) override { dependencies.push_back (object); }
    std::vector<qel::Object*> dependencies;
};

/** "coordinate inverse" of a coordinate mask, "none" for no mask. */
juce::String describe (vimor::VertexMask* mask)
{
    // The cast gives null both for no mask and for a mask of another class. The next lines tell
    // these apart: "none" for the first, the class name for the second.
    auto* coordinate = dynamic_cast<vimor::TextureCoordinateVertexMask*> (mask);
    if (coordinate == nullptr)
        return mask == nullptr ? "none" : mask->getClassName();
    // A y mask with its inverse flag set reads "y inverted", and without it just "y".
    return coordinate->coordinate.toString() + (coordinate->inverse.getValue() ? " inverted" : "");
}

TEST_F (MaskSuite, TheColorizerComponentRegistersItsClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Colorizer");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // Joining the names makes the registration order part of the check: the same classes in
    // another order give a different string.
    EXPECT_EQ (names.joinIntoString (" "), "VertexMaskPreset GradientColorizer VertexMaskPairPreset LayerColorizer FileToLayerColorizer UVWColorizer TriplanarTextures "
                                           "SingleTriplanarTextures ThreeTriplanarTextures SixTriplanarTextures TriplanarColorizer CheckerBoard3dTexture Triplanar3dTexture "
                                           "Texture3dColorizer");
    auto* pair = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("VertexMaskPairPreset"));
    ASSERT_NE (pair, nullptr);
    // The presets have five elements, which is why the value 9 used in the mapping test below lies
    // outside them.
    ASSERT_EQ (pair->getNumElements(), 5);
    EXPECT_EQ (pair->getElementName (2), "xz");
    EXPECT_EQ (qel::findClassByName ("LayerColorizer")->getString ("mainValue", {}), "mappingMode");
    EXPECT_EQ (qel::findClassByName ("GradientColorizer")->getString ("mainValue", {}), "shape");
}

TEST_F (MaskSuite, EachMappingPresetStoresItsCoordinateMasksAndCustomKeepsAndShowsThem)
{
    auto held = maskTestSupport3d::make ("LayerColorizer");
    auto* colorizer = dynamic_cast<vimor::LayerColorizer*> (held.object);
    ASSERT_NE (colorizer, nullptr);
    // Before any preset is set, a new colorizer already holds the same masks that the uv preset
    // gives.
    EXPECT_EQ (describe (colorizer->mappingHorizontal.get()) + ", " + describe (colorizer->mappingVertical.get()), "horizontal, vertical");

    struct Case
    {
        vimor::VertexMaskPairPreset::Value preset;
        const char* masks;
    };
    // The order of the cases matters. Custom stores no masks of its own, so its expected "x, z" is
    // what the xz case just before it left behind. The uv case between the two xz cases makes the
    // second xz a real change.
    for (const auto& c : { Case { vimor::VertexMaskPairPreset::xy, "x, y inverted" }, Case { vimor::VertexMaskPairPreset::xz, "x, z" },
                           Case { vimor::VertexMaskPairPreset::yz, "z inverted, y inverted" }, Case { vimor::VertexMaskPairPreset::uv, "horizontal, vertical" },
                           Case { vimor::VertexMaskPairPreset::xz, "x, z" }, Case { vimor::VertexMaskPairPreset::custom, "x, z" } })
    {
        colorizer->mappingMode.setValue (c.preset);
        EXPECT_EQ (describe (colorizer->mappingHorizontal.get()) + ", " + describe (colorizer->mappingVertical.get()), c.masks) << (int) c.preset;
        // A fresh declarator for each preset keeps the count below to the dependencies of a single
        // question.
        Declarator declarator;
        const bool shown = colorizer->isVariableVisible (&colorizer->mappingHorizontal, declarator);
        EXPECT_EQ (shown, c.preset == vimor::VertexMaskPairPreset::custom) << (int) c.preset;
        // The dependency on the mapping mode must be declared whether the answer is shown or
        // hidden; otherwise a hidden mask would not be tied to the value that can reveal it.
        ASSERT_EQ (declarator.dependencies.size(), 1u);
        EXPECT_EQ (declarator.dependencies[0], &colorizer->mappingMode);
    }
    Declarator declarator;
    EXPECT_TRUE (colorizer->isVariableVisible (&colorizer->wrapModes, declarator));

    // A value outside the table empties the masks.
    colorizer->mappingMode.setValue (9);
    // Both masks must be null here, although x and z were stored just before: an unknown value
    // clears them, whereas custom keeps them.
    EXPECT_EQ (describe (colorizer->mappingHorizontal.get()) + ", " + describe (colorizer->mappingVertical.get()), "none, none");
}

TEST_F (MaskSuite, EachShapePresetStoresItsCoordinateMask)
{
    auto held = maskTestSupport3d::make ("GradientColorizer");
    auto* colorizer = dynamic_cast<vimor::GradientColorizer*> (held.object);
    ASSERT_NE (colorizer, nullptr);
    EXPECT_NE (colorizer->gradient.get(), nullptr) << "the tritone default";
    // As with the mapping presets, custom comes last and expects the "horizontal" that the u case
    // before it stored. Only y is inverted.
    const std::pair<vimor::VertexMaskPreset::Value, const char*> cases[] = { { vimor::VertexMaskPreset::y, "y inverted" }, { vimor::VertexMaskPreset::v, "vertical" }, { vimor::VertexMaskPreset::x, "x" }, { vimor::VertexMaskPreset::z, "z" }, { vimor::VertexMaskPreset::u, "horizontal" }, { vimor::VertexMaskPreset::custom, "horizontal" } };
    for (const auto& [preset, mask] : cases)
    {
        colorizer->shape.setValue (preset);
        EXPECT_EQ (describe (colorizer->customShape.get()), mask) << (int) preset;
        Declarator declarator;
        // The custom shape is visible for the custom preset alone; for the others the preset
        // decides the mask.
        EXPECT_EQ (colorizer->isVariableVisible (&colorizer->customShape, declarator), preset == vimor::VertexMaskPreset::custom);
    }
}

TEST_F (MaskSuite, TheTransformWorksInTheLayersCanvasAndOthersAskTheProviderAbove)
{
    auto held = maskTestSupport3d::make ("LayerColorizer");
    auto* colorizer = dynamic_cast<vimor::LayerColorizer*> (held.object);
    ASSERT_NE (colorizer, nullptr);
    auto* generator = dynamic_cast<vimor::LayerGenerator*> (colorizer->layer.get());
    ASSERT_NE (generator, nullptr) << "the test pattern default";
    ASSERT_NE (colorizer->transform.get(), nullptr);
    // The transform's canvas is the layer generator itself, seen through its Canvas base, and both
    // lookups must agree on it.
    EXPECT_EQ (colorizer->getCanvasOf (colorizer->transform.get()), static_cast<vimor::Canvas*> (generator));
    EXPECT_EQ (colorizer->getCanvasOfDescendant (colorizer->transform.get()), static_cast<vimor::Canvas*> (generator));
    // The mapping mode stands for a variable other than the transform: the answer must equal what
    // a search from the colorizer finds, whatever that is.
    EXPECT_EQ (colorizer->getCanvasOf (&colorizer->mappingMode), vimor::findCanvas (colorizer)) << "the provider above";
    colorizer->layer.set (nullptr, true);
    // Without a layer the transform gets no canvas at all; it does not fall back to the provider
    // above.
    EXPECT_EQ (colorizer->getCanvasOf (colorizer->transform.get()), nullptr);
}

TEST_F (MaskSuite, AFileThatGivesNoLayerGeneratorGivesNoColorizer)
{
    auto* converter = dynamic_cast<qel::ObjectConverter*> (qel::findClassByName ("FileToLayerColorizer")->createObject (nullptr));
    ASSERT_NE (converter, nullptr);
    // The reference taken here is given back by releaseReference at the end of the test, so the
    // converter stays alive through all the calls between.
    converter->addReference();
    EXPECT_EQ (converter->toString(), "Reference Image");
    auto file = maskTestSupport3d::make ("TextFile"); // no converter makes a layer generator of text
    // The target is an owned pointer object, not a colorizer: a conversion puts its result inside
    // it, so an empty pointer afterwards shows that nothing was made.
    auto target = maskTestSupport3d::make ("OwnedPointer(LayerColorizer)");
    ASSERT_NE (file.object, nullptr);
    ASSERT_NE (target.object, nullptr);
    EXPECT_FALSE (converter->canConvert (*file.object));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The refusal is checked twice, since convert must also fail by itself when it is called
    // despite a negative canConvert.
    EXPECT_FALSE (converter->convert (context, *file.object, *target.object));
    EXPECT_EQ (dynamic_cast<qel::ObjectOwnedPointer*> (target.object)->get(), nullptr) << "nothing is stored";
    converter->releaseReference();
}

TEST_F (MaskSuite, APictureFileBecomesALayerColorizerShowingIt)
{
    // The temporary file is deleted when this object goes out of scope, so it is declared first
    // and outlives everything that reads the picture. The given text ends the file's name, which
    // keeps the .png extension.
    const juce::TemporaryFile png ("picture.png");
    {
        juce::Image picture (juce::Image::ARGB, 4, 2, true);
        picture.setPixelAt (1, 1, juce::Colours::red);
        // The stream lives only in this block: its destructor flushes and closes the file, so the
        // PNG is complete on disk before the image file object below is made from it.
        juce::FileOutputStream stream (png.getFile());
        ASSERT_TRUE (stream.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, stream));
    }
    vimortest::Held image (new vimor::ImageFile (png.getFile()));
    auto* converter = dynamic_cast<qel::ObjectConverter*> (qel::findClassByName ("FileToLayerColorizer")->createObject (nullptr));
    ASSERT_NE (converter, nullptr);
    converter->addReference();
    EXPECT_TRUE (converter->canConvert (*image.object));
    auto target = maskTestSupport3d::make ("OwnedPointer(LayerColorizer)");
    ASSERT_NE (target.object, nullptr);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Messages reported through the context collect in the string, which is printed if the
    // conversion fails.
    EXPECT_TRUE (converter->convert (context, *image.object, *target.object)) << errors;
    auto* colorizer = dynamic_cast<vimor::LayerColorizer*> (dynamic_cast<qel::ObjectOwnedPointer*> (target.object)->get());
    ASSERT_NE (colorizer, nullptr);
    auto* referenced = dynamic_cast<vimor::ReferencedImageLayerGenerator*> (colorizer->layer.get());
    ASSERT_NE (referenced, nullptr) << "the picture's layer generator";
    // This compares identity: the generator must refer to the same image file object that was
    // converted, not to another one made for the same path.
    EXPECT_EQ (referenced->file.file.get(), image.object);
    converter->releaseReference();
}

} // namespace colorizerTest
