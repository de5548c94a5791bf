// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace shapeRegistrySweepTest
{
TEST (ShapeRegistrySweep, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    shapetest::ensureShapeTestLibrary();
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Shape");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract() || cls->getName() == "ShapeGeneratorToShapeLayer")
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        testSupport::expectStateRoundTrip (*object.object, cls->getName());
        ++swept;
    }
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
        for (auto* cls : library->getClasses())
        {
            if (cls->isAbstract())
                continue;
            vimortest::Held object (cls->createObject (nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName();
            testSupport::expectStateRoundTrip (*object.object, cls->getName());
            ++swept;
        }
    }
    EXPECT_EQ (swept, 19 + 10);
}
} // namespace shapeRegistrySweepTest
