// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"
#include "Support/RegistrySweep.h"

namespace gradientLibraryTest
{
using GradientLibrary = _2dLayersTestSupport::PluginSuite;

// Checks the gradient plugin classes through the class registry rather than by drawing. The first
// test walks the library found under its path and compares names, order, base classes and string
// attributes; the second creates a noise gradient and compares its variables with the C++ members
// behind them. Both find classes by name, so the library has to be registered before a test body
// runs.
TEST_F (GradientLibrary, TheSevenKindsAreDeclaredInOrderAndOnlyTheBaseIsAbstract)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Gradient");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Gradient");
    // Compared in order, so moving a class fails as well as adding one. The name with the asterisk
    // is the class that createObject refuses below.
    EXPECT_EQ (_2dLayersTestSupport::classNamesUnder (*library, true),
               juce::StringArray ({ "Gradient2d*", "Linear2dGradient", "Circular2dGradient", "Radial2dGradient", "Star2dGradient", "Box2dGradient", "Noise2dGradient" }));
    EXPECT_EQ (qel::findClassByName ("Gradient2d")->createObject (nullptr), nullptr);
    EXPECT_EQ (qel::findClassByName ("Gradient2d")->getBaseClass(), qel::findClassByName ("Element"));
    EXPECT_EQ (qel::findClassByName ("Gradient2d")->getString ("nameForFriendlyNames", {}), "2dGradient");

    for (auto* cls : library->getClasses())
    {
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "src/Plugins/Standard/2dLayers/Gradient/" + cls->getName());
        EXPECT_EQ (cls->getVersion(), 0);
        EXPECT_EQ (cls->getDescription(), "");
        if (cls->isAbstract())
            continue;
        // Reached by the concrete classes only; the abstract one has Element as its base and would
        // fail here.
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Gradient2d"));
        EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("struct " + cls->getName() + " : Gradient2d")) << cls->getName();
        // The fallback is true, so a class for which the attribute is not found fails too, unless
        // it is Noise2dGradient.
        EXPECT_EQ (cls->getBoolean ("canHavePresets", true), cls->getName() == "Noise2dGradient") << cls->getName();
    }
    testSupport::sweepClasses (library->getClasses(), { .quiet = false });
}

TEST_F (GradientLibrary, NoiseDeclaresItsSevenPropertiesWithTheirDefaults)
{
    vimortest::Held object (qel::findClassByName ("Noise2dGradient")->createObject (nullptr));
    auto* noise = object.as<vimor::Noise2dGradient>();
    ASSERT_NE (noise, nullptr);
    auto* cls = noise->getClass();
    juce::StringArray names;
    // Starts at the first own variable, which leaves inherited ones out of the list.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "function", "transport", "seed", "fractalize", "octaves", "frequencyMultiplier", "absolute" }));
    // Comparing addresses shows that a lookup by name reaches the member itself, not a copy.
    EXPECT_EQ (noise->findVariable ("transport"), &noise->transport);
    EXPECT_EQ (noise->findVariable ("absolute"), &noise->absolute);
    EXPECT_DOUBLE_EQ (noise->fractalize.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (noise->frequencyMultiplier.getValue(), 0.5);
    EXPECT_EQ (noise->octaves.getValue(), 1);
    EXPECT_EQ (noise->seed.getValue(), 0);
    EXPECT_FALSE (noise->absolute.getValue());
    EXPECT_EQ (noise->function.get(), nullptr) << "the Perlin noise comes with the function plugin";
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("transport"), "excludeFromPresets", false));
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("fractalize"), "advanced", false));
}
} // namespace gradientLibraryTest
