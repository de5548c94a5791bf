// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Importing a scene file as a 3D group: the rebuilt tree of groups and nodes drawing the file's
// parts, the question before a heavy scene and its answers, copied renderers, and imported nodes
// sharing the file's one content.
#include "SceneTextFormat.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Library/Scene3dFileConverters.h"

namespace scene3dFileImportTest
{
/** Answers every choice with answer and records what it was asked. */
class AnsweringContext : public qel::ToStringExecutionContext
{
public:
    // The base writes to the reports member, so a test reads the errors of an import from
    // context.reports.
    explicit AnsweringContext (int answer) : ToStringExecutionContext (&reports), answer (answer) {}
    // The answer is an index into answers. For the heavy-scene question 0 is "Cancel" and 1 is
    // "Continue loading".
    int askChoice (const juce::String& title, const juce::String& question, const juce::StringArray& answers) override
    {
        // One string per question, its parts joined with "|", so that a test can compare title,
        // question and answers at once, and the size of the list tells how often it was asked.
        asked.add (title + "|" + question + "|" + answers.joinIntoString ("|"));
        return answer;
    }
    juce::String reports;
    juce::StringArray asked;
    int answer;
};

/** Imports run on scene files of a temporary folder (and, for shared content, of a running data
    root whose "Show" holds car.ply). */
class SceneImport : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Registers the reader of ".ply" files, without which the imports would find no format. It
        // returns early when its library is already there, so repeated set-ups are harmless.
        sceneTextFormat::ensureSceneTextFormat();
        fileTestSupport::ensureFileClasses();
    }

    /** Imports file into target with context; the converter's answer. */
    static bool import (qel::ExecutionContext& context, vimor::Scene3dFile& file, qel::OwnedPointer<qel::Object>& target)
    {
        auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("Scene3dFileToGroup3d"));
        EXPECT_NE (converter, nullptr);
        // A missing converter counts as a failed import after the expectation above has recorded
        // it, so the calling test goes on without a null call.
        return converter != nullptr && converter->convert (context, file, target);
    }

    /** A scene file on a new native file holding text. */
    std::unique_ptr<vimor::Scene3dFile> sceneFile (const juce::String& name, const juce::String& text)
    {
        return std::make_unique<vimor::Scene3dFile> (folders.file ("files/" + name, text));
    }

    // Children keep the order of the lines in the scene text. In carScene, Body is 0, Spare 1,
    // Ghost 2 and Wheels 3, and within Wheels Front is 0 and Rear 1; the tests use these indices,
    // so reordering the scene text breaks them. The result is null for a renderable that is not an
    // Element.
    static vimor::Element* child (vimor::Group3d& group, int index) { return dynamic_cast<vimor::Element*> (group.renderables[index]); }

    // Null passes through both casts, so the result of child can be handed in unchecked. Null also
    // comes back for a node whose generator is missing or of another class.
    static vimor::File3dNodeGenerator* generatorOf (vimor::Element* node)
    {
        auto* asNode = dynamic_cast<vimor::Node*> (node);
        return asNode != nullptr ? dynamic_cast<vimor::File3dNodeGenerator*> (asNode->generator.get()) : nullptr;
    }

    // The placement is reached through the variable's name. When there is none, the zero matrix is
    // returned: a translation with a scale has a 1 in its last corner, so the zero matrix cannot
    // pass for an expected placement.
    static glm::mat4 placementOf (vimor::Element& element)
    {
        auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (element.findVariable ("placement"));
        auto* placement = pointer != nullptr ? dynamic_cast<vimor::Placement3d*> (pointer->get()) : nullptr;
        return placement != nullptr ? placement->getMatrix() : glm::mat4 (0.0f);
    }
};

