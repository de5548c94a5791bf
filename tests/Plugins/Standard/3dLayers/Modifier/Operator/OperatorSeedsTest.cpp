// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier fuzz target's seeds for the operators open as documents without GL: the valid ones
// without a reported error, all of them as a modifier of their class that yields a geometry.
#include "OperatorTestSupport.h"

#include "Libraries/VimorSDK/File/Document.h"

namespace operatorSeedsTest
{
using namespace operatorTestSupport;
using OperatorSeeds = OperatorSuite;

TEST_F (OperatorSeeds, OpenAsModifiersThatYieldAGeometry)
{
    struct Seed
    {
        const char* name;
        const char* cls;
        bool valid;
    };
    const Seed seeds[] = {
        { "document-mirror-append-offset", "MirrorNodeModifier", true },
        { "document-central-symmetry-prepend", "CentralSymmetryNodeModifier", true },
        { "document-mirror-bad-values", "MirrorNodeModifier", false },
    };
    const auto folder = juce::File (__FILE__).getParentDirectory().getSiblingFile ("FuzzModifiersSeeds");
    const auto scratch = juce::File::createTempFile ("operator-seeds");
    ASSERT_TRUE (scratch.createDirectory());
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE (seed.name);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (folder.getChildFile (seed.name).loadFileAsData (bytes));
        ASSERT_GT (bytes.getSize(), 2u);
        EXPECT_EQ (static_cast<const char*> (bytes.getData())[0] & 1, 0) << "a whole document";
        const auto file = scratch.getChildFile (juce::String (seed.name) + ".3dm");
        ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 2, (int) bytes.getSize() - 2)));
        vimor::Document document (file, qel::findClassByName ("NodeModifier"));
        const bool opened = document.open ({});
        EXPECT_TRUE (opened || ! seed.valid);
        auto* modifier = qel::dynamicCast<vimor::NodeModifier> (document.content.get());
        ASSERT_NE (modifier, nullptr);
        EXPECT_EQ (modifier->getClassName(), seed.cls);
        juce::StringArray log;
        RecordingGeometry input ("input", log);
        input.properties = { vimor::GeometryProperty::triangles };
        vimor::DummyGraphicsRenderer renderer;
        EXPECT_NE (modifier->apply (renderer, input, nullptr), nullptr);
        document.content.set (nullptr, false);
    }
    scratch.deleteRecursively();
}

} // namespace operatorSeedsTest
