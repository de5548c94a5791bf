// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The renderable pre-pass (world matrices and light lists) and the lights that renderable lists
// push, over the real composition and scene.
#include "2d/CompoTestSupport.h"

#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Layer/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace renderableLightsTest
{
using compoTestSupport::make;

/** A light shader that only stands for its light. */
class TestLightShader : public vimor::LightShader
{
    QEL_OBJECT (TestLightShader, vimor::LightShader)

public:
    TestLightShader() = default;
};

/** A light with a shader or none, which may hold member lights as a group light does. */
class TestLight : public vimor::Light
{
    QEL_OBJECT (TestLight, vimor::Light)

public:
    // The member lights are declared as a variable of their own, apart from the renderables of a
    // composition, so a member hangs below its group light and not beside it.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestLight::lights, "OwnedVector(Light)", "lights"); }
    TestLight()
    {
        // Both members are held by value, so the constructor itself links them to the light.
        lights.setParent (this);
        shader.setParent (this);
    }
    // The result is the address of the member, so a test can recognise a light in any list by
    // comparing with &light->shader. With withShader off the light answers null, and the pre-pass
    // is expected to leave it out of the light list.
    vimor::LightShader* getLightShader() override { return withShader ? &shader : nullptr; }

    qel::OwnedVector<vimor::Light> lights;
    TestLightShader shader;
    bool withShader = true;
};

/** A renderable that records the lights on the renderer when it is drawn, and may not cast
    reflections. */
class LitRenderable : public vimor::Renderable
{
    QEL_OBJECT (LitRenderable, vimor::Renderable)

public:
    LitRenderable() = default;
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter&) override
    {
        // draws adds up over the calls, while seen is overwritten by each draw with what the
        // renderer holds at that moment. After several draws it therefore tells about the last one
        // alone.
        ++draws;
        renderer.getLights (false, seen);
    }
    bool castsReflections() override { return reflected; }
    std::vector<vimor::LightShader*> seen;
    int draws = 0;
    bool reflected = true;
};

/** Stands for the tools' shared element while none is registered. */
class TestSharedElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestSharedElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestSharedElement::content, "OwnedPointer(Element)", "content"); }
    TestSharedElement() { content.setParent (this); }
    qel::OwnedPointer<vimor::Element> content;
};

/** Keeps the lights pushed and counts the model matrices. */
class LightRecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void pushLights (const std::vector<vimor::LightShader*>& lights) override
    {
        // New lights go behind those still on the stack, in the order given, so the tests can
        // check the order of the lights as well as their presence.
        stack.insert (stack.end(), lights.begin(), lights.end());
        // pushes counts calls but popped counts lights: two lights pushed in one call and popped
        // again give pushes 1 and popped 2. Compare each with zero, not with the other.
        ++pushes;
    }
    void popLights (int count) override
    {
        popped += count;
        // Lights leave from the end, last pushed first. The count must not exceed the size of the
        // stack, because the subtraction is unsigned and would wrap round to a huge size.
        stack.resize (stack.size() - (size_t) count);
    }
    // The flag plays no part here, and out is replaced rather than extended, so a caller may reuse
    // its vector.
    void getLights (bool, std::vector<vimor::LightShader*>& out) override { out = stack; }
    void pushModelMatrix (const glm::mat4& m) override { models.push_back (m); }
    // A pop needs an earlier push, as pop_back on an empty vector is undefined. An empty models
    // after a render therefore means that pushes and pops were balanced.
    void popModelMatrix() override { models.pop_back(); }

    std::vector<vimor::LightShader*> stack;
    std::vector<glm::mat4> models;
    int pushes = 0, popped = 0;
};

