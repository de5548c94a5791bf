// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// SVG outlines as splines, on scalable Adwaita icons in a running data root: the converter, the
// outline against python3-svgelements' paths of the same file, the import scale without a new
// read, a new modification time, and an empty path.
#include "../../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/ReferencedSvgSplineNodeGenerator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>
#include <vector>

namespace referencedSvgSplineNodeGeneratorTest
{
// An installed icon theme, not part of the tests' own data; the fixture skips its tests when an
// icon is not there.
const juce::File iconsFolder ("/usr/share/icons/Adwaita/scalable");

/** Icons with arcs, smooth curves, holes and straight edges. */
const char* const icons[] = { "emotes/face-smile-symbolic.svg", "status/starred-symbolic.svg", "actions/edit-find-symbolic.svg",
                              "emblems/emblem-favorite-symbolic.svg", "status/weather-clear-symbolic.svg" };

/** Prints, per file named on the command line, "# file" and then one line per drawn segment of
    every shape (transforms applied): 65 points "x y x y ..." along it. */
const char* const svgelementsSegments = "import sys\n"
                                        "from svgelements import SVG, Shape, Move\n"
                                        "for name in sys.argv[1:]:\n"
                                        "    print('#', name)\n"
                                        "    for e in SVG.parse(name).elements():\n"
                                        "        if not isinstance(e, Shape):\n"
                                        "            continue\n"
                                        "        for s in e.segments(transformed=True):\n"
                                        "            if isinstance(s, Move) or s.start is None or s.end is None:\n"
                                        "                continue\n"
                                        "            print(' '.join('%r %r' % (p.x, p.y) for p in (s.point(i / 64.0) for i in range(65))))\n";

using Polyline = std::vector<glm::vec2>;

/** The segments svgelements draws for each icon (by its name below the icons folder), densely
    sampled; empty when the reference cannot run. */
std::map<juce::String, std::vector<Polyline>> readReference (juce::String& problem)
{
    // Two kinds of failure are told apart through problem. A missing interpreter or module returns
    // an empty map, on which the caller skips; other trouble is noted at the end, and what was
    // read is still returned.
    std::map<juce::String, std::vector<Polyline>> reference;
    // The arguments are passed as a list, so the script's quotes and line breaks need no escaping.
    juce::StringArray command { "/usr/bin/python3", "-c", svgelementsSegments };
    for (const char* icon : icons)
        command.add (iconsFolder.getChildFile (icon).getFullPathName());
    juce::ChildProcess python;
    if (! python.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        problem = "/usr/bin/python3 missing: run scripts/setup";
        return {};
    }
    // The output is read before waiting. A child that fills the pipe blocks until someone reads,
    // so waiting first could stall both sides. Standard error is included, which is how the
    // missing module is recognized below.
    const auto output = python.readAllProcessOutput();
    python.waitForProcessToFinish (60000);
    if (output.contains ("No module named 'svgelements'"))
    {
        problem = "python3-svgelements missing: run scripts/setup";
        return {};
    }
    // Points into a value of the map. Inserting more keys does not move existing values in a
    // std::map.
    std::vector<Polyline>* current = nullptr;
    for (const auto& line : juce::StringArray::fromLines (output))
    {
        if (line.startsWith ("# "))
        {
            // Cuts the folder off, which leaves the same text as in the icons list, such as
            // "status/starred-symbolic.svg"; the caller looks the polylines up by it.
            current = &reference[line.substring (2).fromFirstOccurrenceOf (iconsFolder.getFullPathName() + "/", false, false)];
            continue;
        }
        const auto numbers = juce::StringArray::fromTokens (line, " ", {});
        // Skips blank lines and whatever is printed before the first file header, such as a
        // warning.
        if (current == nullptr || numbers.isEmpty())
            continue;
        auto& polyline = current->emplace_back();
        // Numbers are taken in pairs, and an odd one at the end is ignored. A full line of 130
        // numbers gives 65 points.
        for (int i = 0; i + 1 < numbers.size(); i += 2)
            polyline.emplace_back (numbers[i].getFloatValue(), numbers[i + 1].getFloatValue());
    }
    // A count other than the number of icons means that a file produced no header, even if the
    // process ended normally. The last 500 characters of the output usually hold the end of a
    // Python traceback.
    if (python.getExitCode() != 0 || reference.size() != std::size (icons))
        problem = "svgelements failed: " + output.getLastCharacters (500);
    return reference;
}

// Projects p onto the line through a and b and clamps the result to the segment. For a = (0,0), b
// = (1,0) and p = (2,1) the projection 2 becomes 1, so the distance is measured to b and is sqrt
// (2). If a and b coincide, t is 0, which avoids dividing by zero.
float distanceToSegment (glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const auto ab = b - a;
    const float squared = glm::dot (ab, ab);
    const float t = squared > 0.0f ? glm::clamp (glm::dot (p - a, ab) / squared, 0.0f, 1.0f) : 0.0f;
    return glm::distance (p, a + ab * t);
}

float distanceToPolylines (glm::vec2 p, const std::vector<Polyline>& polylines)
{
    // With no segments at all the result stays at this maximum, so a comparison against an empty
    // outline fails instead of passing. A polyline of a single point has no segment and adds
    // nothing.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& polyline : polylines)
        for (size_t i = 0; i + 1 < polyline.size(); ++i)
            nearest = std::min (nearest, distanceToSegment (p, polyline[i], polyline[i + 1]));
    return nearest;
}

/** The geometry's vertices in the XY plane, generated first. */
Polyline outlinePoints (vimor::SvgSplineGeometry& geometry)
{
    // Generated here so that callers see the current settings. A geometry without a position
    // buffer gives an empty list.
    geometry.ensureGenerated();
    Polyline points;
    if (auto* buffer = geometry.findPositionBuffer())
        for (std::uint32_t i = 0; i < geometry.getNumVertices(); ++i)
            points.emplace_back (buffer->getElements()[i].x, buffer->getElements()[i].y);
    return points;
}

using SvgSplineGeneratorClass = _3dLayersTestSupport::PluginSuite;

TEST_F (SvgSplineGeneratorClass, TheGeometrysVariablesFollowFileAreItsOwnObjectsAndAreSavedWithTheGenerator)
{
    layer3dtest::Held<vimor::ReferencedSvgSplineNodeGenerator> generator ("ReferencedSvgSplineNodeGenerator");
    ASSERT_NE (generator.get(), nullptr);
    auto& geometry = generator->getSplineGeometry();
    EXPECT_EQ (geometry.getClassName(), "SvgSplineGeometry");
    auto* cls = generator->getClass();
    juce::StringArray names;
    std::vector<qel::Object*> objects;
    // Starts at the generator's first own variable, which leaves out those it inherits.
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
    {
        names.add (cls->getVariableSignature (i)->getName());
        objects.push_back (generator->getVariable (i));
    }
    EXPECT_EQ (names, juce::StringArray ({ "file", "maxDeviation", "maxDistance", "anchor", "enableGroupId", "importScaleFactor" }));
    // Compares addresses: the generator must expose the geometry's variable objects themselves.
    // Copies would have the right names and values, yet setting them would not reach the geometry.
    EXPECT_EQ (objects, (std::vector<qel::Object*> { &generator->file, &geometry.maxDeviation, &geometry.maxDistance, &geometry.anchor,
                                                     &geometry.enableGroupId, &geometry.importScaleFactor }));
    EXPECT_EQ (geometry.importScaleFactor.getValue(), 1.0);
    EXPECT_EQ (geometry.maxDeviation.getValue(), 0.6);
    EXPECT_FALSE (cls->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));