TEST_F (SceneImport, TheTreeOfGroupsAndNodesIsRebuiltWithNodesDrawingTheirPartOfTheFile)
{
    auto file = sceneFile ("car.ply", sceneTextFormat::carScene);
    // The answer 0 would cancel a heavy scene. This one is small, so the import must succeed
    // without asking, which the empty list below confirms.
    AnsweringContext context (0);
    qel::OwnedPointer<qel::Object> target;
    ASSERT_TRUE (import (context, *file, target)) << context.reports;
    EXPECT_TRUE (context.asked.isEmpty());
    auto* group = dynamic_cast<vimor::Group3d*> (target.get());
    ASSERT_NE (group, nullptr);
    EXPECT_EQ (group->label.getValue(), "car.ply");
    // The root line "0 0 0 2" is no translation and a uniform scale of 2.
    EXPECT_LT (layer3dtest::maxDifference (placementOf (*group), glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f))), 1e-6f);

    juce::StringArray tree;
    // Walks depth first and writes one line per element, two spaces deeper for each group. An
    // element that is neither a group nor a node with a file generator writes nothing, so it shows
    // up as a missing line in the comparison. The function is a std::function captured by
    // reference because it calls itself.
    std::function<void (vimor::Group3d&, juce::String)> walk = [&] (vimor::Group3d& g, juce::String indent) {
        for (int i = 0; i < g.renderables.size(); ++i)
        {
            auto* element = child (g, i);
            if (auto* sub = dynamic_cast<vimor::Group3d*> (element))
            {
                tree.add (indent + "group " + sub->label.getValue());
                walk (*sub, indent + "  ");
            }
            else if (auto* generator = generatorOf (element))
            {
                EXPECT_EQ (generator->file.file.get(), file.get()) << element->label.getValue();
                // The parent of the generator is the owning pointer inside its node, so each
                // generator must sit in the node it was found through.
                EXPECT_EQ (generator->getParent(), &dynamic_cast<vimor::Node*> (element)->generator);
                auto* renderer = dynamic_cast<vimor::Node*> (element)->renderer.get();
                // A line reads: label, the part of the file that is drawn, " local" if the local
                // placement is used, then the renderer's class and label in brackets.
                tree.add (indent + "node " + element->label.getValue() + " -> " + generator->subGeometryToUse.getValue() + (generator->useLocalPlacement.getValue() ? " local" : "") + " [" + (renderer != nullptr ? renderer->getClassName() + " " + renderer->label.getValue() : juce::String ("none")) + "]");
            }
        }
    };
    walk (*group, {});
    // The part names are paths below the root, whose own label is left out: Front in Wheels
    // becomes "Wheels/Front". Spare stays although it is empty, and Ghost gets a file generator
    // although the scene gives it none. Front keeps its painted renderer, while the nodes without
    // one receive the default surface.
    EXPECT_EQ (tree.joinIntoString ("\n"), juce::StringArray ({ "node Body -> Body local [PBRSurfaceNodeRenderer Default Surface]", "group Spare",
                                                                "node Ghost -> Ghost local [PBRSurfaceNodeRenderer Default Surface]", "group Wheels",
                                                                "  node Front -> Wheels/Front local [FlatNodeRenderer Painted]",
                                                                "  node Rear -> Wheels/Rear local [PBRSurfaceNodeRenderer Default Surface]" })
                                               .joinIntoString ("\n"));

    // The file's placements sit on the imported nodes and groups themselves.
    auto* wheels = dynamic_cast<vimor::Group3d*> (child (*group, 3));
    ASSERT_NE (wheels, nullptr);
    // The placements are relative to the parent. Front is expected at (1, 0, 0) although Wheels
    // moves by (0, 0, 5) and the root scales by 2; a placement multiplied through the parents
    // would fail here.
    EXPECT_LT (layer3dtest::maxDifference (placementOf (*wheels), glm::translate (glm::mat4 (1.0f), { 0, 0, 5 })), 1e-6f);
    EXPECT_LT (layer3dtest::maxDifference (placementOf (*child (*wheels, 0)), glm::translate (glm::mat4 (1.0f), { 1, 0, 0 })), 1e-6f);
    EXPECT_LT (layer3dtest::maxDifference (placementOf (*child (*group, 0)), glm::translate (glm::mat4 (1.0f), { 0, 1, 0 })), 1e-6f);
}

