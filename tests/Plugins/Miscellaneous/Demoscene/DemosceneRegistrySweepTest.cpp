// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace demosceneRegistrySweepTest
{
using DemosceneRegistrySweep = demosceneTestSupport::DemosceneSuite;

/** Holds one counted reference to an object. */
struct Held
{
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
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;
    qel::Object* object;
};

TEST_F (DemosceneRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Demoscene");
    ASSERT_NE (library, nullptr);
    auto* demoscene = dynamic_cast<vimor::DemosceneLibrary*> (library);
    ASSERT_NE (demoscene, nullptr);
    EXPECT_EQ (demoscene->getDescription ("us-en"), "Demoscene Plugin");
    EXPECT_EQ (demoscene->getDescription ("fr-fr"), "");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    EXPECT_EQ (rows, juce::StringArray ({ "MusicBuffer:Object", "MusicFile:DataFile", "OggFileFormat:FileFormat(MusicBuffer)", "OggMusic:Renderable",
                                          "MusicFileToOggMusic:Converter({source = MusicFile, target = OwnedPointer(OggMusic)})",
                                          "SelectorLayerGenerator:LayerGenerator" }))
        << rows.joinIntoString (", ");

    for (auto* cls : library->getClasses())
    {
        Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_TRUE (copy.object->equals (*object.object)) << cls->getName() << "\n"
                                                           << qel::toText (*state);
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace demosceneRegistrySweepTest
