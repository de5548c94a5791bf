// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The root's element converters, over the kinds of source each takes: empty pointers, generators
// in and out of compositions and scenes, layers, colour buffers, image and cube-map files.
#include "../../../Libraries/VimorSDK/Project/ProjectTestSupport.h"
#include "FileFormat/ImageFileTestSupport.h"
#include "_2dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/ImagePreview.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersConverters.h"

namespace _2dLayersConvertersTest
{
/** A directional map generator reading a file, standing for the environment-map component's. */
class TestCubeMapGenerator : public vimor::DirectionalMapGenerator
{
    QEL_OBJECT (TestCubeMapGenerator, vimor::DirectionalMapGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestCubeMapGenerator::file, "FileReference", "file"); }
    TestCubeMapGenerator() { file.setParent (this); }
    // No map is needed: the tests only look at which file the converter put into the generator.
    qel::Object* getDirectionalMap() override { return nullptr; }
    vimor::FileReference file;
};

class CubeMapGeneratorLibrary : public qel::Library
{
public:
    // The registered name differs from the C++ name: class lookups find this type as
    // CubeDirectionalMapGenerator.
    CubeMapGeneratorLibrary() { qel::declareClass<TestCubeMapGenerator> (*this, "CubeDirectionalMapGenerator", "DirectionalMapGenerator"); }
    // The constructor declares exactly one class, so the front of the list is that class.
    ~CubeMapGeneratorLibrary() override { removeClass (getClasses().front()); }
    juce::String getName() const override { return "CubeMapGeneratorTests"; }
};

// Fixture that finds converters by class name and runs them. Most tests build a source with
// addLayer, pass its generator slot to convert, then check both the target and what is left in the
// source.
class Converters : public _2dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up is hidden by this function of the same name, so it has to be called
        // explicitly, here ahead of the project and image reader classes.
        PluginSuite::SetUpTestSuite();
        projecttest::ensureProjectLibrary();
        imageFileTestSupport::ensureReaderClasses();
    }

    static const qel::ObjectConverter& converter (const char* name)
    {
        static qel::ObjectConverter* none = nullptr;
        // Two steps: the name gives the class, and the class gives the registered converter
        // instance, so tests need no converter types.
        auto* found = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (name));
        EXPECT_NE (found, nullptr) << name;
        return found != nullptr ? *found : *none;
    }

    /** Converts source into target with the named converter; the context's reports in errors. */
    static bool convert (const char* name, const qel::Object& source, qel::Object& target)
    {
        // The context writes into the shared errors string, which is why the assertions can stream
        // errors once convert has returned.
        qel::ToStringExecutionContext context (&errors);
        return converter (name).convert (context, source, target);
    }

    // Creates an object through the class registry. Gives null when the name is unknown or the
    // object is not a T; the caller has to put the result into an owner.
    template <class T>
    static T* make (const char* name)
    {
        auto* cls = qel::findClassByName (name);
        return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
    }

    /** A layer holding a new uniform generator labelled label, appended to renderables. */
    static vimor::Layer* addLayer (qel::OwnedVector<vimor::Renderable>& renderables, const char* label)
    {
        auto* layer = new vimor::Layer();
        auto* generator = make<vimor::LayerGenerator> ("UniformLayerGenerator");
        // The label goes on the generator and the layer's own stays unset, so a label found on a
        // converted object must have come from the generator.
        generator->label.setValue (label);
        layer->generator.set (generator, false);
        renderables.append (layer, true);
        return layer;
    }

    // One string for the whole suite, since convert is static; read it right after the conversion
    // it belongs to.
    static inline juce::String errors;
};

TEST_F (Converters, AnEmptySourceEmptiesTheTargetAndSucceeds)
{
    for (const char* name : { "LayerGeneratorToLayer", "LayerGeneratorToMask", "LayerGeneratorToVertexMask", "LayerToLayerGenerator", "LayerGeneratorToCompo",
                              "LayerGeneratorToDocument", "Color2dBufferToOwnedLayerGenerator", "Gradient2dToMask", "Gradient2dToLayerModifier",
                              "ShapeGeneratorToMask", "ShapeGeneratorToLayerModifier" })
    {
        qel::ObjectOwnedPointer source, target;
        // The target starts out filled, so finding null afterwards proves that the converter
        // cleared it and did not merely leave it alone.
        target.set (new vimor::Layer(), false);
        // An empty pointer has to be accepted as a source, not just tolerated by the conversion
        // itself.
        EXPECT_TRUE (converter (name).canConvert (source)) << name;
        EXPECT_TRUE (convert (name, source, target)) << name << errors;
        EXPECT_EQ (target.get(), nullptr) << name;
    }
}

