// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shared elements and document references with real compositions and projects: a shared
// generator keeps its own resolution inside a generator of another, and references share their
// element only inside a project's master scene.
#include "../Project/Pipeline/PipelineTestSupport.h"
#include "Animation/AnimationTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Tool/ElementConverters.h"
#include "Libraries/VimorSDK/Tool/SharedElement.h"

namespace sharedElementPlacementTest
{
using compoTestSupport::UniformColorTestGenerator;
using elementTestSupport::Holder;

/** A generator referring to another, sharing its element when it may. */
class SharingReferenceLayerGenerator : public vimor::ReferenceElement<vimor::LayerGenerator, UniformColorTestGenerator>
{
    // The parent named here is the generator class, the second argument of the template, and not
    // the ReferenceElement template itself. declareClass below names the same parent.
    QEL_OBJECT (SharingReferenceLayerGenerator, UniformColorTestGenerator)

public:
    // Lets references of this class share their element. Whether one does still depends on where
    // it lies, as the last test shows.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("canShareReferences", "True"); }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The member comes from the ReferenceElement base. The type text limits it to
        // LayerGenerator, matching the template's first argument.
        c.variable (&SharingReferenceLayerGenerator::referencer, "Referencer(LayerGenerator)", "referencer");
    }
    SharingReferenceLayerGenerator() = default;
};

class PlacementTestLibrary : public qel::Library
{
public:
    // The registered name differs from the C++ name. SetUpTestSuite looks the class up by this
    // text, so the two must stay the same.
    PlacementTestLibrary() { qel::declareClass<SharingReferenceLayerGenerator> (*this, "ReferenceLayerGenerator", "UniformColorTestGenerator"); }
    ~PlacementTestLibrary() override { removeClass (qel::classOf<SharingReferenceLayerGenerator>()); }
    juce::String getName() const override { return "SharedElementPlacementTests"; }
};

class SharedElementPlacement : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The supporting libraries go in first, because the library added below declares a class
        // whose parent is given by name.
        animationTestSupport::ensureAnimationClasses();
        pipelinetest::ensurePipelineLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (qel::findClassByName ("ReferenceLayerGenerator") == nullptr)
            top.addChildLibrary (new PlacementTestLibrary());
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse order, so the derived test class goes before the libraries
        // it builds on. The text must match getName.
        qel::getTopLevelLibrary().removeChildLibrary ("SharedElementPlacementTests");
        pipelinetest::unloadPipelineLibraries();
        animationTestSupport::removeAnimationClasses();
    }

    template <class T>
    static T* make (const juce::String& className)
    {
        // className must be a registered class, since the result of the lookup is used directly,
        // and T must be its C++ type, since the cast isn't checked.
        return static_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    }

    /** A layer of a new 1280 × 720 generator inside compo. */
    static vimor::Layer* addLayer (vimor::Compo& compo)
    {
        auto* generator = make<UniformColorTestGenerator> ("UniformColorTestGenerator");
        // Sets the size but leaves the preset at inheritedResolution, which the first test relies
        // on as its starting point.
        generator->resolution.setSize (1280, 720, false);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
        compo.renderables.append (layer, false);
        return layer;
    }

    // Declared before context, which is given its address, and therefore destroyed after it.
    juce::String reports;
    qel::ToStringExecutionContext context { &reports };
};

