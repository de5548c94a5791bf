// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Importing layer documents into a composition on the data service: new identifiers, labels and
// positions, file references found again from the new place, scene targets mapped, and errors.
#include "../Layer/2d/CompoTestSupport.h"
#include "FileTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementAddress.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/DocumentImportOptions.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Message/ImportDocumentMessage.h"
#include "Libraries/VimorSDK/Layer/SceneDocument.h"

#include <set>

namespace documentImportTest
{
/** A generator with a file and a weak pointer to another element. */
class ImportTestGenerator : public compoTestSupport::UniformColorTestGenerator
{
    QEL_OBJECT (ImportTestGenerator, compoTestSupport::UniformColorTestGenerator)
public:
    // The strings given here are the names a saved document uses, so they must match the text in
    // layerDocument: "partner" and "file" there fill these two members when a layer is loaded.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ImportTestGenerator::file, "FileReference", "file");
        c.variable (&ImportTestGenerator::partner, "WeakPointer(Element)", "partner");
    }
    ImportTestGenerator()
    {
        file.setParent (this);
        partner.setParent (this);
    }
    vimor::FileReference file;
    qel::WeakPointer<vimor::Element> partner;
};

// Makes the test generator known to the class registry for the time of the suite. It is added
// below the VimorSDK library and is found and removed again by the text getName returns.
class DocumentImportTestLibrary : public qel::Library
{
public:
    DocumentImportTestLibrary()
    {
        // The first name is what follows the quote mark in the document texts
        // ('ImportTestGenerator), the second is the registered name of the base class. Changing
        // either here alone would stop the test documents from loading as this type.
        qel::declareClass<ImportTestGenerator> (*this, "ImportTestGenerator", "UniformColorTestGenerator");
    }
    ~DocumentImportTestLibrary() override
    {
        // The list is held by value while removeClass changes the library. Classes go in reverse
        // order of the list, so a later one that builds on an earlier one would leave first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "DocumentImportTests"; }
};

/** A layer whose generator points back at it and names file; its renderer draws into @77, an
    element of the data space outside the document. Weak pointers are written as the data service
    saves them: with their space. */
juce::String layerDocument (const juce::String& file)
{
    // The two weak pointers cover both cases an import has to tell apart: @a1 lies inside the
    // copied layer and must follow the copy, @77 lies outside and must stay unless a mapping names
    // it. The file text is inserted between quotes without escaping, so it must hold neither
    // quotes nor backslashes.
    return "=> 'Layer @a1 {label = \"Inner\", generator = => 'ImportTestGenerator @a2 {partner = {\"data\", -> @a1, \"\"}, file = \"" + file + "\"}, renderer = => 'SingleLayerRenderer @a3 {target = {\"data\", -> @77, \"\"}}}\n";
}

/** A composition of three layers. */
const char* const mainDocument = "=> 'Compo @b0 {renderables = {=> 'Layer @b1 {label = \"one\"}, => 'Layer @b2 {label = \"two\"}, => 'Layer @b3 {label = \"three\"}}}\n";

/** Every identifier in the saved tree of object. */
void collectUids (const qel::State& state, std::set<std::int64_t>& uids)
{
    // Zero counts as "no identifier" and is left out. Otherwise two unrelated trees could seem to
    // share one.
    if (state.getUid() != 0)
        uids.insert (state.getUid());
    // An owned object is saved as a state of its own behind the pointer, so the walk has to step
    // through it. Without this, a layer would give its own identifier but not those of its
    // generator and renderer.
    if (state.getType() == qel::State::Type::ownedPointerType && state.getOwnedPointer() != nullptr)
        collectUids (*state.getOwnedPointer(), uids);
    for (const auto& entry : state.getVariables())
        if (entry.value != nullptr)
            collectUids (*entry.value, uids);
}

// Works on a saved state, not on the live object, so it sees what a document would store. The
// result is a set: two trees are disjoint when no member of one is found in the other.
std::set<std::int64_t> uidsOf (const qel::Object& object)
{
    std::set<std::int64_t> uids;
    collectUids (*qel::saveObjectToState (object, false), uids);
    return uids;
}

/** The composition classes, the test classes, and a data service whose "Show" holds Main.compo
    and Effects/Glow.layer. */
class DocumentImport : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the file and composition classes have to be in place before VimorSDK
        // is looked up, because the lookup result is used at once and the test generator derives
        // from a composition test class.
        fileTestSupport::ensureFileClasses();
        compoTestSupport::ensureCompoLibraries();
        auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
        // Guards against adding a second library of the same name when the suite is set up again
        // in one process.
        if (sdk->findChildLibrary ("DocumentImportTests") == nullptr)
        {
            auto* tests = new DocumentImportTestLibrary();
            sdk->addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test library goes before the composition libraries, since its generator class is
        // derived from one of the composition test classes.
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("DocumentImportTests");
        compoTestSupport::unloadCompoLibraries();
    }