// Makes the test classes known by name for as long as the library is registered, which is what
// lets make create them from a string. The destructor takes them out again, last declared first.
class RenderableLightsTestLibrary : public qel::Library
{
public:
    RenderableLightsTestLibrary()
    {
        qel::declareClass<TestLightShader> (*this, "RenderableLightsTestShader", "LightShader");
        qel::declareClass<TestLight> (*this, "RenderableLightsTestLight", "Light");
        qel::declareClass<LitRenderable> (*this, "RenderableLightsLitRenderable", "Renderable");
        // The name may be taken already, in which case the registered class stays in use. The test
        // that needs it creates it by name and handles it as a plain Element, so it works with
        // either class.
        if (qel::findClassByName ("SharedElement") == nullptr)
            qel::declareClass<TestSharedElement> (*this, "SharedElement", "AnnotatedElement");
    }
    ~RenderableLightsTestLibrary() override
    {
        // This is a copy, because removeClass changes the library's own list while the loop runs.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "RenderableLightsTests"; }
};

// Runs the tests over the real composition libraries plus the test library, which sits below
// VimorSDK for the whole suite. A test holds the top object it creates and appends the rest to it,
// so most lights and renderables are not held one by one.
class RenderableLightsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        compoTestSupport::ensureCompoLibraries();
        auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
        // The check keeps a repeated suite set-up from adding the library a second time.
        if (sdk->findChildLibrary ("RenderableLightsTests") == nullptr)
        {
            // The library is attached to its parent first and initialized after that. No pointer
            // is kept, since the tear-down removes it by name.
            auto* library = new RenderableLightsTestLibrary();
            sdk->addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test classes derive from classes of the SDK, so they have to go before the
        // composition libraries are unloaded. The lookup may find no SDK, and then there is
        // nothing to remove.
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("RenderableLightsTests");
        compoTestSupport::unloadCompoLibraries();
    }

    void TearDown() override
    {
        // Gives back the one reference that each call of hold took, in the order of the calls. A
        // test that links held objects by setParent must undo the link before this point.
        for (auto* o : held)
            o->releaseReference();
        held.clear();
    }

    // Returns its argument, so that creating and holding an object fit into one expression.
    template <class T>
    T* hold (T* object)
    {
        object->addReference();
        held.push_back (object);
        return object;
    }

    /** A light of scope, moved by offset. */
    static TestLight* newLight (const char* name, glm::vec3 offset = glm::vec3 (0.0f), int scope = vimor::LightVisibilityScope::compoAndSubCompos)
    {
        // The new light has no owner yet: the caller passes it on to a list, or would have to hold
        // it.
        auto* light = make<TestLight> ("RenderableLightsTestLight");
        light->label.setValue (name);
        // A pure translation keeps the offset in the fourth column of the matrix, from which
        // translationOf reads it back. The default offset of zero gives the identity, so such a
        // light takes the matrix of its container unchanged.
        auto* placement = new vimor::Matrix3dPlacement();
        placement->setMatrix (glm::translate (glm::mat4 (1.0f), offset));
        light->placement.set (placement, false);
        light->visibilityScope.setValue (scope);
        return light;
    }

    /** A composition holding a layer whose generator is a composition. */
    vimor::Compo* nestCompo (vimor::Compo& outer)
    {
        // The caller gets the inner composition and not the layer around it, since the tests fill,
        // render and question the inner one. The layer is appended at the end of the outer list,
        // so its position depends on when this is called.
        auto* inner = make<vimor::Compo> ("Compo");
        auto* layer = vimor::Layer::createLayer (inner, nullptr);
        outer.renderables.append (layer, true);
        return inner;
    }

    std::vector<qel::Object*> held;
};

// glm stores matrices by column, so index 3 is the translation. The value is the one the last
// pre-pass left behind; a renderable that no pass has reached still has its initial matrix.
glm::vec3 translationOf (vimor::Renderable& r)
{
    return glm::vec3 (r.worldMatrix.getMatrix()[3]);
}

