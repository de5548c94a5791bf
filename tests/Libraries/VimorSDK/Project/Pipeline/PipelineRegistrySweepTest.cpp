// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ProjectTestSupport.h"

#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/PipelineNodeType.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

namespace pipelineRegistrySweepTest
{
class PipelineRegistrySweep : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so the tests share one registry. A test that takes classes
    // out must put them back before it ends.
    static void SetUpTestSuite() { projecttest::ensureProjectLibrary(); }
    static void TearDownTestSuite() { projecttest::unloadProjectLibrary(); }
};

TEST_F (PipelineRegistrySweep, TheComponentRegistersItsClassesInOrderWithTheirAttributes)
{
    juce::StringArray names;
    // Marks abstract classes with a star and joins the names into one string, so a single
    // comparison covers which classes exist, their order and which are abstract. A new, renamed or
    // moved class has to be entered here as well.
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Project/Pipeline")->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "VideoRasterizerInfo VideoPostProcessor* RenderedVideoPostProcessor* MouseCrossVideoPostProcessor VirtualScreen* "
                                           "ContentAreaTargetFragmentModifier ContentArea ContentMapVideoRasterizer ContentMap ProcessorCompo PixelizedTexture "
                                           "VideoOutput SetupParameters Setup PipelineNodeType");
    EXPECT_EQ (qel::findClassByName ("VideoRasterizerInfo")->getBaseClass(), qel::findClassByName ("Object"));
    auto* modifier = qel::findClassByName ("ContentAreaTargetFragmentModifier");
    auto* pixelized = qel::findClassByName ("PixelizedTexture");
    EXPECT_EQ (modifier->getBaseClass(), qel::findClassByName ("FragmentModifier"));
    EXPECT_EQ (pixelized->getBaseClass(), qel::findClassByName ("DecoratorTexture"));
    // std::pair deduces const char* for both members whatever the length of the literals, so the
    // entries share one type and can form a braced list.
    for (const auto& [name, base] :
         { std::pair { "VideoPostProcessor", "Element" }, std::pair { "RenderedVideoPostProcessor", "VideoPostProcessor" },
           std::pair { "MouseCrossVideoPostProcessor", "RenderedVideoPostProcessor" }, std::pair { "VirtualScreen", "AnnotatedElement" },
           std::pair { "ContentArea", "Element" }, std::pair { "ContentMapVideoRasterizer", "VideoRasterizer" }, std::pair { "ContentMap", "AnnotatedElement" },
           std::pair { "ProcessorCompo", "Compo" }, std::pair { "VideoOutput", "Element" }, std::pair { "SetupParameters", "Element" },
           std::pair { "Setup", "AnnotatedElement" }, std::pair { "PipelineNodeType", "Enumeration" } })
        EXPECT_EQ (qel::findClassByName (name)->getBaseClass(), qel::findClassByName (base)) << name;
    // ASSERT ends the test when the attribute is absent, so the next line never dereferences null.
    ASSERT_NE (modifier->getState ("creatableInteractively"), nullptr);
    EXPECT_FALSE (modifier->getState ("creatableInteractively")->getBoolean());
    EXPECT_EQ (modifier->getString ("shaderSourceCodeOrigin", {}), "src/Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.kglsl");
    EXPECT_EQ (pixelized->getString ("shaderSourceCodeOrigin", {}), "src/Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.kglsl");
    ASSERT_NE (pixelized->getState ("baseLookupCost"), nullptr);
    EXPECT_DOUBLE_EQ (pixelized->getState ("baseLookupCost")->getReal(), 0.9);
}

TEST_F (PipelineRegistrySweep, EveryClassCreatesAnInstanceOfItselfThatRoundTripsThroughText)
{
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Project/Pipeline")->getClasses())
    {
        // An abstract class is expected to yield null here, so the holder is looked at before
        // anything is read from the object.
        vimortest::Held object (cls->createObject (nullptr));
        if (cls->isAbstract())
        {
            EXPECT_EQ (object.object, nullptr) << cls->getName();
            continue;
        }
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // Compares with cls itself, so a factory that produced an instance of a base class would
        // fail.
        EXPECT_EQ (object.object->getClass(), cls);
        juce::String errors;
        // The errors text only feeds the failure message; success is judged by a copy that exists
        // and has the same class as the original.
        auto copy = vimortest::roundTripThroughText (*object.object, errors);
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (copy.object->getClass(), cls);
    }
    // Built directly by its constructor rather than by the registry, to check that pixel edges are
    // on by default.
    vimor::PixelizedTexture pixelized;
    EXPECT_TRUE (pixelized.displayPixelEdges.getValue());
}

TEST_F (PipelineRegistrySweep, RemovingTheProjectComponentRemovesThePipelineClasses)
{
    // Only the parent component is removed. The pipeline classes sit in a library below it and
    // must vanish with it, both when looked up by name and when looked up by C++ type.
    qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Project");
    EXPECT_EQ (qel::findClassByName ("PixelizedTexture"), nullptr);
    EXPECT_EQ (qel::classOf<vimor::ContentAreaTargetFragmentModifier>(), nullptr);
    // Restores the registry for the tests that follow in this suite, and shows that the classes
    // can be registered again after removal.
    projecttest::ensureProjectLibrary();
    EXPECT_NE (qel::classOf<vimor::PixelizedTexture>(), nullptr);
}

TEST_F (PipelineRegistrySweep, AFreshPipelineNodeTypeReadsVirtualScreen)
{
    vimortest::Held held (qel::findClassByName ("PipelineNodeType")->createObject (nullptr));
    auto* type = held.as<vimor::PipelineNodeType>();
    ASSERT_NE (type, nullptr);
    // Read before any setValue, so this is the default, which is also the name of value 0.
    EXPECT_EQ (type->toString(), "virtualScreen");
    juce::StringArray values;
    // Walks values 0 to 4 and joins their names, which ties each number to its name: 1 is
    // contentMap and 4 is output. Reordering the enumeration would break this.
    for (int i = 0; i < 5; ++i)
    {
        type->setValue (i);
        values.add (type->toString());
    }
    EXPECT_EQ (values.joinIntoString (" "), "virtualScreen contentMap videoProjector processor output");
}

TEST_F (PipelineRegistrySweep, AFreshRasterizerInfoHasAnIdentityPlacementNoOutputAndAnEmptyExtractedView)
{
    // Created through the registry, so the state checked below is what any object made by class
    // name starts with.
    vimortest::Held held (qel::findClassByName ("VideoRasterizerInfo")->createObject (nullptr));
    auto* info = held.as<vimor::VideoRasterizerInfo>();
    ASSERT_NE (info, nullptr);
    // glm::mat3 (1.0f) puts 1 on the diagonal and 0 elsewhere, which is the identity and not a
    // matrix full of ones.
    EXPECT_EQ (info->placementTransform.matrix.getMatrix(), glm::mat3 (1.0f));
    EXPECT_EQ (info->output.get(), nullptr);
    // The extracted view is a member that exists from the start; only the texture and transform it
    // points to are null.
    EXPECT_EQ (info->extractedOutput.texture.get(), nullptr);
    EXPECT_EQ (info->extractedOutput.transform.get(), nullptr);
    EXPECT_EQ (info->lastPublishedStamp, 0);
    EXPECT_FALSE (info->rasterizing);
}

} // namespace pipelineRegistrySweepTest
