// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier fuzz target's seeds for the operators open as documents without GL: the valid ones
// without a reported error, all of them as a modifier of their class that yields a geometry or
// reports why it cannot.
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace operatorSeedsTest
{
using namespace operatorTestSupport;
using OperatorSeeds = OperatorSuite;

// Each seed is stripped of its header, written out as a document, opened, then applied to a CPU
// geometry, so a seed that stops loading is told apart from one that loads but yields nothing.
TEST_F (OperatorSeeds, OpenAsModifiersThatYieldAGeometry)
{
    // The two flags are independent: valid concerns the opening of the document, yields what apply
    // and checkValidity answer afterwards. The huge count is valid yet yields nothing.
    struct Seed
    {
        const char* name;
        const char* cls;
        bool valid;
        bool yields = true;
    };
    const Seed seeds[] = {
        { "document-mirror-append-offset", "MirrorNodeModifier", true },
        { "document-central-symmetry-prepend", "CentralSymmetryNodeModifier", true },
        { "document-mirror-bad-values", "MirrorNodeModifier", false },
        { "document-repeat-legacy-modifiers", "RepeatNodeModifier", true },
        // 2^31 − 1 copies: their matrices cannot be allocated, which the modifier reports.
        { "document-repeat-huge-count", "RepeatNodeModifier", true, false },
    };
    const auto folder = juce::File (__FILE__).getParentDirectory().getSiblingFile ("FuzzModifiersSeeds");
    const auto scratch = juce::File::createTempFile ("operator-seeds");
    ASSERT_TRUE (scratch.createDirectory());
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE (seed.name);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (folder.getChildFile (seed.name).loadFileAsData (bytes));
        // The first two bytes are not document text, so a seed needs at least a third; otherwise
        // the length passed below would be zero or negative.
        ASSERT_GT (bytes.getSize(), 2u);
        EXPECT_EQ (static_cast<const char*> (bytes.getData())[0] & 1, 0) << "a whole document";
        const auto file = scratch.getChildFile (juce::String (seed.name) + ".3dm");
        ASSERT_TRUE (file.replaceWithText (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 2, (int) bytes.getSize() - 2)));
        vimor::Document document (file, qel::findClassByName ("NodeModifier"));
        const bool opened = document.open ({});
        // One-way check: a valid seed must open, while for an invalid one either result passes.
        // The modifier is required below in both cases.
        EXPECT_TRUE (opened || ! seed.valid);
        auto* modifier = qel::dynamicCast<vimor::NodeModifier> (document.content.get());
        ASSERT_NE (modifier, nullptr);
        EXPECT_EQ (modifier->getClassName(), seed.cls);
        juce::StringArray log;
        RecordingGeometry input ("input", log);
        input.properties = { vimor::GeometryProperty::triangles };
        vimor::DummyGraphicsRenderer renderer;
        EXPECT_EQ (modifier->apply (renderer, input, nullptr) != nullptr, seed.yields);
        qel::SuccessStatus status;
        EXPECT_EQ (modifier->checkValidity (status), seed.yields);
        if (! seed.yields)
        {
            EXPECT_EQ (status.getMessage(), "The matrices of 2147483647 copies could not be allocated");
        }
        // Locals are destroyed in reverse order, so input and renderer would go before document.
        // Emptying the document here lets the modifier go while what it was applied to still
        // exists.
        document.content.set (nullptr, false);
    }
    scratch.deleteRecursively();
}

} // namespace operatorSeedsTest