    // Changed from its default of 1, so that finding 2.5 in the copy proves it was saved and not
    // just initialized.
    geometry.importScaleFactor.setValue (2.5);
    geometry.maxDistance.setValue (0.0);
    generator->file.path.setValue ("Show/logo.svg");
    // The round trip goes through text, which also covers writing and parsing the values.
    const auto text = qel::toText (*qel::saveObjectToState (*generator, false));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto* copy = qel::dynamicCast<vimor::ReferencedSvgSplineNodeGenerator> (qel::createObjectFromState (context, qel::State::parse (context, text, "copy"), qel::importDiscardsOutdated, nullptr));
    ASSERT_NE (copy, nullptr) << errors;
    // Taken only after the null check and given back at the end of the test.
    copy->addReference();
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (copy->getSplineGeometry().importScaleFactor.getValue(), 2.5) << text;
    EXPECT_EQ (copy->getSplineGeometry().maxDistance.getValue(), 0.0) << text;
    EXPECT_EQ (copy->file.path.getValue(), "Show/logo.svg") << text;
    copy->releaseReference();
}

TEST_F (SvgSplineGeneratorClass, ANewNodeOfTheGeneratorGetsALinesRenderer)
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("NodeGeneratorToNode"));
    ASSERT_NE (converter, nullptr);
    layer3dtest::Held<vimor::Group3d> group ("Group3d");
    qel::OwnedPointer<vimor::NodeGenerator> source;
    // The source gets its parent before it receives the generator, so the generator is placed
    // below the group when it is set.
    source.setParent (group.get());
    source.set (scenetest::make<vimor::NodeGenerator> ("ReferencedSvgSplineNodeGenerator"), false);
    qel::OwnedPointer<vimor::Node> target;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (converter->convert (context, source, target)) << errors;
    // Detaches the source from the group once the conversion no longer needs it.
    source.setParent (nullptr);
    // The node leaves the owning pointer and is held by kept for the rest of the test.
    vimortest::Held kept (target.release());
    auto* node = kept.as<vimor::Node>();
    ASSERT_NE (node, nullptr);
    ASSERT_NE (node->getRenderer(), nullptr);
    EXPECT_EQ (node->getRenderer()->getClassName(), "ThickLinesNodeRenderer");
}

