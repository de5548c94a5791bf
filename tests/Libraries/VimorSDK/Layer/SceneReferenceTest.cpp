// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// References to documents among a scene's renderables, with a small reference kind standing for
// the reference scene of the generators' component.
#include "2d/CompoTestSupport.h"

#include "../File/FileTestSupport.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Layer/SceneDocument.h"

namespace sceneReferenceTest
{
using compoTestSupport::make;

/** A renderable referring to a scene. */
class TestReferenceScene : public vimor::ReferenceElement<vimor::Scene, vimor::Renderable>
{
    QEL_OBJECT (TestReferenceScene, vimor::Renderable)

public:
    // The referencer member is inherited from ReferenceElement, but it becomes a variable of the
    // class only through this declaration, typed by the class name "Referencer(Scene)".
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestReferenceScene::referencer, "Referencer(Scene)", "referencer"); }
    TestReferenceScene() = default;
};

class SceneReferenceTestLibrary : public qel::Library
{
public:
    SceneReferenceTestLibrary()
    {
        // A class already registered under this name is kept. The library then owns no class, and
        // its destructor has nothing to remove.
        if (qel::findClassByName ("ReferenceScene") == nullptr)
            qel::declareClass<TestReferenceScene> (*this, "ReferenceScene", "Renderable");
    }
    ~SceneReferenceTestLibrary() override
    {
        // This is a copy of the list, because removeClass changes the library's own list while the
        // loop runs.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SceneReferenceTests"; }
};

// Loads the libraries once for the suite. The file and compo classes come first, since the test
// library names its base class "Renderable" by string. Teardown goes the other way, so the derived
// class leaves before the libraries it builds on.
class SceneReferences : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        compoTestSupport::ensureCompoLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SceneReferenceTests") == nullptr)
        {
            auto* library = new SceneReferenceTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("SceneReferenceTests");
        compoTestSupport::unloadCompoLibraries();
    }
};

TEST_F (SceneReferences, ANewReferenceFindsItsDocumentAmongTheRenderables)
{
    elementTestSupport::Holder<vimor::SceneDocument> document (make<vimor::SceneDocument> ("SceneDocument"));
    elementTestSupport::Holder<vimor::SceneDocument> other (make<vimor::SceneDocument> ("SceneDocument"));
    elementTestSupport::Holder<vimor::Scene> scene (make<vimor::Scene> ("Scene"));
    // The colour layer takes index 0, so the reference appended later is expected at index 1,
    // which also shows that the search skips renderables that are not references.
    scene->renderables.append (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }), true);
    EXPECT_EQ (scene->findRenderableIndexReferencing (*document.object), -1);
    EXPECT_EQ (scene->findReferencedDocument(), nullptr);

    auto* reference = vimor::Scene::createReferenceElement (document.object, scene.object);
    ASSERT_NE (reference, nullptr);
    EXPECT_EQ (reference->getClass(), qel::findClassByName ("ReferenceScene"));
    EXPECT_EQ (reference->getParent(), scene.object);
    // The new reference already has the scene as its parent. That link is cleared before append
    // places it in the renderables list.
    reference->setParent (nullptr);
    scene->renderables.append (dynamic_cast<vimor::Renderable*> (reference), true);
    EXPECT_EQ (scene->findRenderableIndexReferencing (*document.object), 1);
    EXPECT_EQ (scene->findRenderableIndexReferencing (*other.object), -1);
    EXPECT_EQ (scene->findReferencedDocument(), document.object);

    // Creation gives null for two kinds of object: one that is no document, here a scene, and a
    // document whose content is not a scene, here a "Document" of "Renderable".
    EXPECT_EQ (vimor::Scene::createReferenceElement (scene.object, nullptr), nullptr) << "not a document";
    elementTestSupport::Holder<vimor::Element> compoDocument (static_cast<vimor::Element*> (qel::findTemplateClass ("Document", qel::findClassByName ("Renderable"))->createObject (nullptr)));
    EXPECT_EQ (vimor::Scene::createReferenceElement (compoDocument.object, nullptr), nullptr) << "a document of other content";
}

} // namespace sceneReferenceTest
