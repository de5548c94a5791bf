// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The directional-map component: its registrations, the uniform map's defaults and the generator
// whose properties past orientation are its map's.
#include "../Mask/MaskTestSupport.h"

#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"

#include <glm/glm.hpp>

namespace directionalMapLibraryTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;

// Adds nothing to MaskSuite; it gives these tests a suite name of their own.
class DirectionalMapLibrary : public maskTestSupport3d::MaskSuite
{
};

TEST_F (DirectionalMapLibrary, RegistersItsClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("3dLayers")->findChildLibrary ("DirectionalMap");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // Joining the names checks the set and the order in one comparison, and a failure prints the
    // whole list. A class that is added, dropped or moved has to be changed here too.
    EXPECT_EQ (names.joinIntoString (", "), "ReferenceDirectionalMapGenerator, TextureBasedDirectionalMap, LayerBasedDirectionalMapGenerator, UniformDirectionalMap, "
                                            "UniformDirectionalMapGenerator, EquirectangularDirectionalMap, EquirectangularDirectionalMapGenerator, SphereDirectionalMap, "
                                            "SphereDirectionalMapGenerator, CubeDirectionalMapGenerator, VertexMaskDirectionalMap, VertexMaskDirectionalMapGenerator, "
                                            "SkyComponent, SunGlareSkyComponent, SkyDirectionalMap, SkyDirectionalMapGenerator, SpotDirectionalMap, ReflectionProbe, "
                                            "ReflectionProbeDirectionalMapGenerator, CustomShaderDirectionalMap, CustomShaderDirectionalMapGenerator");
    EXPECT_EQ (qel::findClassByName ("UniformDirectionalMapGenerator")->getBaseClass(), qel::findClassByName ("ShaderDirectionalMapGenerator(UniformDirectionalMap)"));
    // Just the end of the path is compared, so it does not matter where the source tree lies.
    EXPECT_TRUE (qel::findClassByName ("UniformDirectionalMap")->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap"));
}

TEST_F (DirectionalMapLibrary, TheGeneratorListsOrientationAndItsMapsColourOnly)
{
    // The parameterised base can be created by name like the named generator, and has to behave
    // the same in every check of the loop.
    for (const char* name : { "UniformDirectionalMapGenerator", "ShaderDirectionalMapGenerator(UniformDirectionalMap)" })
    {
        SCOPED_TRACE (name);
        auto generator = make (name);
        ASSERT_NE (generator.object, nullptr);
        auto* map = dynamic_cast<vimor::UniformDirectionalMap*> (generator.as<vimor::DirectionalMapGenerator>()->getDirectionalMap());
        ASSERT_NE (map, nullptr);
        // A second call has to answer the same object, not an equal one.
        EXPECT_EQ (generator.as<vimor::DirectionalMapGenerator>()->getDirectionalMap(), map) << "the same map every frame";
        EXPECT_EQ (map->color.getRgba(), (std::array<float, 4> { 0, 0, 0, 1 })) << "the declared default";
        EXPECT_EQ (generator.as<vimor::DirectionalMapGenerator>()->getDefaultShaderClass(), qel::findClassByName ("UniformDirectionalMap"));
    }

    auto* cls = qel::findClassByName ("UniformDirectionalMapGenerator");
    juce::StringArray variables;
    // The signatures are gathered by index, so their order in the list is the order of the
    // properties, which the last check relies on.
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        variables.add (cls->getVariableSignature (i)->getName());
    EXPECT_TRUE (variables.contains ("orientation"));
    EXPECT_TRUE (variables.contains ("color"));
    EXPECT_FALSE (variables.contains ("rotationMatrix"));
    // This needs the contains checks above: with no orientation its index would be -1, and a
    // colour at index 0 would then pass as well.
    EXPECT_EQ (variables.indexOf ("color"), variables.indexOf ("orientation") + 1);
}

TEST_F (DirectionalMapLibrary, ObjectTextFillsTheMapAndOrientationLeavesItUnturned)
{
    juce::String errors;
    // The text names the colour on the generator although the member lives in its map, so parsing
    // has to reach through to the map.
    auto generator = parse ("'UniformDirectionalMapGenerator {color = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0}, orientation = {x = 0.5, y = 1.0}}", errors);
    auto* typed = generator.as<vimor::UniformDirectionalMapGenerator>();
    ASSERT_NE (typed, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* map = dynamic_cast<vimor::UniformDirectionalMap*> (typed->getDirectionalMap());
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->color.getRgba(), (std::array<float, 4> { 1, 1, 1, 1 }));
    EXPECT_EQ (typed->findVariable ("color"), &map->color);
    // The text gave orientation 0.5 and 1.0, yet the matrix in the map is still the identity after
    // the map was asked for. The generator does not write its turn into the map here, and code
    // that needs the turn must not expect it there.
    EXPECT_EQ (map->rotationMatrix.getMatrix(), glm::mat3 (1.0f));

    // Saved and read back, the colour is the map's.
    auto copy = vimortest::roundTripThroughText (*typed, errors);
    // The copy is a separate generator with a map of its own, so the colour can have arrived there
    // through the saved text alone.
    ASSERT_NE (copy.as<vimor::UniformDirectionalMapGenerator>(), nullptr) << errors;
    auto* copied = dynamic_cast<vimor::UniformDirectionalMap*> (copy.as<vimor::UniformDirectionalMapGenerator>()->getDirectionalMap());
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->color.getRgba(), (std::array<float, 4> { 1, 1, 1, 1 }));
}

} // namespace directionalMapLibraryTest