/** Tells how often new content arrived. */
class CountingGenerator : public vimor::ReferencedSvgSplineNodeGenerator
{
public:
    // Counts first and then passes the call on, because the base class has its own work to do with
    // the new content.
    void onContentChanged() override
    {
        ++changes;
        ReferencedSvgSplineNodeGenerator::onContentChanged();
    }
    int changes = 0;
};

/** A running data root whose "Show" holds copies of the icons; the generators hang below the
    mirrored root, on the test thread, which stands for the rendering service. The reads made on
    that thread are recorded. */
class SvgSplineGenerators : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Done once for the suite and before any fixture object is set up, since the generators
        // and files need their classes registered.
        _3dLayersTestSupport::ensure3dLayersLibrary();
        fileTestSupport::ensureFileClasses();
    }

    void SetUp() override
    {
        // Checked before the base SetUp, so a skipped test starts no service. TearDown still runs
        // after a skip and has to cope with what was not set up.
        for (const char* icon : icons)
            if (! iconsFolder.getChildFile (icon).existsAsFile())
                GTEST_SKIP() << "adwaita-icon-theme missing: run scripts/setup";
        DataServiceFixture::SetUp();
        // Copied before a test calls start, and flattened into one folder:
        // "emotes/face-smile-symbolic.svg" becomes "Show/face-smile-symbolic.svg".
        for (const char* icon : icons)
            iconsFolder.getChildFile (icon).copyFileTo (show.getChildFile (juce::File (icon).getFileName()));
        // The view writes to readLines under readLock, both members of this fixture, so it has to
        // be removed before they are destroyed.
        readings = new serviceTestSupport::LockedRecordingView (readLines, readLock);
        qel::getExecutionContext()->addView (readings);
    }

    void TearDown() override
    {
        // The generators are unloaded, detached and released while the mirrored root still exists;
        // the base TearDown comes after.
        for (auto* generator : generators)
        {
            generator->unload();
            generator->setParent (nullptr);
            generator->releaseReference();
        }
        generators.clear();
        // Null when SetUp skipped. The exchange clears the member as it hands over the view, so no
        // pointer to a removed view remains.
        if (readings != nullptr)
            qel::getExecutionContext()->removeView (std::exchange (readings, nullptr));
        DataServiceFixture::TearDown();
    }

    /** A generator on path below the mirrored root, its file resolved when it exists. */
    CountingGenerator* makeGenerator (const juce::String& path)
    {
        auto* generator = new CountingGenerator();
        auto* cls = qel::classOf<vimor::ReferencedSvgSplineNodeGenerator>();
        // An object made with new skips the class's own creation, so its variables are initialized
        // here from the default object of the base class. The counting subclass has no class of
        // its own.
        cls->initializeInstance (generator, cls->getDefaultObject());
        // This reference belongs to the fixture and is released in TearDown, so tests use the
        // returned pointer without owning it.
        generator->addReference();
        generators.push_back (generator);
        // The parent comes before the path, because the path is looked up below the mirrored root.
        generator->setParent (mirror.getRoot());
        generator->file.path.setValue (path);
        if (path.isNotEmpty())
        {
            // The file appears in the mirror only as the mirror is stepped. An empty path has
            // nothing to wait for. A failure is recorded, but the generator is still returned.
            EXPECT_TRUE (stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; })) << path;
        }
        return generator;
    }

    /** How often the file named name was read on this thread. */
    int countReads (const juce::String& name)
    {
        const juce::ScopedLock sl (readLock);
        int reads = 0;
        // Matches the line that opens a file. The slash before the name keeps a file whose name
        // merely ends the same from being counted.
        for (const auto& line : readLines)
            reads += line.startsWith ("Section: Opening ") && line.endsWith ("/" + name) ? 1 : 0;
        return reads;
    }

    std::vector<CountingGenerator*> generators;
    serviceTestSupport::LockedRecordingView* readings = nullptr;
    juce::CriticalSection readLock;
    juce::StringArray readLines;
};