TEST_F (Converters, AGeneratorBecomesALayerHoldingItWithAParametricPlacement)
{
    vimortest::Held compo (make<vimor::Compo> ("Compo"));
    auto* holder = addLayer (compo.as<vimor::Compo>()->renderables, "Sun");
    // Taken before the conversion, because the holder's slot is empty afterwards and the checks
    // compare object identity.
    auto* generator = holder->getGenerator();
    qel::ObjectOwnedPointer target;
    ASSERT_TRUE (convert ("LayerGeneratorToLayer", holder->generator, target)) << errors;
    auto* layer = dynamic_cast<vimor::Layer*> (target.get());
    ASSERT_NE (layer, nullptr);
    EXPECT_EQ (holder->generator.get(), nullptr) << "moved, not copied";
    EXPECT_EQ (layer->getGenerator(), generator);
    // The parent is the owning pointer inside the layer, not the layer itself; a moved generator
    // must be reparented to its new slot.
    EXPECT_EQ (generator->getParent(), &layer->generator);
    EXPECT_EQ (layer->label.getValue(), "Sun");
    auto* renderer = dynamic_cast<vimor::SingleLayerRenderer*> (layer->getRenderer());
    ASSERT_NE (renderer, nullptr);
    ASSERT_NE (renderer->placement.get(), nullptr);
    EXPECT_EQ (renderer->placement.get()->getClassName(), "Parametric2dPlacement");
    // The composition here is in no scene, so there is no default target for the renderer to take.
    EXPECT_EQ (renderer->target.get(), nullptr);

    // Each other kind takes the generator likewise.
    for (const char* name : { "LayerGeneratorToMask", "LayerGeneratorToVertexMask" })
    {
        // A fresh layer for each name, because a successful conversion takes the generator out of
        // its source.
        auto* source = addLayer (compo.as<vimor::Compo>()->renderables, "Moon");
        auto* moon = source->getGenerator();
        qel::ObjectOwnedPointer mask;
        const bool done = convert (name, source->generator, mask);
        // What is expected depends on the registered classes: the mask conversion needs LayerMask,
        // the other one LayerVertexMask. Where the class is absent, the conversion must fail and
        // leave the generator with its source.
        if (qel::findClassByName (juce::String (name) == "LayerGeneratorToMask" ? "LayerMask" : "LayerVertexMask") == nullptr)
        {
            EXPECT_FALSE (done) << name << ": without the class";
            EXPECT_EQ (source->generator.get(), moon) << name;
            continue;
        }
        ASSERT_TRUE (done) << name << errors;
        auto* made = dynamic_cast<vimor::Element*> (mask.get());
        ASSERT_NE (made, nullptr) << name;
        EXPECT_EQ (made->label.getValue(), "Moon") << name;
        // The mask is known here only as an Element, so its generator slot is looked up by
        // variable name instead of through a concrete type.
        auto* slot = dynamic_cast<qel::ObjectOwnedPointer*> (made->findVariable ("generator"));
        ASSERT_NE (slot, nullptr) << name;
        EXPECT_EQ (slot->get(), moon) << name;
    }
}

TEST_F (Converters, InsideASceneTheNewLayerAimsAtTheSetUpsDefaultTarget)
{
    vimortest::Held project (new vimor::Project());
    auto& setup = project.as<vimor::Project>()->pipeline;
    auto* map = new vimor::ContentMap();
    setup.contentMaps.append (map, true);
    auto* area = new vimor::ContentArea();
    map->rootArea.areas.append (area, true);
    // The area must already hang in the project's content map; it then becomes the default target
    // that the scene case expects to find on its new renderer.
    setup.parameters.defaultTarget.setSceneTarget (area);
    ASSERT_EQ (setup.parameters.defaultTarget.get(), area);

    // A generator straight in the scene, and one in a composition in the scene.
    auto& scene = project.as<vimor::Project>()->masterScene;
    auto* direct = addLayer (scene.renderables, "direct");
    // Builds the chain scene, layer, composition, layer, so that the nested generator is in the
    // project but only by way of a composition.
    auto* compoLayer = new vimor::Layer();
    auto* compo = make<vimor::Compo> ("Compo");
    compoLayer->generator.set (compo, false);
    scene.renderables.append (compoLayer, true);
    auto* nested = addLayer (compo->renderables, "nested");

    struct Case
    {
        vimor::Layer* holder;
        // Serves two checks: the renderer's expected target, and, by being null or not, whether
        // the holder counts as inside the scene.
        qel::Object* expected;
    };
    // The nested holder counts as outside the scene although its composition is in it, so its new
    // layer gets no target.
    for (const auto& c : { Case { direct, area }, Case { nested, nullptr } })
    {
        EXPECT_EQ (vimor::isInsideScene (*c.holder), c.expected != nullptr);
        qel::ObjectOwnedPointer target;
        ASSERT_TRUE (convert ("LayerGeneratorToLayer", c.holder->generator, target)) << errors;
        auto* renderer = dynamic_cast<vimor::SingleLayerRenderer*> (dynamic_cast<vimor::Layer*> (target.get())->getRenderer());
        ASSERT_NE (renderer, nullptr);
        EXPECT_EQ (renderer->target.get(), c.expected) << c.holder->label.getValue();
    }
}

