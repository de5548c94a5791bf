// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ImageFileTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"

namespace imageClassesRegistrySweepTest
{
class ImageClassesRegistrySweep : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { imageFileTestSupport::ensureReaderClasses(); }
};

TEST_F (ImageClassesRegistrySweep, EveryReaderBufferAndImageGeneratorInstantiatesAndSurvivesTextAndBinary)
{
    std::vector<qel::Class*> classes;
    for (auto* cls : qel::findClassByName ("DdsPixelFileFormat")->getLibrary()->getClasses())
        classes.push_back (cls);
    for (const char* name : { "ReferencedImageLayerGenerator", "OwnedImageLayerGenerator" })
        classes.push_back (qel::findClassByName (name));
    ASSERT_EQ (classes.size(), (size_t) 14); // twelve classes of the format library, two generators
    for (auto* cls : classes)
    {
        ASSERT_NE (cls, nullptr);
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        // Compared through their saved texts: owned pointers are equal only when they hold the
        // very same object, and the generators own placements.
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*state)) << cls->getName();
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace imageClassesRegistrySweepTest