TEST_F (SvgSplineGenerators, TheConverterMakesAGeneratorOnTheIconLabelledWithItsName)
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("FileToReferencedSvgSplineNodeGenerator"));
    ASSERT_NE (converter, nullptr);
    start();
    juce::String path, label, name;
    // Filled inside the callback and checked after it, so that assertions, which return from the
    // enclosing function, stay in the test body.
    bool converted = false, offered = false, pointsAtFile = false;
    onData ([&] {
        auto* file = qel::dynamicCast<vimor::SvgFile> (data.getDataRoot()->findFile ("Show/starred-symbolic.svg", nullptr, false));
        // Leaving early keeps offered and converted false, so a missing file fails the checks
        // below.
        if (file == nullptr)
            return;
        offered = converter->canConvert (*file);
        qel::OwnedPointer<vimor::ReferencedSvgSplineNodeGenerator> target { nullptr };
        converted = converter->convert (*qel::getExecutionContext(), *file, target);
        if (auto* made = target.get())
        {
            path = made->file.path.getValue();
            // The generator must refer to this very file object, not just hold a path that leads
            // to it.
            pointsAtFile = made->file.file.get() == file;
            label = made->getDefaultLabel();
            name = made->getFriendlyName();
        }
        // The generator is dropped inside the callback, where it was made, and does not outlive
        // the access to the data root.
        target.set (nullptr, false);
    });
    EXPECT_TRUE (offered);
    ASSERT_TRUE (converted) << getReports().joinIntoString ("\n");
    EXPECT_TRUE (pointsAtFile);
    EXPECT_EQ (path, "Show/starred-symbolic.svg");
    EXPECT_EQ (label, "starred-symbolic.svg");
    EXPECT_EQ (name, "starred-symbolic.svg");
}