//==============================================================================
TEST_F (RenderableLightsTest, ThePrePassPlacesRenderablesAndListsTopLevelLightsOfEachContainer)
{
    auto* compo = hold (make<vimor::Compo> ("Compo"));
    auto* key = newLight ("Key", { 1.0f, 0.0f, 0.0f });
    auto* group = newLight ("Group", { 0.0f, 2.0f, 0.0f });
    auto* member = newLight ("Member", { 0.0f, 0.0f, 3.0f });
    // The member goes into the group's own list and not into the composition, so the pass can
    // reach it through the group alone.
    group->lights.append (member, true);
    auto* dark = newLight ("Dark");
    dark->withShader = false;
    auto* off = newLight ("Off");
    off->setActivation (qel::ActivationState::inactive);
    for (auto* light : { key, group, dark, off })
        compo->renderables.append (light, true);
    auto* layer = compoTestSupport::makeColorLayer ({ 1, 1, 1, 1 });
    compo->renderables.append (layer, true);
    auto* inner = nestCompo (*compo);
    auto* innerLight = newLight ("Inner", { 0.0f, 0.0f, 1.0f });
    inner->renderables.append (innerLight, true);

    // The start matrix is not the identity, so that each expected value shows the whole chain. For
    // the member that is 10 in x from the start, 2 in y from its group and 3 in z of its own,
    // giving (10, 2, 3).
    const auto start = glm::translate (glm::mat4 (1.0f), glm::vec3 (10.0f, 0.0f, 0.0f));
    vimor::runRenderablePrePass (*compo, start);

    EXPECT_EQ (translationOf (*key), glm::vec3 (11.0f, 0.0f, 0.0f));
    EXPECT_EQ (translationOf (*group), glm::vec3 (10.0f, 2.0f, 0.0f));
    EXPECT_EQ (translationOf (*member), glm::vec3 (10.0f, 2.0f, 3.0f)) << "a member is placed inside its group";
    EXPECT_EQ (translationOf (*layer), glm::vec3 (10.0f, 0.0f, 0.0f)) << "a layer takes the enclosing matrix";
    EXPECT_EQ (translationOf (*innerLight), glm::vec3 (10.0f, 0.0f, 1.0f));
    // This light has no offset, so a visit would have given it the start matrix and a translation
    // of (10, 0, 0). Zero proves that it was passed over.
    EXPECT_EQ (translationOf (*off), glm::vec3 (0.0f)) << "inactive: not visited";

    // Six renderables sit in the composition, four of them lights. The inactive and the shaderless
    // one drop out, which leaves the key and the group in the order they were appended; the nested
    // light belongs to the inner list.
    ASSERT_EQ (compo->lightList.size(), 2) << "the group light once, its member and the shaderless light not";
    EXPECT_EQ (compo->lightList.getLight (0), key);
    EXPECT_EQ (compo->lightList.getShader (0), &key->shader);
    EXPECT_EQ (compo->lightList.getLight (1), group);
    ASSERT_EQ (inner->lightList.size(), 1);
    EXPECT_EQ (inner->lightList.getLight (0), innerLight);

    // The next pass starts the lists again.
    group->setActivation (qel::ActivationState::inactive);
    // With an identity start the key moves from x = 11 back to 1, and the list shrinks from two
    // entries to one, so neither matrices nor lists build up from pass to pass.
    vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
    EXPECT_EQ (compo->lightList.size(), 1);
    EXPECT_EQ (translationOf (*key), glm::vec3 (1.0f, 0.0f, 0.0f));

    // A light deleted since the pass is skipped.
    compo->renderables.remove (key, true);
    // No pass runs between the removal and these lookups, so index 0 still refers to the key's old
    // entry. The list has to notice that the light is gone and answer null.
    EXPECT_EQ (compo->lightList.getLight (0), nullptr);
    EXPECT_EQ (compo->lightList.getShader (0), nullptr);
}