TEST_F (SharedElementPlacement, AGeneratorSharedInsideACanvasOfAnotherSizeKeepsItsOwnSize)
{
    auto* converter = static_cast<vimor::ElementToSharedElement*> (qel::ObjectConverters::getInstance().findConverterOfClass (qel::classOf<vimor::ElementToSharedElement>()));
    ASSERT_NE (converter, nullptr);
    struct Case
    {
        int canvasWidth, canvasHeight;
        int expectedPreset;
    };
    // The generator is 1280 × 720 in both cases. In the 1920 × 1080 canvas an inherited size would
    // no longer be its own, so sharing pins the preset to hd720. In a canvas of the same size
    // there is nothing to pin and the preset stays inherited.
    for (auto c : { Case { 1920, 1080, vimor::ImageResolutionPreset::hd720 }, Case { 1280, 720, vimor::ImageResolutionPreset::inheritedResolution } })
    {
        // A new composition for each case, because the conversion can change the generator's
        // preset.
        Holder<vimor::Compo> compo (make<vimor::Compo> ("Compo"));
        compo->rasterizer.resolution.setSize (c.canvasWidth, c.canvasHeight, false);
        auto* layer = addLayer (*compo);
        auto* generator = static_cast<UniformColorTestGenerator*> (layer->getGenerator());
        // Makes sure that an hd720 preset found later was set by the conversion and not there from
        // the start.
        ASSERT_EQ (generator->resolution.preset.getValue(), vimor::ImageResolutionPreset::inheritedResolution);

        // The destination lies inside the composition, as a slot of one of its elements would.
        qel::ObjectOwnedPointer destination;
        destination.setParent (compo.object);
        ASSERT_TRUE (converter->convert (context, layer->generator, destination)) << reports;
        auto* shared = dynamic_cast<vimor::SharedElement*> (destination.get());
        ASSERT_NE (shared, nullptr) << c.canvasWidth;
        // The shared element holds the very generator of the layer, not a copy, so the preset and
        // size checked next are those of the original.
        EXPECT_EQ (shared->content.get(), generator);
        EXPECT_EQ (generator->resolution.preset.getValue(), c.expectedPreset) << c.canvasWidth;
        EXPECT_EQ (generator->resolution.getSize(), glm::ivec2 (1280, 720));
        // Lets go of the shared element while the composition, which is the destination's parent,
        // is still alive.
        destination.set (nullptr, false);
    }
}

TEST_F (SharedElementPlacement, ReferencesShareTheirElementOnlyInsideTheMasterScene)
{
    auto* converter = static_cast<vimor::DocumentToReferenceElement*> (qel::ObjectConverters::getInstance().findConverterOfClass (qel::classOf<vimor::DocumentToReferenceElement>()));
    ASSERT_NE (converter, nullptr);
    auto* documentClass = qel::findClassByName ("Document(UniformColorTestGenerator)");
    ASSERT_NE (documentClass, nullptr);
    // One document serves both cases, and the last check compares the resolved file with this very
    // object.
    Holder<vimor::Document> document (static_cast<vimor::Document*> (documentClass->createObject (nullptr)));
    ASSERT_TRUE (converter->canConvert (*document));

    Holder<vimor::Project> project (make<vimor::Project> ("Project"));
    // Built without addLayer, so no size is set on the generator; size plays no part in this test.
    auto* inMaster = vimor::Layer::createLayer (make<UniformColorTestGenerator> ("UniformColorTestGenerator"), qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    project->masterScene.renderables.append (inMaster, false);
    // This composition has no project around it, which makes it the contrast to the master scene.
    Holder<vimor::Compo> compo (make<vimor::Compo> ("Compo"));
    auto* elsewhere = addLayer (*compo);

    struct Case
    {
        const char* where;
        vimor::Layer* layer;
        bool shared;
    };
    for (auto c : { Case { "master scene", inMaster, true }, Case { "a composition outside projects", elsewhere, false } })
    {
        // The layer's own generator slot is the destination, so the reference replaces the
        // generator that was there and has to be read back from the slot.
        ASSERT_TRUE (converter->convert (context, *document, c.layer->generator)) << c.where;
        auto* reference = dynamic_cast<SharingReferenceLayerGenerator*> (c.layer->generator.get());
        ASSERT_NE (reference, nullptr) << c.where;
        // Both references are of the same class, which permits sharing, so the difference can only
        // come from the place of the layer.
        EXPECT_EQ (reference->referencer.shared.getValue(), c.shared) << c.where;
        // Shared or not, the reference's address leads back to the same document object.
        EXPECT_EQ (reference->referencer.address.file.resolveFile (false).get(), document.object) << c.where;
    }
}

} // namespace sharedElementPlacementTest