TEST_F (SvgSplineGenerators, TheOutlineLiesWithinMaxDeviationOfTheSvgelementsPaths)
{
    juce::String problem;
    const auto reference = readReference (problem);
    // An empty reference means that the tool is unavailable and the test is skipped. A reference
    // with a problem is a failure, because the comparison would then be incomplete.
    if (reference.empty())
        GTEST_SKIP() << problem;
    ASSERT_TRUE (problem.isEmpty()) << problem;
    start();
    // A tolerance far below the default's 0.6, against icons 16 units wide drawn 16 metres wide.
    const float maxDeviation = 0.02f, maxDistance = 0.5f;
    for (const char* icon : icons)
    {
        SCOPED_TRACE (icon);
        const auto name = juce::File (icon).getFileName();
        auto* generator = makeGenerator ("Show/" + name);
        auto& geometry = generator->getSplineGeometry();
        // The settings are made before the content is loaded, so the first outline already uses
        // them.
        geometry.maxDeviation.setValue (maxDeviation);
        geometry.maxDistance.setValue (maxDistance);
        geometry.anchor.setVector ({ 0.0f, 0.0f }, true);
        generator->updateContent (true);
        auto* content = generator->getContent();
        ASSERT_NE (content, nullptr) << getReports().joinIntoString ("\n");

        // With the anchor on the bounding box's bottom-left corner, an SVG point (x, y) lies at
        // (x - left, bottom - y) metres.
        const auto box = content->getPath().getBounds();
        // Looked up by the icon's path below the theme folder, while the generator uses the copy's
        // plain file name.
        const auto& drawn = reference.at (icon);
        ASSERT_FALSE (drawn.empty());
        std::vector<Polyline> expected;
        for (const auto& segment : drawn)
        {
            auto& mapped = expected.emplace_back();
            // Moves and flips each reference point the way the geometry does. With a box whose
            // left is 2 and bottom is 14, the SVG point (5, 4) would become (3, 10).
            for (const auto& p : segment)
                mapped.emplace_back (p.x - box.getX(), box.getBottom() - p.y);
        }
        const auto points = outlinePoints (geometry);
        // Without enough points the loop below would have little to measure, and an empty outline
        // would pass with a worst distance of 0.
        ASSERT_GT (points.size(), 20u);
        float worst = 0.0f;
        for (const auto& p : points)
            worst = std::max (worst, distanceToPolylines (p, expected));
        EXPECT_LE (worst, maxDeviation);

        // Nothing is left out: every reference point lies as near to the drawn subpaths.
        std::vector<Polyline> outline;
        // Subpaths are compared one by one instead of the whole vertex list. Joined up, that list
        // would have lines from one subpath to the next, and a missing part of the outline could
        // seem covered by them.
        for (const auto& subpath : geometry.getSubpaths())
        {
            auto& polyline = outline.emplace_back();
            for (const auto& p : subpath.points)
                polyline.emplace_back (p.x, p.y);
        }
        float farthest = 0.0f;
        for (const auto& segment : expected)
            for (const auto& p : segment)
                farthest = std::max (farthest, distanceToPolylines (p, outline));
        // This direction measures how far the chords stray from the curves, since the reference
        // points lie densely along them. The first check alone would accept an outline with a hole
        // left undrawn.
        EXPECT_LE (farthest, maxDeviation);
    }
}

TEST_F (SvgSplineGenerators, DoublingTheImportScaleDoublesTheOutlineWithoutReadingTheFileAgain)
{
    start();
    auto* generator = makeGenerator ("Show/face-smile-symbolic.svg");
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports().joinIntoString ("\n");
    auto& geometry = generator->getSplineGeometry();
    const auto before = outlinePoints (geometry);
    ASSERT_GT (before.size(), 20u);
    // Kept to compare with the count after the scale change.
    const int reads = countReads ("face-smile-symbolic.svg");
    EXPECT_EQ (reads, 1);

    // Set on the generator: the variable is the geometry's own.
    auto* factor = generator->getVariable (generator->getClass()->findVariableIndex ("importScaleFactor"));
    ASSERT_EQ (factor, &geometry.importScaleFactor);
    geometry.importScaleFactor.setValue (2.0);
    // Called again as a regular update would be, which gives the generator the chance to read the
    // file if it wrongly took the scale for a change of content.
    generator->updateContent (true);
    const auto after = outlinePoints (geometry);

    EXPECT_EQ (countReads ("face-smile-symbolic.svg"), reads);
    // Still the one change from the first load: the scale affects the geometry and brings no new
    // content.
    EXPECT_EQ (generator->changes, 1);
    // The size of the bounding box, which does not depend on where the anchor puts the outline.
    // Low and high start at opposite extremes, so the first point replaces both.
    const auto extent = [] (const Polyline& points) {
        glm::vec2 low (std::numeric_limits<float>::max()), high (std::numeric_limits<float>::lowest());
        for (const auto& p : points)
            low = glm::min (low, p), high = glm::max (high, p);
        return high - low;
    };
    const auto grown = extent (after) / extent (before);
    // One percent of room, because curves flattened at another size get other points and their
    // extremes can shift slightly.
    EXPECT_NEAR (grown.x, 2.0f, 0.02f);
    EXPECT_NEAR (grown.y, 2.0f, 0.02f);
    // The tolerance stays in metres: at twice the size the curves need more points.
    EXPECT_GT (after.size(), before.size());
}