TEST_F (RenderableLightsTest, NestedCompositionsSeeOnlyTheOuterLightsMeantForThem)
{
    auto* outer = hold (make<vimor::Compo> ("Compo"));
    auto* everywhere = newLight ("Everywhere");
    // This scope limits the light to the composition that holds it, unlike the default of
    // newLight, which also reaches nested compositions.
    auto* here = newLight ("Here", glm::vec3 (0.0f), vimor::LightVisibilityScope::compo);
    outer->renderables.append (everywhere, true);
    outer->renderables.append (here, true);
    auto* outerLit = make<LitRenderable> ("RenderableLightsLitRenderable");
    outer->renderables.append (outerLit, true);
    auto* inner = nestCompo (*outer);
    auto* own = newLight ("Own", glm::vec3 (0.0f), vimor::LightVisibilityScope::compo);
    inner->renderables.append (own, true);
    auto* innerLit = make<LitRenderable> ("RenderableLightsLitRenderable");
    inner->renderables.append (innerLit, true);
    // One pass from the outermost composition fills the light lists of both levels, so it has to
    // come after all appends and before the first render.
    vimor::runRenderablePrePass (*outer, glm::mat4 (1.0f));

    LightRecordingRenderer renderer;
    // The first argument chooses a depth-only pass; it is false here and true in the last part of
    // this test.
    const vimor::Pure3dLayerInterpreter pass (false, true);
    outer->scene.render (renderer, pass);
    EXPECT_EQ (outerLit->seen, (std::vector<vimor::LightShader*> { &everywhere->shader, &here->shader }));
    inner->scene.render (renderer, pass);
    // The inner composition's own light comes first and the outer ones follow. Its scope does not
    // hide the own light, since it is used in its own composition, whereas the outer light of the
    // same scope is missing.
    EXPECT_EQ (innerLit->seen, (std::vector<vimor::LightShader*> { &own->shader, &everywhere->shader }));
    EXPECT_TRUE (renderer.stack.empty()) << "every pushed light is popped";

    std::vector<vimor::LightShader*> collected;
    // The count covers the whole walk upwards: one light of the inner composition and one from the
    // outer.
    EXPECT_EQ (vimor::collectVisibleLightShaders (*inner, collected), 2);

    // A depth-only pass pushes and pops nothing.
    LightRecordingRenderer depth;
    inner->scene.render (depth, vimor::Pure3dLayerInterpreter (true, true));
    EXPECT_EQ (depth.pushes, 0);
    EXPECT_EQ (depth.popped, 0);
    // The earlier draw left two lights in seen, so an empty list shows that the renderable was
    // drawn again, this time without lights.
    EXPECT_TRUE (innerLit->seen.empty());
}

TEST_F (RenderableLightsTest, TheLightWalkStopsAtASharedElement)
{
    auto* outer = hold (make<vimor::Compo> ("Compo"));
    outer->renderables.append (newLight ("Outer"), true);
    vimor::runRenderablePrePass (*outer, glm::mat4 (1.0f));
    ASSERT_EQ (outer->lightList.size(), 1);

    // This composition has no lights of its own, so whatever the walk collects comes from above.
    auto* inner = hold (make<vimor::Compo> ("Compo"));
    std::vector<vimor::LightShader*> collected;
    // The parent is set directly, without a layer in between, because the walk follows parents.
    inner->setParent (outer);
    EXPECT_EQ (vimor::collectVisibleLightShaders (*inner, collected), 1) << "directly below";
    auto* shared = hold (make<vimor::Element> ("SharedElement"));
    shared->setParent (outer);
    inner->setParent (shared);
    EXPECT_EQ (vimor::collectVisibleLightShaders (*inner, collected), 0) << "below a shared element";
    // Starts as false, so that true can only come from the call.
    bool stopped = false;
    vimor::computeVisibleLightsVersion (*inner, stopped);
    EXPECT_TRUE (stopped);
    // The links were made by hand, so they are undone by hand before TearDown releases the
    // objects; the outer composition would be released first, while the others still pointed to
    // it.
    inner->setParent (nullptr);
    shared->setParent (nullptr);
}