    void SetUp() override
    {
        // The base fixture is set up before the folders are filled. The tests call start()
        // themselves, so they can add more files first.
        DataServiceFixture::SetUp();
        folders.file ("Show/Main.compo", mainDocument);
        glow = folders.file ("Show/Effects/Glow.layer", layerDocument ("img/tex.png"));
        folders.file ("Show/Effects/img/tex.png", "png");
    }

    /** The opened composition of Show/Main.compo; data thread. */
    vimor::Compo* openMain()
    {
        // The cast gives null both when no file was found and when the file is not a document, so
        // one check covers the two cases.
        auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/Main.compo"));
        if (document == nullptr || ! document->open ({}))
            return nullptr;
        // The composition stays owned by its document and the caller only borrows it. Calling
        // openMain again in a test is expected to give the same composition with its earlier
        // changes, which is why the path test removes its layer after each case.
        return dynamic_cast<vimor::Compo*> (document->content.get());
    }

    /** Imports path into the renderables of compo at position with plain options; data thread. */
    void import (const juce::File& path, vimor::Compo& compo, int position, vimor::DocumentImportOptions* options = nullptr)
    {
        // The default options live on the stack until importDocument returns, which is enough here
        // because the call is made on the data thread.
        vimor::DocumentImportOptions plain;
        data.getDataRoot()->importDocument (path, options != nullptr ? options : &plain, &compo.renderables, position);
    }

    // Gives null for a null element, for an element that is not a layer and for a layer with
    // another generator, so tests can check a single result. The pointer is borrowed from the
    // layer.
    static ImportTestGenerator* generatorOf (qel::Object* layer)
    {
        auto* typed = dynamic_cast<vimor::Layer*> (layer);
        return typed != nullptr ? dynamic_cast<ImportTestGenerator*> (typed->generator.get()) : nullptr;
    }

    // Searches the whole report list, so counts add up over the imports of a test. Three imports
    // of Glow.layer give three section lines, for example.
    juce::StringArray reportsContaining (const juce::String& text)
    {
        juce::StringArray found;
        for (const auto& line : getReports())
            if (line.contains (text))
                found.add (line);
        return found;
    }

    juce::File glow;
};

