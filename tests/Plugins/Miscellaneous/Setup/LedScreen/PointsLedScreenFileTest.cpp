// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A points LED screen made from an OBJ point cloud of a running data root, through the converter
// the set-up offers for 3D files and the 3D plugin's own file generator and reader.
#include "../SetupTestSupport.h"
#include "../../../../Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"

#include <algorithm>

namespace pointsLedScreenFileTest
{
/** A running data root whose "Show" holds the clouds; the screens hang below the mirrored root,
    on the test thread, which stands for the rendering service. The 3D plugin's own file
    generator is used, not the set-up tests' stand-in. */
class PointsLedScreenFiles : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        setupTestSupport::ensureSetupLibrary();
        qel::getTopLevelLibrary().removeChildLibrary ("SetupTests");
    }
    static void TearDownTestSuite() { setupTestSupport::ensureSetupLibrary(); }

    void TearDown() override
    {
        for (auto* screen : screens)
        {
            if (auto* generator = screen->geometry.get())
                generator->unload();
            screen->setParent (nullptr);
            screen->releaseReference();
        }
        screens.clear();
        DataServiceFixture::TearDown();
    }

    /** The screen the set-up's converter makes of the file at path, below the mirrored root with
        its generator's content loaded; null when a step fails. */
    vimor::PointsLedScreen* convert (const juce::String& path)
    {
        // The file as the data root holds it, found through a reference below the mirrored root.
        vimortest::Held finder (qel::findClassByName ("File3dNodeGenerator")->createObject (nullptr));
        auto* lookup = dynamic_cast<vimor::File3dNodeGenerator*> (finder.object);
        lookup->setParent (mirror.getRoot());
        lookup->file.path.setValue (path);
        const bool found = stepMirrorUntil ([&] { return lookup->file.resolveFile (true).get() != nullptr; });
        auto* file = dynamic_cast<vimor::Scene3dFile*> (lookup->file.resolveFile (true).get());
        lookup->setParent (nullptr);
        if (! found || file == nullptr)
        {
            ADD_FAILURE() << "no 3D file at " << path;
            return nullptr;
        }

        qel::OwnedPointer<vimor::PointsLedScreen> target;
        auto* converter = qel::ObjectConverters::getInstance().findConverterByName (*file, target.getClass(), "Reference as Points Led Screen");
        if (converter == nullptr)
        {
            ADD_FAILURE() << "no conversion";
            return nullptr;
        }
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        if (! converter->convert (context, *file, target) || target.get() == nullptr)
        {
            ADD_FAILURE() << "the conversion failed: " << errors;
            return nullptr;
        }
        auto* screen = qel::dynamicCast<vimor::PointsLedScreen> (target.release());
        if (screen == nullptr)
        {
            ADD_FAILURE() << "the conversion made no points LED screen";
            return nullptr;
        }
        screen->addReference();
        screens.push_back (screen);
        screen->setParent (mirror.getRoot());
        auto* generator = dynamic_cast<vimor::File3dNodeGenerator*> (screen->geometry.get());
        if (generator == nullptr)
        {
            ADD_FAILURE() << "the screen's points are not read from the file";
            return nullptr;
        }
        EXPECT_TRUE (stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() == file; }));
        generator->updateContent (true); // no frame here: the content is loaded on request
        generator->preload();
        return screen;
    }

    std::vector<vimor::PointsLedScreen*> screens;
    vimor::DummyGraphicsRenderer renderer;
};

TEST_F (PointsLedScreenFiles, AThousandVertexCloudGivesAThousandLedsAtItsPositions)
{
    // A 10 × 10 × 10 lattice, every vertex at a place of its own.
    std::vector<glm::vec3> positions;
    juce::String vertices, pointElement ("p");
    for (int i = 0; i < 1000; ++i)
    {
        const glm::vec3 p ((float) (i % 10) * 0.25f, (float) ((i / 10) % 10) * 0.5f - 1.0f, (float) (i / 100) * 0.125f + 2.0f);
        positions.push_back (p);
        vertices << "v " << p.x << " " << p.y << " " << p.z << "\n";
        pointElement << " " << (i + 1);
    }
    struct Case
    {
        const char* name;
        juce::String text;
    };
    const Case cases[] = {
        { "vertices only", vertices },
        { "vertices and a point element", "o Cloud\n" + vertices + pointElement + "\n" },
    };
    for (size_t c = 0; c < std::size (cases); ++c)
        folders.file ("Show/cloud" + juce::String ((int) c) + ".obj", cases[c].text);
    start();

    for (size_t c = 0; c < std::size (cases); ++c)
    {
        const auto* name = cases[c].name;
        auto* screen = convert ("Show/cloud" + juce::String ((int) c) + ".obj");
        ASSERT_NE (screen, nullptr) << name;
        auto* generator = screen->getGeometryGenerator();
        ASSERT_NE (generator, nullptr) << name;
        auto* geometry = generator->getGeometry (renderer);
        ASSERT_NE (geometry, nullptr) << name << getReports().joinIntoString ("\n");
        EXPECT_TRUE (geometry->hasProperty (vimor::GeometryProperty::points)) << name;
        EXPECT_EQ (geometry->getNumPoints(), 1000u) << name;

        auto& points = dynamic_cast<vimor::File3dNodeGenerator&> (*generator).getSelectedGeometry();
        ASSERT_EQ (points.getNumVertices(), 1000u) << name;
        const auto* read = points.findPositionBuffer()->getElements();
        std::vector<glm::vec3> placed;
        for (std::uint64_t i = 0; i < points.getNumVertices(); ++i)
            placed.push_back (glm::vec3 (dynamic_cast<vimor::File3dNodeGenerator&> (*generator).getSelectedMatrix() * glm::vec4 (read[i], 1.0f)));
        EXPECT_EQ (placed, positions) << name;
    }
}

} // namespace pointsLedScreenFileTest