TEST_F (RenderableLightsTest, AScenePushesOnlyItsOwnLightsAndSkipsInactiveRenderables)
{
    auto* compo = hold (make<vimor::Compo> ("Compo"));
    compo->renderables.append (newLight ("Compo light"), true);
    auto* scene = make<vimor::Scene> ("Scene");
    compo->renderables.append (scene, true);
    auto* sun = newLight ("Sun");
    scene->renderables.append (sun, true);
    LitRenderable* lit[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (auto*& r : lit)
    {
        r = make<LitRenderable> ("RenderableLightsLitRenderable");
        scene->renderables.append (r, true);
    }
    // The middle one is switched off, so the draws before and after it show that the list skips it
    // and goes on.
    lit[1]->setActivation (qel::ActivationState::inactive);
    vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
    ASSERT_EQ (scene->lightList.size(), 1);
    EXPECT_EQ (compo->lightList.size(), 1) << "the scene's lights are its own";

    LightRecordingRenderer renderer;
    // This renders the scene's list directly and not the scene as a renderable. The composition's
    // light has a scope that reaches nested compositions, yet it must not be among those pushed
    // here.
    scene->scene.render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
    EXPECT_EQ (lit[0]->draws, 1);
    EXPECT_EQ (lit[1]->draws, 0);
    EXPECT_EQ (lit[2]->draws, 1);
    EXPECT_EQ (lit[0]->seen, (std::vector<vimor::LightShader*> { &sun->shader }));
    EXPECT_TRUE (renderer.stack.empty());
}

TEST_F (RenderableLightsTest, AReflectionDrawUsesTheOwnLightsAndTheRenderablesThatCastReflections)
{
    auto* outer = hold (make<vimor::Compo> ("Compo"));
    outer->renderables.append (newLight ("Outer"), true);
    auto* inner = nestCompo (*outer);
    auto* own = newLight ("Own");
    inner->renderables.append (own, true);
    auto* mirror = make<LitRenderable> ("RenderableLightsLitRenderable");
    auto* hidden = make<LitRenderable> ("RenderableLightsLitRenderable");
    // Only the reflection draw is expected to ask for this; both renderables are active and
    // otherwise alike.
    hidden->reflected = false;
    inner->renderables.append (mirror, true);
    inner->renderables.append (hidden, true);
    vimor::runRenderablePrePass (*outer, glm::mat4 (1.0f));

    LightRecordingRenderer renderer;
    // The interpreter is the depth-only one with which a normal render pushes no lights. The outer
    // light would be visible in a normal draw, so its absence below is due to the reflection draw.
    inner->scene.renderReflections (renderer, vimor::Pure3dLayerInterpreter (true, true));
    EXPECT_EQ (mirror->seen, (std::vector<vimor::LightShader*> { &own->shader })) << "own lights, even in a depth-only pass";
    EXPECT_EQ (hidden->draws, 0);
    EXPECT_TRUE (renderer.stack.empty());
}

TEST_F (RenderableLightsTest, AGroupListDrawsInsideTheGroupsPlacement)
{
    auto* group = hold (make<vimor::Group3d> ("Group3d"));
    auto* placement = new vimor::Matrix3dPlacement();
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 5.0f, 0.0f)));
    group->placement.set (placement, false);
    auto* lit = make<LitRenderable> ("RenderableLightsLitRenderable");
    group->renderables.append (lit, true);
    vimor::RenderableVectorScene list;
    // The parent is the list's only link to the group: through it the list finds both the
    // renderables to draw and the placement to push around them.
    list.setParent (group);

    // By the time render returns, the matrix has been popped again, so the y translation is noted
    // at the moment of the push.
    struct ModelRecorder : LightRecordingRenderer
    {
        void pushModelMatrix (const glm::mat4& m) override
        {
            // The base still stores the matrix, as popModelMatrix takes one off for every push.
            LightRecordingRenderer::pushModelMatrix (m);
            seenY = m[3][1];
        }
        float seenY = 0.0f;
    } renderer;
    list.render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
    // The list is a local object and the group is held until TearDown, so the link is cut here
    // before the list goes away.
    list.setParent (nullptr);
    EXPECT_EQ (lit->draws, 1);
    EXPECT_FLOAT_EQ (renderer.seenY, 5.0f);
    EXPECT_TRUE (renderer.models.empty());

    vimor::runRenderablePrePass (*group, glm::mat4 (1.0f));
    EXPECT_EQ (translationOf (*group), glm::vec3 (0.0f, 5.0f, 0.0f));
    // The renderable has no placement of its own, so it ends up with the group's matrix, 5 in y.
    EXPECT_EQ (translationOf (*lit), glm::vec3 (0.0f, 5.0f, 0.0f)) << "children lie inside the group";
}

