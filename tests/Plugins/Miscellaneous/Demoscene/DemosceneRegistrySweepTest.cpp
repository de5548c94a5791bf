// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Function/KeyframeInterpolator.h"
#include "Plugins/Miscellaneous/Demoscene/MusicKeyframeInterpolators.h"
#include "Plugins/Miscellaneous/Demoscene/MusicLink.h"
#include "Plugins/Miscellaneous/Demoscene/PlantGeometry.h"
#include "Plugins/Miscellaneous/Demoscene/SeaVertexMask.h"
#include "Plugins/Miscellaneous/Demoscene/TreeNodeGenerator.h"
#include "Support/RegistrySweep.h"

namespace demosceneRegistrySweepTest
{
using DemosceneRegistrySweep = demosceneTestSupport::DemosceneSuite;

/** Holds one counted reference to an object. */
struct Held
{
    // Null is accepted, because createObject returns null for an abstract class; the destructor
    // makes the same check.
    explicit Held (qel::Object* taken) : object (taken)
    {
        if (object != nullptr)
            object->addReference();
    }
    ~Held()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    // A copy would release the reference a second time although it was added only once, so copying
    // is ruled out.
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;
    qel::Object* object;
};

TEST_F (DemosceneRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Demoscene");
    ASSERT_NE (library, nullptr);
    // The lookup goes by name alone; the cast proves that the library found really is the
    // Demoscene one before its description is read.
    auto* demoscene = dynamic_cast<vimor::DemosceneLibrary*> (library);
    ASSERT_NE (demoscene, nullptr);
    EXPECT_EQ (demoscene->getDescription ("us-en"), "Demoscene Plugin");
    // A language without a text gives an empty description; it does not fall back to the English
    // one.
    EXPECT_EQ (demoscene->getDescription ("fr-fr"), "");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // Order counts as well as content. Parametrised classes appear with their arguments in the
    // name, as in "FileFormat(MusicBuffer)". On failure the actual rows are printed in full, which
    // makes the differing one easy to find.
    EXPECT_EQ (rows, juce::StringArray ({ "PlantGeometry:BufferArrayGeometry", "TreeNodeGenerator:NodeGenerator", "MusicBuffer:Object", "MusicFile:DataFile",
                                          "OggFileFormat:FileFormat(MusicBuffer)", "OggMusic:Renderable",
                                          "MusicFileToOggMusic:Converter({source = MusicFile, target = OwnedPointer(OggMusic)})",
                                          "SlaveRealLink:Element", "MusicLink:Tool", "SelectorLayerGenerator:LayerGenerator",
                                          "MusicBasedKeyframeInterpolator:NumberKeyframeInterpolator",
                                          "BassKeyframeInterpolator:MusicBasedKeyframeInterpolator",
                                          "NoiseKeyframeInterpolator:MusicBasedKeyframeInterpolator", "SeaVertexMask:VertexMask" }))
        << rows.joinIntoString (", ");
    for (auto* cls : library->getClasses())
    {
        EXPECT_EQ (cls->getVersion(), 0) << cls->getName();
        EXPECT_EQ (cls->getDescription(), "") << cls->getName();
    }

    auto* musicBased = qel::findClassByName ("MusicBasedKeyframeInterpolator");
    ASSERT_NE (musicBased, nullptr);
    EXPECT_TRUE (musicBased->isAbstract());
    // An abstract class stays registered and can be found, but asking it for an object gives null,
    // so there is nothing to release here.
    EXPECT_EQ (musicBased->createObject (nullptr), nullptr);
    // Held keeps the new object alive for the cast and releases it at the end of the test. Should
    // creation give null, the check below fails and nothing is dereferenced.
    Held bass (qel::findClassByName ("BassKeyframeInterpolator")->createObject (nullptr));
    // Two inheritance steps are covered: Bass derives from MusicBased, which derives from the
    // number interpolator.
    EXPECT_NE (dynamic_cast<vimor::NumberKeyframeInterpolator*> (bass.object), nullptr);

    // The list still contains the abstract MusicBasedKeyframeInterpolator, so the sweep has to
    // cope with a class that creates no object.
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalOrSameText });
}

// Last in the file: it takes the library away and puts a new one in its place.
TEST_F (DemosceneRegistrySweep, RemovingTheLibraryUnregistersEveryClassAndClearsItsReference)
{
    auto& top = qel::getTopLevelLibrary();
    ASSERT_NE (top.findChildLibrary ("Demoscene"), nullptr);
    // Holds the addresses of the static class pointers, not their values. Removal sets the
    // pointers themselves to null, and copies taken here would go on showing the old classes.
    const std::vector<qel::Class**> references { &vimor::PlantGeometry::staticMetaClass, &vimor::TreeNodeGenerator::staticMetaClass,
                                                 &vimor::MusicBuffer::staticMetaClass, &vimor::MusicLink::staticMetaClass,
                                                 &vimor::SlaveRealLink::staticMetaClass, &vimor::BassKeyframeInterpolator::staticMetaClass,
                                                 &vimor::SeaVertexMask::staticMetaClass };
    top.removeChildLibrary ("Demoscene");
    // All fourteen names from the list in the test above, the abstract class included, must be
    // gone from the registry.
    for (auto* name : { "PlantGeometry", "TreeNodeGenerator", "MusicBuffer", "MusicFile", "OggFileFormat", "OggMusic", "MusicFileToOggMusic", "SlaveRealLink",
                        "MusicLink", "SelectorLayerGenerator", "MusicBasedKeyframeInterpolator", "BassKeyframeInterpolator", "NoiseKeyframeInterpolator",
                        "SeaVertexMask" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    for (auto* reference : references)
        EXPECT_EQ (*reference, nullptr);

    // The loader adds only what is missing: the other libraries are still found by name and kept,
    // while Demoscene is created and initialised anew. Later users of the class system in this
    // process depend on this.
    demosceneTestSupport::ensureDemosceneClasses();
    EXPECT_NE (qel::findClassByName ("SeaVertexMask"), nullptr);
    // The static pointer must lead to the newly registered class. The check before this one
    // matters, since two nulls would also compare equal.
    EXPECT_EQ (qel::findClassByName ("SeaVertexMask"), vimor::SeaVertexMask::staticMetaClass);
}

} // namespace demosceneRegistrySweepTest