TEST_F (SvgSplineGenerators, ANewModificationTimeReadsTheFileAgainAndRebuildsTheOutline)
{
    const auto drawing = show.getChildFile ("drawing.svg");
    // A copy under its own name, so that overwriting it later leaves the two original icons as
    // they are.
    ASSERT_TRUE (show.getChildFile ("face-smile-symbolic.svg").copyFileTo (drawing));
    start();
    auto* generator = makeGenerator ("Show/drawing.svg");
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports().joinIntoString ("\n");
    const auto smile = outlinePoints (generator->getSplineGeometry());
    ASSERT_EQ (countReads ("drawing.svg"), 1);

    // Another drawing under the same name, with a new modification time.
    ASSERT_TRUE (show.getChildFile ("starred-symbolic.svg").copyFileTo (drawing));
    // Set well ahead of the present, so that it differs from the first copy's time even where
    // files keep times in whole seconds.
    drawing.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    juce::Thread::sleep (1100); // modification checks run at most once a second
    auto* file = generator->file.file.get();
    ASSERT_NE (file, nullptr);
    // The mirrored time as it was, for recognizing when the new one arrives.
    const auto before = file->lastModificationTime.getValue();
    // The check runs on the data side, where the file on disk is watched over; the mirror learns
    // of the result in the steps that follow.
    onData ([&] {
        if (auto* onDataSide = data.getDataRoot()->findFile ("Show/drawing.svg", nullptr, false))
            onDataSide->ensureIsUpToDate();
    });
    // Two stages are awaited in turn: first the new time reaches the mirrored file, then the
    // generator marks its content as outdated.
    ASSERT_TRUE (stepMirrorUntil ([&] { return file->lastModificationTime.getValue() != before; }));
    ASSERT_TRUE (stepMirrorUntil ([&] { return generator->isContentDirty(); }));
    EXPECT_EQ (outlinePoints (generator->getSplineGeometry()), smile) << "nothing before the update";
    generator->updateContent (true);
    // One read for each version of the file, and below one change of content for each.
    EXPECT_EQ (countReads ("drawing.svg"), 2);
    EXPECT_EQ (generator->changes, 2);

    // A second generator on the star's own file supplies the expected outline, with the same
    // default settings.
    auto* star = makeGenerator ("Show/starred-symbolic.svg");
    star->updateContent (true);
    const auto expected = outlinePoints (star->getSplineGeometry());
    ASSERT_FALSE (expected.empty());
    // Without this the final comparison would prove nothing, since it would also hold if the
    // outline had not changed.
    EXPECT_NE (expected, smile);
    // Exact equality is reasonable here: the same drawing with the same settings goes through the
    // same calculations.
    EXPECT_EQ (outlinePoints (generator->getSplineGeometry()), expected);
}

TEST_F (SvgSplineGenerators, AnEmptyPathReportsNoSelectedFileAndDrawsNothing)
{
    start();
    auto* generator = makeGenerator ("");
    // Updating without a file must be harmless and leave the generator with no content.
    generator->updateContent (true);
    qel::SuccessStatus status;
    // The status receives the reason along with the negative answer.
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
    EXPECT_EQ (generator->getContent(), nullptr);
    auto& geometry = generator->getSplineGeometry();
    EXPECT_TRUE (outlinePoints (geometry).empty());
    // Lines and points are counted apart from the vertices, so they are checked for leftovers too.
    EXPECT_EQ (geometry.getNumLines(), 0u);
    EXPECT_EQ (geometry.getNumPoints(), 0u);
    // With no file name to show, the label falls back to the name of the class.
    EXPECT_EQ (generator->getDefaultLabel(), generator->getClass()->getFriendlyName());
}

} // namespace referencedSvgSplineNodeGeneratorTest
