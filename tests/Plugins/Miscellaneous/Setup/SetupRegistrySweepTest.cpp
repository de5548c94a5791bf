// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete stage-layer class instantiates and its saved state survives text and binary.
#include "SetupTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"

namespace setupRegistrySweepTest
{
using SetupRegistrySweep = setupTestSupport::SetupSuite;

TEST_F (SetupRegistrySweep, EveryConcreteLayerClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Layer");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract() || cls->getName() == "Scene3dFileToSurface")
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // The 3D masks of a stage renderable are saved with it.
        if (auto* renderable = dynamic_cast<vimor::StageRenderable*> (object.object))
            renderable->masks3d.append (compoTestSupport::make<vimor::VertexMask> ("FullVertexMask"), true);
        testSupport::expectStateRoundTrip (*object.object, cls->getName());
        ++swept;
    }
    EXPECT_EQ (swept, 10);
}
} // namespace setupRegistrySweepTest