TEST_F (SceneImport, AHeavySceneIsImportedOnlyWhenTheAnswerIsContinueLoading)
{
    struct Case
    {
        const char* counts;
        int answer;
        bool asked, imported;
    };
    // The first case lies on all three limits, so it is imported without a question even though
    // its answer would be "Cancel". The others exceed one limit by one and follow the answer: 0
    // leaves nothing, 1 imports.
    for (const auto& c : { Case { "counts 100 2000000 6000000", 0, false, true }, Case { "counts 101 2000000 6000000", 1, true, true },
                           Case { "counts 101 0 0", 0, true, false }, Case { "counts 0 2000001 0", 0, true, false }, Case { "counts 0 0 6000001", 1, true, true },
                           Case { "counts 0 0 6000001", 0, true, false } })
    {
        // The scene is a single triangle. The format applies the counts line after computing the
        // real statistics, so the chosen numbers stand. They exist only once the file has been
        // read, which means the question can only come after reading.
        auto file = sceneFile ("heavy.ply", juce::String ("node Body 0 0 0 1 0\n") + c.counts + "\n");
        AnsweringContext context (c.answer);
        qel::OwnedPointer<qel::Object> target;
        target.set (new vimor::Scene3dFile(), false); // what was there goes in every case
        EXPECT_EQ (import (context, *file, target), c.imported) << c.counts;
        EXPECT_EQ (target.get() != nullptr, c.imported) << c.counts;
        EXPECT_EQ (dynamic_cast<vimor::Group3d*> (target.get()) != nullptr, c.imported) << c.counts;
        // An ASSERT, because the first entry is accessed below when a question was expected.
        ASSERT_EQ (context.asked.size(), c.asked ? 1 : 0) << c.counts;
        if (c.asked)
        {
            // The expected text is built from the file after the import, so the counts must still
            // be set on it, also when the answer was "Cancel".
            EXPECT_EQ (context.asked[0], "3D Mesh is heavy|" + vimor::getHeavySceneMessage (*file) + "|Cancel|Continue loading");
            EXPECT_TRUE (context.asked[0].contains ("      heavy.ply is heavy: ")) << context.asked[0];
        }
    }

    // A context that cannot ask answers "Cancel".
    auto file = sceneFile ("heavy.ply", "node Body 0 0 0 1 0\ncounts 101 0 0\n");
    juce::String reports;
    qel::ToStringExecutionContext silent (&reports);
    qel::OwnedPointer<qel::Object> target;
    EXPECT_FALSE (import (silent, *file, target));
    EXPECT_EQ (target.get(), nullptr);
}

TEST_F (SceneImport, AFailingReadLeavesTheTargetEmptyWithTheFormatsMessage)
{
    auto file = sceneFile ("broken.ply", "fail\n");
    // The answer 1 would agree to loading, so the import fails because of the read and not because
    // of a refusal.
    AnsweringContext context (1);
    qel::OwnedPointer<qel::Object> target;
    EXPECT_FALSE (import (context, *file, target));
    EXPECT_EQ (target.get(), nullptr);
    // The format's own message arrives once, with the prefix of the context, and the converter
    // adds no further error to it.
    EXPECT_EQ (context.reports, "Error: Not a scene\n");
}