// Positions 99 and -1 both lie outside the list of three and both append, so the copies land at
// index 3 and 4. Position 1 is inside the list and inserts there, which moves the later elements
// up by one.
TEST_F (DocumentImport, ImportingTwiceGivesTwoLabelledCopiesWithDisjointIdentifiersAndInnerPointers)
{
    // Read before anything is imported, to compare with the file at the end.
    const auto stored = glow.loadFileAsString();
    start();
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr) << getReports().joinIntoString ("\n");
        import (glow, *compo, 99);
        import (glow, *compo, -1);
        ASSERT_EQ (compo->renderables.size(), 5) << getReports().joinIntoString ("\n");
        auto* first = compo->renderables.getElement (3);
        auto* second = compo->renderables.getElement (4);
        for (auto* copy : { first, second })
        {
            ASSERT_NE (generatorOf (copy), nullptr);
            EXPECT_EQ (dynamic_cast<vimor::Layer*> (copy)->label.getValue(), "Glow") << "labelled after the file";
            // The document says partner = @a1, but the copy gets a new identifier. The pointer is
            // right only if it was mapped along with the identifiers instead of still looking for
            // @a1.
            EXPECT_EQ (generatorOf (copy)->partner.get(), copy) << "a pointer inside the copy points inside it";
        }
        const auto a = uidsOf (*first), b = uidsOf (*second);
        // With an empty set the loop below would check nothing and pass, so this has to hold
        // first.
        EXPECT_FALSE (a.empty());
        for (auto uid : a)
            EXPECT_EQ (b.count (uid), 0u) << "identifier shared by both copies";
        // Identifiers in the document text are hexadecimal: @a1 is 0xa1 here.
        EXPECT_EQ (a.count (0xa1), 0u) << "the stored identifiers are renewed";

        import (glow, *compo, 1);
        ASSERT_EQ (compo->renderables.size(), 6);
        EXPECT_NE (generatorOf (compo->renderables.getElement (1)), nullptr) << "a position inside the list inserts there";
    });
    EXPECT_EQ (glow.loadFileAsString(), stored) << "the source is not modified";
    EXPECT_TRUE (reportsContaining ("Section: Import document " + glow.getFullPathName()).size() == 3);
}

TEST_F (DocumentImport, ARelativeFileReferenceIsRewrittenOnceToWhereItIsFound)
{
    struct Case
    {
        const char* written;
        const char* replacement; // empty: no "Replacing path" information
        bool found;
    };
    // The first two texts are relative to Show/Effects, the folder of the document.
    // "../Effects/img/tex.png" goes up to Show and down again, so it ends at the same file and
    // gets the same data path as "img/tex.png".
    const std::vector<Case> cases = {
        { "img/tex.png", "Show/Effects/img/tex.png", true }, // beside the document: its data path
        { "../Effects/img/tex.png", "Show/Effects/img/tex.png", true },
        { "Show/Effects/img/tex.png", "", true }, // found as it is: unchanged
        { "img/missing.png", "", false },         // unresolved: kept
    };
    const auto texture = folders.root.getChildFile ("Show/Effects/img/tex.png");
    folders.file ("outsideDoc/Far.layer", layerDocument ("far.png"));
    const auto far = folders.file ("outsideDoc/far.png", "png");
    start();
    for (const auto& c : cases)
    {
        // The layer file is rewritten for each case and is not opened in this test, so the import
        // has to take the new text from disk.
        glow.replaceWithText (layerDocument (c.written));
        onData ([&] {
            auto* compo = openMain();
            ASSERT_NE (compo, nullptr);
            // Earlier cases have left their own "Replacing path" lines in the list. Only lines
            // from this index on belong to the current import.
            const int before = getReports().size();
            import (glow, *compo, -1);
            ASSERT_EQ (compo->renderables.size(), 4) << c.written;
            auto* generator = generatorOf (compo->renderables.getElement (3));
            ASSERT_NE (generator, nullptr);
            auto* file = generator->file.resolveFile (true).get();
            if (c.found)
            {
                ASSERT_NE (file, nullptr) << c.written << " -> " << generator->file.path.getValue();
                EXPECT_EQ (file->getNativeFile(), texture) << c.written;
            }
            else
            {
                EXPECT_EQ (file, nullptr) << c.written;
                EXPECT_EQ (generator->file.path.getValue(), c.written) << "the text of an unresolved path stays";
            }
            juce::StringArray replacing;
            for (int i = before; i < getReports().size(); ++i)
                if (getReports()[i].startsWith ("Replacing path "))
                    replacing.add (getReports()[i]);
            // Comparing whole arrays also checks the count: exactly one line, such as Replacing
            // path "img/tex.png" by "Show/Effects/img/tex.png". A second line for the same
            // reference would fail.
            if (juce::String (c.replacement).isNotEmpty())
                EXPECT_EQ (replacing, juce::StringArray ("Replacing path \"" + juce::String (c.written) + "\" by \"" + c.replacement + "\"")) << c.written;
            else
                EXPECT_TRUE (replacing.isEmpty()) << c.written << ": " << replacing.joinIntoString ("|");
            // Brings the composition back to three layers, so that size 4 and index 3 hold for the
            // next case and for the import after the loop.
            compo->renderables.removeLast (true);
        });
    }
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        import (folders.root.getChildFile ("outsideDoc/Far.layer"), *compo, -1);
        ASSERT_EQ (compo->renderables.size(), 4);
        auto* generator = generatorOf (compo->renderables.getElement (3));
        ASSERT_NE (generator, nullptr);
        EXPECT_EQ (generator->file.path.getValue(), far.getFullPathName()) << "outside every media directory: the native path";
        EXPECT_EQ (reportsContaining ("Replacing path \"far.png\" by \"" + far.getFullPathName() + "\"").size(), 1);
    });
}

