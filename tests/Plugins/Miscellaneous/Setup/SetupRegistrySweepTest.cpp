// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete stage-layer class instantiates and its saved state survives text and binary.
#include "SetupTestSupport.h"
#include "Support/RegistrySweep.h"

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
    // The 3D masks of a stage renderable are saved with it.
    const auto addMask = [] (qel::Object& object) {
        if (auto* renderable = dynamic_cast<vimor::StageRenderable*> (&object))
            renderable->masks3d.append (compoTestSupport::make<vimor::VertexMask> ("FullVertexMask"), true);
    };
    const auto converter = [] (const qel::Class& cls) { return cls.getName() == "Scene3dFileToSurface"; };
    const int swept = testSupport::sweepClasses (library->getClasses(), { .skip = converter, .prepare = addMask });
    EXPECT_EQ (swept, 10);
}
} // namespace setupRegistrySweepTest
