// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ray-traced library: its eight classes in order, each concrete one surviving the text and
// binary forms, and the renderables' fixed answers.
#include "../_2dLayersTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Standard/2dLayers/RayTraced/ShaderRayTracedRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/VolumetricRenderables.h"

namespace rayTracedLibraryTest
{
using _2dLayersTestSupport::PluginSuite;

// Each row pairs a class name with the name of its base class, so one string comparison pins the
// set of classes, their order and their parents. Adding, moving or reparenting a class in the
// library means changing the expected text here.
TEST_F (PluginSuite, TheRayTracedLibraryDeclaresItsEightClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/RayTraced");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "RayTraced");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getBaseClass()->getName());
    EXPECT_EQ (rows.joinIntoString (" "), "CustomShaderRayTracedTexture:RayTracedTexture ShaderRayTracedRenderable:RayTracedRenderable "
                                          "SkyboxTexture:RayTracedTexture SkyboxRenderable:RayTracedRenderable "
                                          "VolumetricLightTexture:RayTracedTexture VolumetricLightRenderable:DepthReadRayTracedRenderable "
                                          "VolumetricNoiseTexture:RayTracedTexture VolumetricNoiseRenderable:RayTracedRenderable");
    for (auto* cls : library->getClasses())
    {
        if (cls->getName().endsWith ("Texture"))
        {
            // The stored origin is the source path without an extension, built from the class
            // name, so renaming a texture class also changes the origin it has to declare.
            // Renderable classes are skipped.
            EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "src/Plugins/Standard/2dLayers/RayTraced/" + cls->getName()) << cls->getName();
        }
    }
}

TEST_F (PluginSuite, EveryRayTracedClassSurvivesTextAndBinary)
{
    testSupport::sweepClasses (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/RayTraced")->getClasses());
}

TEST_F (PluginSuite, TheRenderablesDepthUsageAndLabels)
{
    // Folds the two flags into one readable word: both set gives "test+write", the test alone
    // "test+-", neither "-+-". The first piece is wrapped in juce::String so that + joins text
    // instead of adding to a char pointer.
    const auto usage = [] (vimor::RayTracedRenderable& renderable) {
        bool test = false, write = false;
        renderable.getDepthUsage (test, write);
        return juce::String (test ? "test" : "-") + (write ? "+write" : "+-");
    };
    vimortest::Held shader (qel::findClassByName ("ShaderRayTracedRenderable")->createObject (nullptr));
    auto& custom = *dynamic_cast<vimor::ShaderRayTracedRenderable*> (shader.object);
    EXPECT_EQ (usage (custom), "test+write");
    // Switching the write off must leave the test as it was, which shows that the two flags are
    // read independently.
    custom.depthWrite.setValue (false, true);
    EXPECT_EQ (usage (custom), "test+-");
    EXPECT_TRUE (custom.castsReflections());
    // The default source must keep this exact signature, including the out parameter through which
    // a ray function hands back its intersection point.
    EXPECT_TRUE (custom.shaderTexture.shaderSourceCode.getValue().contains ("vec4 main(in vec3 origin, in vec3 direction, in ivec2 px, out vec3 intersectionPoint)"));

    vimortest::Held sky (qel::findClassByName ("SkyboxRenderable")->createObject (nullptr));
    auto& skybox = *dynamic_cast<vimor::SkyboxRenderable*> (sky.object);
    EXPECT_EQ (usage (skybox), "test+-");
    EXPECT_FALSE (skybox.castsReflections());
    skybox.map.set (nullptr, true);
    // The qualified call bypasses virtual dispatch and yields the base label, which the skybox
    // must fall back to when it has no map.
    EXPECT_EQ (skybox.getDefaultLabel(), skybox.vimor::RayTracedRenderable::getDefaultLabel());

    vimortest::Held noise (qel::findClassByName ("VolumetricNoiseRenderable")->createObject (nullptr));
    EXPECT_EQ (usage (*dynamic_cast<vimor::RayTracedRenderable*> (noise.object)), "-+-");
    vimortest::Held light (qel::findClassByName ("VolumetricLightRenderable")->createObject (nullptr));
    EXPECT_EQ (usage (*dynamic_cast<vimor::RayTracedRenderable*> (light.object)), "-+-");
}

} // namespace rayTracedLibraryTest