TEST_F (Converters, ACompositionShowsACopyAtTheInheritedOrTheGeneratorsResolution)
{
    vimortest::Held outer (make<vimor::Compo> ("Compo"));
    // A size set on the outer composition only; the generator has none of its own yet and should
    // report 640 × 360 by inheritance.
    outer.as<vimor::Compo>()->getRasterizer().resolution.setResolution ({ 640, 360 });
    auto* holder = addLayer (outer.as<vimor::Compo>()->renderables, "Sky");
    auto* generator = dynamic_cast<vimor::ConfigurableResolutionLayerGenerator*> (holder->getGenerator());
    ASSERT_NE (generator, nullptr);
    juce::String label;
    // The source is the enclosing composition seen as a canvas, and the call also fills in the
    // text that names it.
    EXPECT_EQ (vimor::findResolutionSource (*generator, label), static_cast<vimor::Canvas*> (outer.as<vimor::Compo>()));
    EXPECT_EQ (label, "Parent Compo");

    struct Case
    {
        glm::ivec2 own; // (0, 0): inherited
        // A value of 0 or more is compared with the resulting preset; -1 means compare the size
        // instead.
        int preset;
        glm::ivec2 size;
    };
    // The order matters, as both rounds use one generator: the inherited case has to run before
    // 300 × 200 is set on it. The size of the first case, (-1, -1), is never read, because its
    // preset picks the other check.
    for (const auto& c : { Case { { 0, 0 }, vimor::ImageResolutionPreset::inheritedResolution, { -1, -1 } }, Case { { 300, 200 }, -1, { 300, 200 } } })
    {
        if (c.own.x > 0)
            generator->resolution.setResolution (c.own);
        // Brings the inherited size up to date before it is read: 640 × 360 in the first round,
        // then the generator's own 300 × 200.
        generator->refreshInheritedResolution();
        ASSERT_EQ (generator->getResolution(), glm::vec2 (c.own.x > 0 ? c.own : glm::ivec2 (640, 360)));
        qel::ObjectOwnedPointer target;
        ASSERT_TRUE (convert ("LayerGeneratorToCompo", holder->generator, target)) << errors;
        // This conversion copies, unlike the one to a layer, and so the same holder can be
        // converted again in the next round.
        EXPECT_EQ (holder->generator.get(), generator) << "the source stays";
        auto* compo = dynamic_cast<vimor::Compo*> (target.get());
        ASSERT_NE (compo, nullptr);
        auto& resolution = compo->getRasterizer().resolution;
        if (c.preset >= 0)
            EXPECT_EQ (resolution.preset.getValue(), c.preset);
        else
            EXPECT_EQ (resolution.getSize(), c.size);
        EXPECT_TRUE (compo->getRasterizer().quality.enableMipMapping.getValue());
        ASSERT_EQ (compo->renderables.size(), 1);
        auto* layer = dynamic_cast<vimor::Layer*> (compo->renderables[0]);
        ASSERT_NE (layer, nullptr);
        EXPECT_EQ (layer->label.getValue(), "Sky");
        auto* copy = layer->getGenerator();
        ASSERT_NE (copy, nullptr);
        // A different object of the same class, with the label carried over to both the copy and
        // the layer around it.
        EXPECT_NE (copy, generator);
        EXPECT_EQ (copy->getClass(), generator->getClass());
        EXPECT_EQ (copy->label.getValue(), "Sky");
        EXPECT_EQ (copy->getParent(), &layer->generator);
        ASSERT_NE (dynamic_cast<vimor::SingleLayerRenderer*> (layer->getRenderer()), nullptr);
    }
}

