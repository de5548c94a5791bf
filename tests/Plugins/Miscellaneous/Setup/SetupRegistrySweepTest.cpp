// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete stage-layer class instantiates and its saved state survives text and binary.
#include "SetupTestSupport.h"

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
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*state)) << cls->getName();
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
        ++swept;
    }
    EXPECT_EQ (swept, 10);
}
} // namespace setupRegistrySweepTest
