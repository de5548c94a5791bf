// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../ToolTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"

namespace noiseFunctionsTest
{
using NoiseFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;

// Joining the names into one string checks registration order, missing or extra classes and
// abstractness in a single comparison. A trailing * marks an abstract class, so
// VoronoiNoiseFunction is expected to be registered but not instantiable.
TEST_F (NoiseFunctions, TheLibraryRegistersItsNoisesInOrder)
{
    auto* library = qel::findClassByName ("PerlinNoiseFunction")->getLibrary();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Noise");
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "PerlinNoiseFunction SimplexNoiseFunction VoronoiNoiseQuality VoronoiNoiseFunction* CobblestoneVoronoiNoiseFunction "
                                           "ChiseledVoronoiNoiseFunction CellVoronoiNoiseFunction FracturedCellVoronoiNoiseFunction");
    // The enumeration is skipped because the shader path is expected of the noise classes, the
    // abstract base included. The path is built from the class name, so renaming a class means
    // renaming its .kglsl file too.
    for (auto* cls : library->getClasses())
        if (cls->getName() != "VoronoiNoiseQuality")
        {
            EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "src/Plugins/Standard/Tool/Function/Noise/" + cls->getName() + ".kglsl");
        }
    auto* quality = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("VoronoiNoiseQuality"));
    ASSERT_NE (quality, nullptr);
    EXPECT_EQ (quality->getNumElements(), 3);
}

TEST_F (NoiseFunctions, TheAnimationDirectionIsEditableOnlyIn3D)
{
    // The base class is abstract, so a concrete subclass is created and handled through the base
    // type.
    Made<vimor::VoronoiNoiseFunction> noise ("CellVoronoiNoiseFunction");
    ASSERT_NE (noise.object, nullptr);
    EXPECT_EQ (noise->quality.get(), vimor::VoronoiNoiseQuality::noise3DHQ);
    EXPECT_EQ (noise->jitter.getValue(), 1.0);
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (noise->isVariableEditable (&noise->animationDirection, ignore));
    // Leaving the 3D quality locks the animation direction. Jitter is checked in the same state to
    // show that the 4D setting does not lock every variable.
    noise->quality.setValue (vimor::VoronoiNoiseQuality::noise4D);
    EXPECT_FALSE (noise->isVariableEditable (&noise->animationDirection, ignore));
    EXPECT_TRUE (noise->isVariableEditable (&noise->jitter, ignore));
}
} // namespace noiseFunctionsTest