TEST_F (Converters, ADocumentHoldsTheCompositionItselfOrANewOneAroundACopy)
{
    vimortest::Held outer (make<vimor::Compo> ("Compo"));
    auto* plain = addLayer (outer.as<vimor::Compo>()->renderables, "Plain");
    auto* generator = plain->getGenerator();
    qel::ObjectOwnedPointer target;
    ASSERT_TRUE (convert ("LayerGeneratorToDocument", plain->generator, target)) << errors;
    auto* document = dynamic_cast<vimor::Document*> (target.get());
    ASSERT_NE (document, nullptr);
    // The composition made for the document gets a copy, whereas a generator that is itself a
    // composition is moved, as the second half shows.
    EXPECT_EQ (plain->generator.get(), generator) << "a plain generator stays with its owner";
    auto* made = dynamic_cast<vimor::Compo*> (document->content.get());
    ASSERT_NE (made, nullptr);
    ASSERT_EQ (made->renderables.size(), 1);
    EXPECT_NE (dynamic_cast<vimor::Layer*> (made->renderables[0])->getGenerator(), generator);
    EXPECT_EQ (document->name.getValue(), generator->getFriendlyName());

    // Second half: the generator is itself a composition, so it should become the document's
    // content directly, with no new one around it.
    auto* compoLayer = new vimor::Layer();
    auto* inner = make<vimor::Compo> ("Compo");
    compoLayer->generator.set (inner, false);
    outer.as<vimor::Compo>()->renderables.append (compoLayer, true);
    qel::ObjectOwnedPointer compoTarget;
    ASSERT_TRUE (convert ("LayerGeneratorToDocument", compoLayer->generator, compoTarget)) << errors;
    auto* compoDocument = dynamic_cast<vimor::Document*> (compoTarget.get());
    ASSERT_NE (compoDocument, nullptr);
    EXPECT_EQ (compoDocument->content.get(), inner) << "that very composition";
    EXPECT_EQ (compoLayer->generator.get(), nullptr);
    // The document is named after the generator it was made from, in both the copied and the moved
    // case.
    EXPECT_EQ (compoDocument->name.getValue(), inner->getFriendlyName());
}

TEST_F (Converters, ALayerGivesBackItsGeneratorAndWithoutOneFailsLeavingTheTarget)
{
    auto* layer = new vimor::Layer();
    auto* generator = make<vimor::LayerGenerator> ("UniformLayerGenerator");
    layer->generator.set (generator, false);
    qel::ObjectOwnedPointer source, target;
    // The source now owns the layer, which therefore outlives both conversions and can be
    // inspected after the first has emptied it.
    source.set (layer, false);
    ASSERT_TRUE (convert ("LayerToLayerGenerator", source, target)) << errors;
    EXPECT_EQ (target.get(), generator);
    EXPECT_EQ (layer->generator.get(), nullptr);

    // The layer lost its generator to the first conversion. A source that holds a layer without a
    // generator is a failure, unlike an empty source, and the earlier result must still be in the
    // target.
    auto* kept = target.get();
    EXPECT_FALSE (convert ("LayerToLayerGenerator", source, target));
    EXPECT_EQ (target.get(), kept);
}