TEST_F (DocumentImport, AnOpenDocumentIsImportedWithItsUnsavedEdits)
{
    start();
    onData ([&] {
        auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/Effects/Glow.layer"));
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        auto* generator = generatorOf (document->content.get());
        ASSERT_NE (generator, nullptr);
        // The document text sets no color and the edit is not saved, so these values exist only in
        // the opened object.
        generator->color.setRGBA (0.25, 0.5, 0.75, 1.0);
        // Taken before the import, to show afterwards that renewing identifiers touched the copy
        // and not the open document.
        const auto sourceUids = uidsOf (*document->content.get());

        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        import (glow, *compo, -1);
        ASSERT_EQ (compo->renderables.size(), 4);
        auto* copy = generatorOf (compo->renderables.getElement (3));
        ASSERT_NE (copy, nullptr);
        // Index 1 is green, the second value given to setRGBA.
        EXPECT_DOUBLE_EQ (copy->color.getRgba()[1], 0.5) << "the edited content, not the stored one";
        EXPECT_NE (copy, generator);
        EXPECT_EQ (uidsOf (*document->content.get()), sourceUids) << "the open source keeps its identifiers";
        // The source still holds the very same generator object, so the import copied it and did
        // not move it out.
        EXPECT_EQ (generatorOf (document->content.get()), generator);
    });
}