TEST_F (RenderableLightsTest, AnActiveLightsChangeReachesTheVersionOfTheCompositionsItLights)
{
    auto* outer = hold (make<vimor::Compo> ("Compo"));
    auto* everywhere = newLight ("Everywhere");
    auto* here = newLight ("Here", glm::vec3 (0.0f), vimor::LightVisibilityScope::compo);
    outer->renderables.append (everywhere, true);
    outer->renderables.append (here, true);
    auto* inner = nestCompo (*outer);
    vimor::runRenderablePrePass (*outer, glm::mat4 (1.0f));

    // Starts as true, so that false can only come from the call.
    bool stopped = true;
    const auto before = vimor::computeVisibleLightsVersion (*inner, stopped);
    EXPECT_FALSE (stopped);
    here->label.setValue ("Changed");
    EXPECT_EQ (vimor::computeVisibleLightsVersion (*inner, stopped), before) << "a compo-only light of the outer composition";
    // Taken after the first label change, so that only the change of the other light can explain a
    // different value below.
    const auto outerBefore = vimor::computeVisibleLightsVersion (*outer, stopped);
    everywhere->label.setValue ("Changed");
    EXPECT_NE (vimor::computeVisibleLightsVersion (*inner, stopped), before);
    EXPECT_NE (vimor::computeVisibleLightsVersion (*outer, stopped), outerBefore);

    // No pre-pass follows, so the lists still contain both lights. The zero shows that activation
    // is looked at when the version is computed and not just when the lists are filled.
    everywhere->setActivation (qel::ActivationState::inactive);
    here->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (vimor::computeVisibleLightsVersion (*outer, stopped), 0) << "inactive lights count for nothing";
}

TEST_F (RenderableLightsTest, ARootCompositionRunsThePrePassAtItsUpdate)
{
    compoTestSupport::FrameEngine frames;
    qel::ObjectSpace space ("data");
    auto* root = make<vimor::Compo> ("Compo");
    // Being the root object of a space is what sets this composition apart from the loose one
    // below, whose update leaves its light list empty.
    space.setRootObject (*root, true);
    auto* light = newLight ("Key");
    root->renderables.append (light, true);
    auto* inner = nestCompo (*root);
    EXPECT_TRUE (root->isRenderingRoot());
    EXPECT_FALSE (inner->isRenderingRoot());
    // Nothing here calls runRenderablePrePass, so the entry in the list can only come from the
    // update.
    root->postUpdate (frames.frame());
    ASSERT_EQ (root->lightList.size(), 1);

    auto* loose = hold (make<vimor::Compo> ("Compo"));
    loose->renderables.append (newLight ("Loose"), true);
    loose->postUpdate (frames.frame());
    EXPECT_EQ (loose->lightList.size(), 0) << "not a root: its root's pass fills it";
    space.clear();
}

} // namespace renderableLightsTest