TEST_F (SceneImport, EachImportHasItsOwnCopyOfARenderer)
{
    auto file = sceneFile ("car.ply", sceneTextFormat::carScene);
    AnsweringContext context (0);
    qel::OwnedPointer<qel::Object> first, second;
    ASSERT_TRUE (import (context, *file, first)) << context.reports;
    ASSERT_TRUE (import (context, *file, second)) << context.reports;
    // Goes to Wheels (index 3) and its first child Front, the only node of the scene with a
    // renderer of its own. A node without one would show the default surface and not the copy of
    // the file's renderer.
    const auto frontOf = [] (qel::OwnedPointer<qel::Object>& target) {
        auto* wheels = dynamic_cast<vimor::Group3d*> (child (*dynamic_cast<vimor::Group3d*> (target.get()), 3));
        return dynamic_cast<vimor::Node*> (child (*wheels, 0));
    };
    auto* a = frontOf (first)->renderer.get();
    auto* b = frontOf (second)->renderer.get();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    EXPECT_NE (a, b);
    // The copy belongs to the node it is used by, as its parent is that node's own pointer.
    EXPECT_EQ (a->getParent(), &frontOf (first)->renderer);
    // Different addresses alone would not rule out shared state, so one label is changed and the
    // other must keep the "Painted" of the file.
    a->label.setValue ("Changed", true);
    EXPECT_EQ (b->label.getValue(), "Painted");
}

TEST_F (SceneImport, TwoImportsOfOneFileShareItsOneContent)
{
    folders.file ("Show/car.ply", sceneTextFormat::carScene);
    start();
    // The rendering side's scene file, found through a reference below the mirrored root.
    vimor::FileReference finder;
    finder.setParent (mirror.getRoot());
    finder.path.setValue ("Show/car.ply");
    // The mirror is stepped until the reference resolves, since the file is not expected to be
    // there at once. The ASSERT stops the test before the result is used.
    ASSERT_TRUE (stepMirrorUntil ([&] { return finder.resolveFile (true).get() != nullptr; }));
    auto* file = dynamic_cast<vimor::Scene3dFile*> (finder.resolveFile (true).get());
    ASSERT_NE (file, nullptr);

    AnsweringContext context (0);
    qel::OwnedPointer<qel::Object> first, second;
    // Both targets hang below the mirrored root before the import, so the imported nodes join the
    // tree in which the file was found.
    first.setParent (mirror.getRoot());
    second.setParent (mirror.getRoot());
    ASSERT_TRUE (import (context, *file, first)) << context.reports;
    ASSERT_TRUE (import (context, *file, second)) << context.reports;

    std::vector<vimor::File3dNodeGenerator*> generators;
    // Takes Body (index 0) and Rear (index 3, then 1) from each import. The four generators thus
    // cover two parts of one import as well as the same part in two imports.
    for (auto* target : { &first, &second })
        for (auto* node : { child (*dynamic_cast<vimor::Group3d*> (target->get()), 0),
                            child (*dynamic_cast<vimor::Group3d*> (child (*dynamic_cast<vimor::Group3d*> (target->get()), 3)), 1) })
            generators.push_back (generatorOf (node));
    for (auto* generator : generators)
    {
        ASSERT_NE (generator, nullptr);
        generator->updateContent (true); // no frame here: the content is loaded on request
        generator->preload();
        ASSERT_NE (generator->getContent(), nullptr) << generator->subGeometryToUse.getValue() << getReports().joinIntoString ("\n");
        // All are compared with the first generator, so different parts and different imports must
        // yield the same content object.
        EXPECT_EQ (generator->getContent(), generators[0]->getContent());
        // The scene holds three triangles, nine vertices in all. Three vertices show that each
        // generator selects only its own part of the shared content.
        EXPECT_EQ (generator->getSelectedGeometry().getNumVertices(), 3u) << generator->subGeometryToUse.getValue();
    }
    EXPECT_NE (generators[0]->getContent(), first.get()) << "the loaded copy of the import is its own";
    // The generators are plain pointers into the trees owned by first and second, so they are
    // unloaded before those trees are deleted. The finder leaves the mirrored root last.
    for (auto* generator : generators)
        generator->unload();
    first.set (nullptr, false);
    second.set (nullptr, false);
    finder.setParent (nullptr);
}

} // namespace scene3dFileImportTest