TEST_F (DocumentImport, ASceneMappingReplacesAMatchingTargetAndAnEmptyOneChangesNothing)
{
    start();
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        auto* screen = compo->renderables.getElement (0);
        vimor::SceneDocumentImportOptions options;
        // The raw pointer is kept after the append so that this one mapping can be changed between
        // the three imports: first without a local target, then with one, then with another
        // source.
        auto* mapping = new vimor::SceneImportMapping();
        // 0x77 is the @77 that the renderer in layerDocument draws into, so the source side
        // matches from the start.
        mapping->sourceTarget.setVariableAddress (qel::VariableAddress ("data", 0x77), false);
        options.mappings.append (mapping, false);

        import (glow, *compo, -1, &options);
        auto* layer = dynamic_cast<vimor::Layer*> (compo->renderables.getElement (3));
        ASSERT_NE (layer, nullptr);
        auto* renderer = dynamic_cast<vimor::SingleLayerRenderer*> (layer->renderer.get());
        ASSERT_NE (renderer, nullptr);
        EXPECT_EQ (renderer->target.getVariableAddress().uid, 0x77u) << "no local target: unchanged";
        EXPECT_TRUE (reportsContaining ("Replacing target").isEmpty());

        // Both sides of the mapping are now set. The next copy must draw into the first layer of
        // the composition.
        mapping->localTarget.set (dynamic_cast<vimor::Element*> (screen), false);
        import (glow, *compo, -1, &options);
        layer = dynamic_cast<vimor::Layer*> (compo->renderables.getElement (4));
        renderer = dynamic_cast<vimor::SingleLayerRenderer*> (layer->renderer.get());
        EXPECT_EQ (renderer->target.get(), screen);
        const auto replaced = reportsContaining ("Replacing target ");
        // The first import reported no replacement, so the single line comes from the second one.
        ASSERT_EQ (replaced.size(), 1);
        EXPECT_TRUE (replaced[0].startsWith ("Replacing target ")) << replaced[0];
        EXPECT_TRUE (replaced[0].contains ("@77")) << replaced[0];
        EXPECT_TRUE (replaced[0].endsWith (" by " + screen->getFriendlyName())) << replaced[0];

        // The local target is still set, but 0x78 does not match the 0x77 in the document, so the
        // renderer must keep its target. The earlier copies stay in the list, which puts this one
        // at index 5.
        mapping->sourceTarget.setVariableAddress (qel::VariableAddress ("data", 0x78), false);
        import (glow, *compo, -1, &options);
        renderer = dynamic_cast<vimor::SingleLayerRenderer*> (dynamic_cast<vimor::Layer*> (compo->renderables.getElement (5))->renderer.get());
        EXPECT_EQ (renderer->target.getVariableAddress().uid, 0x77u) << "no mapping for this target";
    });
}

TEST_F (DocumentImport, AnImportAskedOffTheDataThreadTravelsAsAMessage)
{
    start();
    // Both pointers are fetched on the data thread and carried out of the lambda, because the
    // import calls below are made from the test's own thread.
    vimor::DataRootDirectory* root = nullptr;
    qel::ObjectOwnedVector* vector = nullptr;
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        vector = &compo->renderables;
        root = data.getDataRoot();
    });
    // A failed ASSERT inside the lambda leaves only the lambda. This check stops the test itself
    // before the pointers are used.
    ASSERT_NE (vector, nullptr);

    // The first null stands where importDocument takes its options. The message is posted directly
    // to reach the handler in that state.
    vimor::ImportDocumentMessage withoutOptions (root, glow, nullptr, vector, -1);
    data.postMessage (withoutOptions, nullptr);
    onData ([&] { EXPECT_EQ (vector->size(), 3) << "a message without options does nothing"; });

    {
        // The options live only in this block and are gone when the result is checked, so the
        // caller has to keep them no longer than the call.
        vimor::DocumentImportOptions options;
        root->importDocument (glow, &options, vector, 0);
    }
    onData ([&] {
        ASSERT_EQ (vector->size(), 4) << getReports().joinIntoString ("\n");
        EXPECT_NE (generatorOf (vector->getElement (0)), nullptr);
    });
}

TEST_F (DocumentImport, APathThatNamesNoDocumentImportsNothingWithAnErrorNamingIt)
{
    // Three ways to fail: a file that exists but is no document, a layer path with nothing there,
    // and a layer whose text breaks off after "label =". The first two are reported as not found.
    // For the third only the unchanged size of the list is checked.
    const auto text = folders.file ("Show/notes.txt", "hello");
    const auto missing = folders.root.getChildFile ("Show/Missing.layer");
    const auto broken = folders.file ("Show/Broken.layer", "=> 'Layer {label = ");
    start();
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        import (text, *compo, -1);
        import (missing, *compo, -1);
        EXPECT_EQ (compo->renderables.size(), 3);
        EXPECT_EQ (reportsContaining ("Error: Could not find document " + text.getFullPathName()).size(), 1);
        EXPECT_EQ (reportsContaining ("Error: Could not find document " + missing.getFullPathName()).size(), 1);
        import (broken, *compo, -1);
        EXPECT_EQ (compo->renderables.size(), 3) << "an unreadable document inserts nothing";
    });
}

