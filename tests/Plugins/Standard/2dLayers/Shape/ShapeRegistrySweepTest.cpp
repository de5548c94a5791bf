// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace shapeRegistrySweepTest
{
TEST (ShapeRegistrySweep, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    // Registers the plugin first; the lookup by path below depends on its libraries being there.
    shapetest::ensureShapeTestLibrary();
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    swept += testSupport::sweepClasses (library->getClasses(), { .skip = [] (const qel::Class& cls) { return cls.getName() == "ShapeGeneratorToShapeLayer"; } });
    // An exact total, so a class added to or lost from the library fails here even when each swept
    // class passes.
    EXPECT_EQ (swept, 14);
}

TEST (ShapeRegistrySweep, TheRenderersAndModifiersSurviveTextAndBinary)
{
    shapetest::ensureShapeTestLibrary();
    int swept = 0;
    for (const char* path : { "2dLayers/Shape/Renderer", "2dLayers/Shape/Modifier" })
    {
        auto* library = qel::getTopLevelLibrary().findLibraryByPath (path);
        ASSERT_NE (library, nullptr) << path;
        swept += testSupport::sweepClasses (library->getClasses());
    }
    // One total for both paths, 29 in all, compared only after the loop has added the second
    // library's count.
    EXPECT_EQ (swept, 19 + 10);
}
} // namespace shapeRegistrySweepTest