TEST_F (Converters, AColourBufferIsCopiedRowByRowWhateverItsStride)
{
    const auto format = graphics::makeTexturePixelFormat (true);
    struct Case
    {
        int width, height, stride;
    };
    // Three layouts: 12 bytes of pixels in a 17-byte row, so 5 bytes of padding; 16 bytes in a
    // 16-byte row, with no padding; and no rows at all.
    for (const auto& c : { Case { 3, 2, 3 * 4 + 5 }, Case { 4, 3, 16 }, Case { 5, 0, 32 } })
    {
        auto* buffer = new graphics::OwnedColor2dBuffer (format, c.width, c.height, c.stride);
        if (c.height > 0)
        {
            auto* bytes = static_cast<std::uint8_t*> (buffer->lockForWriting());
            // Fills the padding too. Multiplying by 7 gives distinct bytes over these small
            // buffers, so a shifted row shows: with stride 17, row 0 starts with 1 and row 1 with
            // 17 * 7 + 1 = 120.
            for (int i = 0; i < c.height * c.stride; ++i)
                bytes[i] = (std::uint8_t) (i * 7 + 1);
            buffer->unlockForWriting (bytes);
        }
        qel::ObjectOwnedPointer source, target;
        source.set (buffer, false);
        ASSERT_TRUE (convert ("Color2dBufferToOwnedLayerGenerator", source, target)) << errors;
        auto* generator = dynamic_cast<vimor::OwnedImageLayerGenerator*> (target.get());
        ASSERT_NE (generator, nullptr);
        auto* copy = generator->getImage();
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (copy->getPixelFormat().toString(), format.toString());
        EXPECT_EQ (copy->getWidth(), c.width);
        EXPECT_EQ (copy->getHeight(), c.height);
        // An empty buffer still converts, keeping its width of 5 and its height of 0; there are no
        // rows to lock or compare.
        if (c.height == 0)
        {
            EXPECT_TRUE (copy->isEmpty());
            continue;
        }
        auto* from = static_cast<const std::uint8_t*> (buffer->lockForReading());
        auto* to = static_cast<const std::uint8_t*> (copy->lockForReading());
        // Each side steps by its own stride and only the width * 4 pixel bytes are compared, so
        // the copy is free to choose another padding.
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ (std::memcmp (from + y * c.stride, to + y * copy->getLineStride(), (size_t) (c.width * 4)), 0) << "row " << y;
        copy->unlockForReading (to);
        buffer->unlockForReading (from);
    }
}

TEST_F (Converters, TheFileConvertersOfferThemselvesForTheirFilesUnderTheirTexts)
{
    const juce::TemporaryFile png ("picture.png"), text ("notes.txt");
    imageFileTestSupport::drawPicture (png.getFile(), "RGBA", 4, 2);
    text.getFile().replaceWithText ("not a picture");
    // Both files are wrapped as ImageFile, so the object's type cannot tell them apart; canConvert
    // has to refuse the text file by looking at the file it refers to.
    vimortest::Held image (new vimor::ImageFile (png.getFile()));
    vimortest::Held notes (new vimor::ImageFile (text.getFile()));
    auto& files = converter ("FileToReferencedImageLayerGenerator");
    EXPECT_EQ (files.toString(), "Reference Image");
    EXPECT_TRUE (files.canConvert (*image.object));
    EXPECT_FALSE (files.canConvert (*notes.object));
    qel::ObjectOwnedPointer target;
    ASSERT_TRUE (convert ("FileToReferencedImageLayerGenerator", *image.object, target)) << errors;
    auto* referenced = dynamic_cast<vimor::ReferencedImageLayerGenerator*> (target.get());
    ASSERT_NE (referenced, nullptr);
    // The generator refers to the very file object that was converted, not to a second one for the
    // same path.
    EXPECT_EQ (referenced->file.file.get(), image.object);

    auto& cubes = converter ("CubeMapFileToSkyboxRenderable");
    EXPECT_EQ (cubes.toString(), "Make SkyBox");
    // The test never creates this file; the conversion is judged only by the file object it passes
    // on.
    vimortest::Held cube (new vimor::CubeMapFile (juce::File ("/tmp/sky.cubemap")));
    qel::ObjectOwnedPointer skyTarget;
    // Marks the target, so that the failed conversion can be seen to leave it untouched.
    auto* kept = new vimor::Layer();
    skyTarget.set (kept, false);
    EXPECT_FALSE (convert ("CubeMapFileToSkyboxRenderable", *cube.object, skyTarget)) << "no cube-map generator registered";
    EXPECT_EQ (skyTarget.get(), kept);

    // Added only after the failure check above, which relies on the class being unregistered. The
    // same conversion now succeeds and replaces the kept layer.
    qel::getTopLevelLibrary().addChildLibrary (new CubeMapGeneratorLibrary());
    ASSERT_TRUE (convert ("CubeMapFileToSkyboxRenderable", *cube.object, skyTarget)) << errors;
    auto* skybox = dynamic_cast<vimor::SkyboxRenderable*> (skyTarget.get());
    ASSERT_NE (skybox, nullptr);
    auto* generator = dynamic_cast<TestCubeMapGenerator*> (skybox->map.get());
    ASSERT_NE (generator, nullptr);
    EXPECT_EQ (generator->file.file.get(), cube.object);
    // Empties the target first: the skybox holds an instance of the class that the library's
    // destructor unregisters.
    skyTarget.set (nullptr, false);
    // Removal goes by the text that getName returns, and leaves the registry as it was for the
    // tests that follow.
    qel::getTopLevelLibrary().removeChildLibrary ("CubeMapGeneratorTests");
}

} // namespace _2dLayersConvertersTest