TEST_F (DocumentImport, ACopiedAddressedElementGetsNewIdentifiersAndItsPathsFoundFromItsDocument)
{
    // The path is written relative to Show/Effects, the folder of this document. The copy is made
    // without a place in a composition, so the source document has to supply the starting folder.
    folders.file ("Show/Effects/Source.compo", "=> 'Compo @c0 {renderables = {=> 'Layer @c1 {generator = => 'ImportTestGenerator @c2 {file = \"img/tex.png\"}}}}\n");
    start();
    onData ([&] {
        auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/Effects/Source.compo"));
        ASSERT_NE (document, nullptr);
        ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
        auto* layer = dynamic_cast<vimor::Layer*> (dynamic_cast<vimor::Compo*> (document->content.get())->renderables.getElement (0));
        ASSERT_NE (layer, nullptr);
        auto* addressClass = qel::findTemplateClass ("ElementAddress", qel::findClassByName ("LayerGenerator"));
        ASSERT_NE (addressClass, nullptr);
        // The reference holds the new address object for the length of the test, while the typed
        // pointer below is only a view of it.
        qel::ObjectReference held (addressClass->createObject (nullptr));
        auto* address = dynamic_cast<vimor::ElementAddress*> (held.get());
        ASSERT_NE (address, nullptr);
        // Takes the address of the owning pointer and not of the generator, so getTarget reads
        // through the layer's variable.
        address->setIndirectTarget (&layer->generator);
        ASSERT_EQ (address->getTarget(), layer->generator.get());

        vimor::DocumentImportOptions options;
        // The copy is not inserted into any list, so this reference is what holds it.
        qel::ObjectReference copy (data.getDataRoot()->copyAddressedElement (*address, nullptr, &options));
        auto* generator = dynamic_cast<ImportTestGenerator*> (copy.get());
        ASSERT_NE (generator, nullptr);
        EXPECT_NE (generator, layer->generator.get());
        EXPECT_NE (generator->getUid(), layer->generator.get()->getUid());
        // "img/tex.png" seen from Show/Effects becomes the full data path, the same result as when
        // a whole document is imported.
        EXPECT_EQ (generator->file.path.getValue(), "Show/Effects/img/tex.png");
        EXPECT_EQ (reportsContaining ("Replacing path ").size(), 1);

        address->setIndirectTarget (nullptr);
        EXPECT_EQ (data.getDataRoot()->copyAddressedElement (*address, nullptr, &options), nullptr) << "no target, no copy";
    });
}

TEST_F (DocumentImport, ADocumentStoredAsADirectoryImportsItsContentAndFindsFilesAroundIt)
{
    // Here the document is a folder named like a layer file, with its text in .content. The folder
    // itself is passed to the import.
    const auto directory = folders.folder ("Show/Effects/Halo.layer");
    folders.file ("Show/Effects/Halo.layer/.content", layerDocument ("img/tex.png"));
    start();
    onData ([&] {
        auto* compo = openMain();
        ASSERT_NE (compo, nullptr);
        import (directory, *compo, -1);
        ASSERT_EQ (compo->renderables.size(), 4) << getReports().joinIntoString ("\n");
        auto* layer = dynamic_cast<vimor::Layer*> (compo->renderables.getElement (3));
        ASSERT_NE (layer, nullptr);
        // The label comes from the folder name without its extension and replaces the stored
        // "Inner".
        EXPECT_EQ (layer->label.getValue(), "Halo");
        auto* file = generatorOf (layer)->file.resolveFile (true).get();
        ASSERT_NE (file, nullptr) << generatorOf (layer)->file.path.getValue();
        // The texture lies in Show/Effects/img, beside Halo.layer and not in it. A search that
        // looked only inside the document's folder would try Halo.layer/img/tex.png and find
        // nothing.
        EXPECT_EQ (file->getNativeFile(), folders.root.getChildFile ("Show/Effects/img/tex.png")) << "found from the folders around the document";
    });
}

} // namespace documentImportTest
