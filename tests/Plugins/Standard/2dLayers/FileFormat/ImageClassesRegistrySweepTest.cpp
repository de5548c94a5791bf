// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ImageFileTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Support/RegistrySweep.h"

namespace imageClassesRegistrySweepTest
{
// Gathers the classes of the library that holds the DDS reader, adds two layer generators by name
// and passes them all to the shared sweep, which relies on the classes being registered
// beforehand.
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
    // A class added to the format library changes this count. The null check below catches a
    // generator name that is not registered before the sweep receives it.
    ASSERT_EQ (classes.size(), (size_t) 14); // twelve classes of the format library, two generators
    for (auto* cls : classes)
        ASSERT_NE (cls, nullptr);
    testSupport::sweepClasses (classes);
}

} // namespace imageClassesRegistrySweepTest
