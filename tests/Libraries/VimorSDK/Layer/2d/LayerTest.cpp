// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Layers, generators, renderers, modifiers, placements and interpreters without a GPU.
#include "../LayerTestSupport.h"

#include "../../Graphics/Geometry/GeometryTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

namespace layerTest
{
using layertest::make;

/** A counted object released at the end of the scope. */
template <class T>
struct Held
{
    // Takes one reference, which the destructor gives back. The pointer must not be null. Copying
    // is deleted because two copies would release the same reference twice. An object may also
    // belong to a container at the same time; Held then keeps it alive after it is removed there.
    explicit Held (T* o) : object (o) { object->addReference(); }
    ~Held() { object->releaseReference(); }
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

// The callers either put the new generator into Held or hand it to a layer, which then keeps it.
vimor::ShaderBasedLayerGenerator* makeUniformGenerator()
{
    return make<vimor::ShaderBasedLayerGenerator> ("ShaderBasedLayerGenerator(UniformTexture)");
}

// The cast is unchecked: the layer must have a renderer, and that must be a SingleLayerRenderer,
// as it is after createLayer. The result is valid as long as that renderer stays in its slot.
vimor::SingleLayerRenderer& singleOf (vimor::Layer& layer)
{
    return *static_cast<vimor::SingleLayerRenderer*> (layer.getRenderer());
}

//==============================================================================
using LayerInterpreters = layertest::LayerTest;

TEST_F (LayerInterpreters, AnswerAsTheirPassWants)
{
    struct Case
    {
        const char* name;
        // The table refers to the interpreters by reference, so they are local objects declared
        // before it and outlive the loop.
        const vimor::LayerInterpreter& interpreter;
        bool singleLayers, isTarget, expands, in3d, depthOnly;
    };
    layertest::TestSceneTarget target;
    Held<vimor::Element> element (make<vimor::Element> ("TestSceneTarget"));
    // A scene pass recognises a target by its owner. The pass made with this element accepts the
    // target, while the one made with null does not.
    target.owner = element.object;
    const vimor::CompoLayerInterpreter compo (nullptr, true), spherical (nullptr, false);
    const vimor::SceneLayerInterpreter scene (element.object, false, false), other (nullptr, true, true);
    const vimor::Pure3dLayerInterpreter pure (true, false), expanding (false, true);
    // The columns are single layers, target, expands compositions, layers in 3D and depth only.
    // The two flags of Pure3dLayerInterpreter show up as depth only and as expands.
    for (const auto& c : { Case { "compo", compo, true, true, true, true, false }, Case { "spherical", spherical, false, true, true, true, false },
                           Case { "scene", scene, true, true, true, false, false }, Case { "other scene", other, true, false, true, true, false },
                           Case { "pure depth", pure, false, false, false, true, true }, Case { "pure", expanding, false, false, true, true, false } })
    {
        EXPECT_EQ (c.interpreter.drawsSingleLayers(), c.singleLayers) << c.name;
        EXPECT_EQ (c.interpreter.isTarget (target), c.isTarget) << c.name;
        EXPECT_EQ (c.interpreter.expandsCompositions(), c.expands) << c.name;
        EXPECT_EQ (c.interpreter.drawsLayersIn3d(), c.in3d) << c.name;
        EXPECT_EQ (c.interpreter.isDepthOnly(), c.depthOnly) << c.name;
        EXPECT_EQ (c.interpreter.getVideoRasterizer(), nullptr) << c.name;
    }
}

TEST_F (LayerInterpreters, GeometriesAreDrawnOnlyInPassesWith3dContentAndNeverForAges)
{
    geometrytest::Mesh mesh;
    vimor::DummyGraphicsRenderer renderer;
    // The renderer is a dummy, so the returned value is the decision of the pass and does not
    // depend on a GPU. The scene pass declines triangles, while the composition pass accepts lines
    // but declines ages.
    EXPECT_FALSE (vimor::SceneLayerInterpreter (nullptr, false, false).renderTriangles (renderer, *mesh.geometry, nullptr, nullptr, vimor::SurfaceSide::both));
    EXPECT_FALSE (vimor::CompoLayerInterpreter (nullptr, true).renderAges (renderer, *mesh.geometry, nullptr));
    EXPECT_TRUE (vimor::CompoLayerInterpreter (nullptr, true).renderLines (renderer, *mesh.geometry, nullptr, nullptr));
}

TEST_F (LayerInterpreters, ASceneTargetPassDrawsOnlyThroughTheTargetsRenderInto)
{
    Held<vimor::Element> scene (make<vimor::Element> ("Scene"));
    auto* target = make<layertest::TestSceneTarget> ("TestSceneTarget");
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("renderables"))->append (layer, true);
    static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("tools"))->append (target, true);
    // The pass compares its own scene with this owner, so the target has to name the scene in
    // which it sits as a tool.
    target->owner = scene.object;
    layer->setSceneTarget (target);

    vimor::DummyGraphicsRenderer renderer;
    // The count shows who was asked to draw: a pass without a scene leaves it at 0, the pass of
    // the owning scene raises it to 1, and the pure 3D pass, which has no targets, leaves it at 1.
    layer->render (renderer, vimor::SceneLayerInterpreter (nullptr, false, false));
    EXPECT_EQ (target->renders, 0);
    layer->render (renderer, vimor::SceneLayerInterpreter (scene.object, false, false));
    EXPECT_EQ (target->renders, 1);
    layer->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
    EXPECT_EQ (target->renders, 1);
}

TEST_F (LayerInterpreters, AVectorSceneDrawsItsOwnersActiveRenderablesInOrder)
{
    Held<vimor::Element> scene (make<vimor::Element> ("Scene"));
    auto& renderables = *static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("renderables"));
    for (const char* name : { "first", "second", "third" })
    {
        auto* r = make<layertest::LoggingRenderable> ("LoggingRenderable");
        r->label.setValue (name);
        renderables.append (r, true);
    }
    // The middle one is switched off, so the expected log shows both the skipping and the order of
    // the rest.
    static_cast<vimor::Element*> (renderables.getElement (1))->setActivation (qel::ActivationState::inactive);
    vimor::RenderableVectorScene list;
    // The list holds no renderables of its own here; it draws those of its parent.
    list.setParent (scene.object);
    // The log is shared by the tests, so entries left by an earlier one have to be cleared first.
    layertest::LoggingRenderable::log().clear();
    vimor::DummyGraphicsRenderer renderer;
    list.render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
    EXPECT_EQ (layertest::LoggingRenderable::log(), juce::StringArray ({ "first", "third" }));
    EXPECT_EQ (list.getBackgroundColor(), glm::vec4 (0.0f));
    // The list is a local object that only borrows its parent, so it is detached before the scene
    // is released.
    list.setParent (nullptr);
}

//==============================================================================
using LayerRendering = layertest::LayerTest;

TEST_F (LayerRendering, ALayerWithoutGeneratorOrRendererReportsIt)
{
    Held<vimor::Layer> layer (make<vimor::Layer> ("Layer"));
    qel::SuccessStatus status;
    // The generator is checked before the renderer, so the missing renderer is reported only once
    // a generator is present.
    EXPECT_FALSE (layer->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No generator");
    layer->generator.set (makeUniformGenerator(), true);
    layer->renderer.set (nullptr, true);
    EXPECT_FALSE (layer->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No renderer");
}

TEST_F (LayerRendering, ANestedCompositionExpandedByThePassIsNeverAskedForItsTexture)
{
    Held<layertest::TestCompo> outer (make<layertest::TestCompo> ("Compo"));
    auto* inner = make<layertest::TestCompo> ("Compo");
    auto* layer = vimor::Layer::createLayer (inner, qel::classOf<layertest::OffsetPlacement>());
    outer->renderables.append (layer, true);
    Held<vimor::Element> scene (make<vimor::Element> ("Scene"));
    auto* other = make<layertest::TestSceneTarget> ("TestSceneTarget");
    static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("tools"))->append (other, true);
    layer->setSceneTarget (other); // aimed at a target the pass does not show

    vimor::DummyGraphicsRenderer renderer;
    // This pass does not draw single layers but expands compositions, so the inner one is walked
    // and never flattened into a texture. The composition pass below does draw single layers and
    // asks for the texture once. The count is cumulative.
    layer->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
    EXPECT_EQ (inner->textureRequests, 0);
    layer->render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
    EXPECT_EQ (inner->textureRequests, 1);
}

TEST_F (LayerRendering, TheTargetRuleDependsOnTheContainer)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), nullptr);
    compo->renderables.append (layer, true);
    Held<layertest::TestSceneTarget> target (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    singleOf (*layer).target.set (target.object, true);
    qel::SuccessStatus status;
    // Validation changes the object: inside a composition a target has no meaning, so the pointer
    // is emptied and the result still counts as valid.
    EXPECT_TRUE (singleOf (*layer).target.validate (singleOf (*layer), status));
    EXPECT_EQ (singleOf (*layer).target.get(), nullptr); // a leftover target is cleared in a composition

    Held<vimor::Element> scene (make<vimor::Element> ("Scene"));
    auto* inScene = vimor::Layer::createLayer (makeUniformGenerator(), nullptr);
    static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("renderables"))->append (inScene, true);
    // In a scene the same missing target is an error, because the layer would have nowhere to be
    // drawn.
    EXPECT_FALSE (singleOf (*inScene).checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Target is not specified");
}

TEST_F (LayerRendering, EffectsDrawBehindThenInFrontInOrder)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    // The inactive effect stands in the middle, so it is checked that skipping it does not disturb
    // its neighbours.
    for (const char* name : { "border", "off", "shadow" })
    {
        auto* effect = make<layertest::LoggingEffect> ("LoggingEffect");
        effect->label.setValue (name);
        singleOf (*layer).effects.append (effect, true);
        if (juce::String (name) == "off")
            effect->setActivation (qel::ActivationState::inactive);
    }
    layertest::LoggingRenderable::log().clear();
    vimor::DummyGraphicsRenderer renderer;
    layer->render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
    // The effects are walked twice, once behind and once in front, and both times in list order.
    // The order is not reversed for the second walk.
    EXPECT_EQ (layertest::LoggingRenderable::log(), juce::StringArray ({ "border behind", "shadow behind", "border front", "shadow front" }));
}

TEST_F (LayerRendering, GroupsForwardToActiveChildrenOnly)
{
    Held<vimor::GroupLayerRenderer> group (make<vimor::GroupLayerRenderer> ("GroupLayerRenderer"));
    // A group without children has empty bounds even though the box passed in is the full unit
    // box.
    EXPECT_TRUE (group->getBounds (vimor::BoundingBox2d (true)).isEmpty());
    auto* a = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
    auto* b = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
    group->renderers.append (a, true);
    group->renderers.append (b, true);
    b->setActivation (qel::ActivationState::inactive);
    Held<layertest::TestSceneTarget> target (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    group->setSceneTarget (target.object);
    EXPECT_EQ (b->target.get(), target.object); // inactive children still receive the target
    vimor::SceneTargetSet active, all;
    group->collectSceneTargets (active, true);
    group->collectSceneTargets (all, false);
    // Both children aim at the same target and the set holds it once, so the size is 1 and not 2.
    EXPECT_EQ (all.size(), 1u);

    Held<vimor::GroupLayerRenderer> converted (make<vimor::GroupLayerRenderer> ("GroupLayerRenderer"));
    // Converting a single renderer to a group puts it inside: the group ends up with one child
    // that is again a SingleLayerRenderer.
    converted->convertFrom (*a);
    ASSERT_EQ (converted->renderers.size(), 1);
    EXPECT_NE (qel::dynamicCast<vimor::SingleLayerRenderer> (converted->renderers.getElement (0)), nullptr);
}

TEST_F (LayerRendering, TheSingleRendererIsPickedOnItsPlacedLayer)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    auto& renderer = singleOf (*layer);
    auto* placement = static_cast<layertest::OffsetPlacement*> (renderer.getPlacement());
    // Scale 0.5 and offset 0.25 place the layer from 0.25 to 0.75 on both axes. The expected box
    // and the rays below follow from these numbers.
    placement->scale.setValue (0.5);
    placement->offsetX.setValue (0.25);
    placement->offsetY.setValue (0.25);

    EXPECT_TRUE (renderer.hasBoundingBox());
    EXPECT_FALSE (renderer.hasBoundingSphere());
    const auto box = renderer.getBoundingBox();
    EXPECT_NEAR (box.min.x, 0.25f, 1e-6f);
    EXPECT_NEAR (box.max.y, 0.75f, 1e-6f);

    struct Case
    {
        const char* name;
        glm::vec3 origin, target;
        bool hit;
    };
    // A ray is given by its origin and a point it passes through. In the cases that hit, this
    // point lies in the layer's plane z = 0, so it is also the expected hit. The parallel ray
    // stays at z = -2, and the one pointing away has the plane behind it.
    for (const auto& c : { Case { "through the middle", { 0.5f, 0.5f, -2.0f }, { 0.5f, 0.5f, 0.0f }, true },
                           Case { "slanted", { 0.3f, 0.3f, -1.0f }, { 0.4f, 0.4f, 0.0f }, true },
                           Case { "beside the layer", { 0.9f, 0.5f, -2.0f }, { 0.9f, 0.5f, 0.0f }, false },
                           Case { "parallel", { 0.5f, 0.5f, -2.0f }, { 0.6f, 0.5f, -2.0f }, false },
                           Case { "pointing away", { 0.5f, 0.5f, -2.0f }, { 0.5f, 0.5f, -3.0f }, false } })
    {
        // The start value lies outside the layer, so a hit that failed to write its position would
        // be noticed.
        glm::vec3 hit (-1.0f);
        EXPECT_EQ (renderer.hitTestRay ({ c.origin, c.target }, hit), c.hit) << c.name;
        if (c.hit)
        {
            EXPECT_NEAR (hit.x, c.target.x, 1e-5f) << c.name;
            EXPECT_NEAR (hit.y, c.target.y, 1e-5f) << c.name;
            EXPECT_NEAR (hit.z, 0.0f, 1e-5f) << c.name;
        }
    }

    // The quadrilateral is tested against the layer's anchor after the matrix is applied, not
    // against its area: elsewhere touches no anchor although it is a valid selection.
    const vimor::HitTestable::Quadrilateral around { glm::vec2 (0.4f, 0.4f), { 0.6f, 0.4f }, { 0.6f, 0.6f }, { 0.4f, 0.6f } };
    const vimor::HitTestable::Quadrilateral elsewhere { glm::vec2 (0.0f, 0.0f), { 0.2f, 0.0f }, { 0.2f, 0.2f }, { 0.0f, 0.2f } };
    EXPECT_TRUE (renderer.hitTestQuadrilateral (glm::mat4 (1.0f), around)) << "the anchor (0.5, 0.5) stays in the middle";
    EXPECT_FALSE (renderer.hitTestQuadrilateral (glm::mat4 (1.0f), elsewhere));
    // The matrix moves the anchor from (0.5, 0.5) to (0.1, 0.1), which lies inside the square from
    // 0 to 0.2.
    EXPECT_TRUE (renderer.hitTestQuadrilateral (glm::translate (glm::mat4 (1.0f), glm::vec3 (-0.4f, -0.4f, 0.0f)), elsewhere));

    Held<vimor::SingleLayerRenderer> unplaced (make<vimor::SingleLayerRenderer> ("SingleLayerRenderer"));
    // Without a placement there is no anchor to test, so the answer is false for a quadrilateral
    // that would otherwise hit.
    unplaced->placement.set (nullptr, false);
    EXPECT_FALSE (unplaced->hitTestQuadrilateral (glm::mat4 (1.0f), around));
    EXPECT_EQ (vimor::BoundingBox2d (unplaced->getBoundingBox()), vimor::BoundingBox2d (true)) << "no layer: the unit box";
}

TEST_F (LayerRendering, ARendererLastDrawnThroughAMultiViewCameraIsInvalid)
{
    // The dummy renderer is given a camera of choice, because the layer renderer remembers the
    // camera of the render call and checkValidity judges by it later.
    struct CameraRenderer : vimor::DummyGraphicsRenderer
    {
        vimor::Camera* getCamera() override { return camera; }
        vimor::Camera* camera = nullptr;
    };
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), nullptr);
    compo->renderables.append (layer, true);
    Held<vimor::Camera> spherical (make<vimor::Camera> ("MultiViewCamera"));
    spherical->label.setValue ("Dome");
    Held<vimor::Camera> plain (make<vimor::Camera> ("AffineCamera"));

    CameraRenderer renderer;
    qel::SuccessStatus status;
    // The order matters: the spherical camera comes first, so the following rounds show that the
    // error disappears as soon as the layer is drawn through another camera or none.
    for (auto* camera : { spherical.object, plain.object, static_cast<vimor::Camera*> (nullptr) })
    {
        renderer.camera = camera;
        layer->render (renderer, vimor::CompoLayerInterpreter (nullptr, true));
        EXPECT_EQ (singleOf (*layer).getLastCamera(), camera);
        // The status object is reused, so the message of the previous round is wiped before the
        // next check.
        status.setSuccess ("");
        const bool valid = singleOf (*layer).checkValidity (status);
        EXPECT_EQ (valid, camera != spherical.object);
        if (camera == spherical.object)
        {
            EXPECT_EQ (status.getMessage(), "This renderer can't be displayed with Dome");
        }
    }
}

TEST_F (LayerRendering, ADefaultPlacementOfAMissingClassLeavesThePointerEmpty)
{
    // The reports are captured from here on, before the first renderer is made, so that the
    // message about the missing class can be counted.
    renderertest::ScopedReports reports;
    Held<vimor::SingleLayerRenderer> a (make<vimor::SingleLayerRenderer> ("SingleLayerRenderer"));
    Held<vimor::SingleLayerRenderer> b (make<vimor::SingleLayerRenderer> ("SingleLayerRenderer"));
    EXPECT_EQ (a->placement.get(), nullptr);
    EXPECT_EQ (a->getPlacementMatrix(), glm::mat4 (1.0f));
    // Two renderers met the same missing class, yet at most one report is allowed, so the message
    // must not be repeated for each instance.
    EXPECT_LE (reports.lines.size(), 1) << reports.lines.joinIntoString ("\n").toStdString();

    // Creating by the missing name fails with an error.
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    // A positioned layer cannot do without its placement, so the call returns null instead of a
    // layer with an empty slot. Callers have to check for that.
    EXPECT_EQ (vimor::Layer::createPositionedLayer (generator.object, nullptr, 10, 20), nullptr);
    EXPECT_EQ (reports.count ("Cannot create the class Parametric2dPlacement"), 1);
}

//==============================================================================
using LayerModifiers = layertest::LayerTest;

TEST_F (LayerModifiers, ANullStepNullsTheChainAndInactiveOnesAreSkipped)
{
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    vimor::UniformTexture first, third;
    auto* a = make<layertest::FixedModifier> ("FixedModifier");
    auto* b = make<layertest::FixedModifier> ("FixedModifier");
    auto* c = make<layertest::FixedModifier> ("FixedModifier");
    // Only the first and third steps get an output. The second keeps its null, which is the case
    // under test.
    a->output = &first;
    c->output = &third;
    for (auto* m : { a, b, c })
        generator->modifiers.append (m, true);
    auto* raw = generator->getRawTexture();

    // b gives null: the chain is null and the generator falls back to its raw texture.
    EXPECT_EQ (vimor::LayerModifier::apply (generator->modifiers, generator.object, raw, nullptr), nullptr);
    // The two calls differ on purpose: apply reports the broken chain as null, and getTexture
    // turns that null into the raw texture so that the layer still shows something.
    EXPECT_EQ (generator->getTexture(), raw);

    // Without b, c receives a's output.
    b->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (vimor::LayerModifier::apply (generator->modifiers, generator.object, raw, nullptr), &third);
    EXPECT_EQ (c->seenInput, &first);
    EXPECT_EQ (generator->getTexture(), &third);
}

TEST_F (LayerModifiers, AStepPublishesItsInputAsTheParentInputAndRestoresIt)
{
    // The published input lives in a shared scope, so its value beforehand is the reference for
    // the restoring checked at the end.
    auto* before = vimor::RenderContextGlobalsScope::getCurrent().parentInputTexture;
    Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
    vimor::UniformTexture input, output;
    modifier->output = &output;
    EXPECT_EQ (vimor::LayerModifier::applyModifier (*modifier, { &input, nullptr, nullptr }), &output);
    // The modifier saw its own input as the parent input while it ran. Anything it evaluates
    // during that time can therefore refer to it.
    EXPECT_EQ (modifier->seenParentInput, &input);
    // The step also leaves its input and output in the modifier's own slots, where they can be
    // read after the call.
    EXPECT_EQ (modifier->inputTexture.get(), &input);
    EXPECT_EQ (modifier->outputTexture.get(), &output);
    EXPECT_EQ (vimor::RenderContextGlobalsScope::getCurrent().parentInputTexture, before);
}

TEST_F (LayerModifiers, EffectivenessAndInputResolution)
{
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    auto* m = make<layertest::FixedModifier> ("FixedModifier");
    generator->modifiers.append (m, true);
    // A modifier at intensity 0 changes nothing and does not count as effective, even though it is
    // not inactive.
    m->intensity.setValue (0.0);
    EXPECT_FALSE (vimor::LayerModifier::hasEffectiveModifier (generator->modifiers));

    layertest::TestCompo canvas;
    // One side without a size is enough for the fallback: the valid height of 720 is dropped and
    // both sides become 1024.
    canvas.resolution = { 0.0f, 720.0f };
    EXPECT_EQ (vimor::LayerModifier::getInputResolution ({ nullptr, nullptr, &canvas }), glm::ivec2 (1024, 1024));
    // Fractions are cut off, not rounded: 1919.7 becomes 1919, where rounding would give 1920.
    canvas.resolution = { 1919.7f, 1080.2f };
    EXPECT_EQ (vimor::LayerModifier::getInputResolution ({ nullptr, nullptr, &canvas }), glm::ivec2 (1919, 1080));
}

TEST_F (LayerModifiers, TheRenderingGammaComesFromTheParentGeneratorModifierRendererOrAGeneratorAbove)
{
    // Alone: the shared 2.2.
    Held<layertest::FixedModifier> alone (make<layertest::FixedModifier> ("FixedModifier"));
    EXPECT_DOUBLE_EQ (alone->getRenderingGamma().getValue(), 2.2);

    // In a generator alone (gamma 1.0).
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    auto* outer = make<layertest::FixedModifier> ("FixedModifier");
    generator->modifiers.append (outer, true);
    EXPECT_DOUBLE_EQ (outer->getRenderingGamma().getValue(), 1.0);

    // On a renderer, its active target's gamma.
    Held<vimor::Layer> layer (make<vimor::Layer> ("Layer"));
    auto* renderer = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
    layer->renderer.set (renderer, true);
    Held<layertest::TestSceneTarget> target (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    // The value 1.8 differs from the shared 2.2 and from the generator's 1.0, so the result can
    // only have come from this target.
    target->gamma.setValue (1.8);
    renderer->target.set (target.object, true);
    renderer->setActivation (qel::ActivationState::active);
    auto* onRenderer = make<layertest::FixedModifier> ("FixedModifier");
    renderer->modifiers.append (onRenderer, true);
    EXPECT_DOUBLE_EQ (onRenderer->getRenderingGamma().getValue(), 1.8);
}

TEST_F (LayerModifiers, ALegacyCompositeMaskLoadsAsIntensity)
{
    // The old mask appears in two shapes, as plain values and as an object with its class name and
    // an additional setting. In both the opacity ends up as the modifier's intensity.
    for (const char* text : { "{compositeMask = {opacity = 0.3}}", "{compositeMask = => 'CompositeMask {opacity = 0.3}, previewMask = True}" })
    {
        juce::String reports;
        // The importer's messages are collected in a string that is printed if the check fails.
        qel::ToStringExecutionContext context (&reports);
        Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
        qel::ObjectImporter importer (context, qel::State::parse (context, text, "test"));
        importer.importObject (*modifier);
        EXPECT_NEAR (modifier->intensity.getValue(), 0.3, 1e-9) << text << reports;
    }
}

//==============================================================================
using Masks = layertest::LayerTest;

TEST_F (Masks, CombinationsUseTheFullMaskOrTheSingleMaskWithoutDrawing)
{
    struct Case
    {
        const char* name;
        std::vector<int> modes; // one test mask per mode
        double opacity, intensity;
        bool normalised;
        double expected;
    };
    // Without masks the full mask carries the intensity, limited to 0 to 1. One add or replace
    // mask is used directly with both factors, 0.5 * 0.8 = 0.4. One multiply or remove mask has
    // nothing beneath it and is ignored, so the intensity alone counts and 1.2 becomes 1. Two
    // masks would need a frame buffer; lacking one, the full mask at 0.6 is used.
    for (const auto& c : { Case { "empty, high", {}, 1.0, 1.3, false, 1.0 }, Case { "empty, negative", {}, 1.0, -0.2, false, 0.0 },
                           Case { "one add", { vimor::MaskBlendingMode::add }, 0.5, 0.8, true, 0.4 },
                           Case { "one replace", { vimor::MaskBlendingMode::replace }, 0.5, 1.0, true, 0.5 },
                           Case { "one multiply", { vimor::MaskBlendingMode::multiply }, 0.5, 0.7, false, 0.7 },
                           Case { "one remove", { vimor::MaskBlendingMode::remove }, 0.5, 1.2, false, 1.0 },
                           Case { "two, no frame buffer", { vimor::MaskBlendingMode::add, vimor::MaskBlendingMode::remove }, 0.5, 0.6, false, 0.6 } })
    {
        Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
        std::vector<layertest::TestMask*> masks;
        for (int mode : c.modes)
        {
            auto* mask = make<layertest::TestMask> ("TestMask");
            mask->blendingMode.setValue (mode);
            mask->opacity.setValue (c.opacity);
            modifier->masks.append (mask, true);
            masks.push_back (mask);
        }
        // This renderer is not initialised with a graphics context, so it cannot make a frame
        // buffer in any of the cases.
        vimor::MaskRenderer renderer;
        // The result points to a member of the renderer and is valid only as long as the renderer
        // lives.
        auto* result = renderer.combineMasks ({}, modifier->masks, c.intensity);
        EXPECT_EQ (renderer.getFrameBuffer(), nullptr) << c.name;
        if (c.normalised)
        {
            ASSERT_EQ (result, &renderer.normalizeMask) << c.name;
            EXPECT_NEAR (renderer.normalizeMask.opacity.getValue(), c.expected, 1e-9) << c.name;
            // The texture of the single mask is referred to as it is, which is why no drawing is
            // needed.
            EXPECT_EQ (renderer.normalizeMask.maskTexture.get(), &masks.front()->texture) << c.name;
            EXPECT_FALSE (renderer.normalizeMask.invert.getValue()) << c.name;
        }
        else
        {
            ASSERT_EQ (result, &renderer.fullMask) << c.name;
            EXPECT_NEAR (renderer.fullMask.opacity.getValue(), c.expected, 1e-9) << c.name;
        }
    }
}

TEST_F (Masks, ModesDrawWithTheirRendererBlendingModes)
{
    EXPECT_EQ (vimor::MaskBlendingMode::toBlendingMode (vimor::MaskBlendingMode::add), vimor::BlendingMode::linearDodge);
    EXPECT_EQ (vimor::MaskBlendingMode::toBlendingMode (vimor::MaskBlendingMode::remove), vimor::BlendingMode::subtract);
    EXPECT_EQ (vimor::MaskBlendingMode::toBlendingMode (vimor::MaskBlendingMode::multiply), vimor::BlendingMode::multiply);
    EXPECT_EQ (vimor::MaskBlendingMode::toBlendingMode (vimor::MaskBlendingMode::replace), vimor::BlendingMode::replace);
    // A number outside the known modes falls back to replace.
    EXPECT_EQ (vimor::MaskBlendingMode::toBlendingMode (7), vimor::BlendingMode::replace);
}

TEST_F (Masks, BoundsFollowTheActiveMasksWithABoxByTheirModes)
{
    using M = vimor::MaskBlendingMode;
    // A default-made box is empty and stands for a mask without bounds, whereas the box made with
    // true is the unit square.
    const vimor::BoundingBox2d a ({ 0.2f, 0.2f }, { 0.6f, 0.6f }), b ({ 0.4f, 0.1f }, { 0.8f, 0.5f }), none;
    const vimor::BoundingBox2d bottomHalf ({ 0.0f, 0.5f }, { 1.0f, 1.0f }), full (true);
    struct Entry
    {
        int mode;
        vimor::BoundingBox2d box;
        bool active = true;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> masks;
        vimor::BoundingBox2d expected;
    };
    // Add gives the box around both and multiply their overlap, (0.4, 0.2) to (0.6, 0.5). Remove
    // shrinks the box only if a whole side goes: the bottom half leaves y from 0 to 0.5, while a
    // hole in the middle leaves the box unchanged. The first mask that counts sets the box
    // whatever its mode, so in the last case the multiply mask gives a.
    for (const auto& c : { Case { "no mask", {}, full }, Case { "one", { { M::multiply, a } }, a },
                           Case { "add", { { M::add, a }, { M::add, b } }, vimor::BoundingBox2d ({ 0.2f, 0.1f }, { 0.8f, 0.6f }) },
                           Case { "multiply", { { M::add, a }, { M::multiply, b } }, vimor::BoundingBox2d ({ 0.4f, 0.2f }, { 0.6f, 0.5f }) },
                           Case { "replace", { { M::add, a }, { M::replace, b } }, b },
                           Case { "remove", { { M::add, full }, { M::remove, bottomHalf } }, vimor::BoundingBox2d ({ 0.0f, 0.0f }, { 1.0f, 0.5f }) },
                           Case { "remove inside", { { M::add, full }, { M::remove, a } }, full },
                           Case { "inactive and boxless", { { M::add, none }, { M::add, b, false }, { M::multiply, a } }, a } })
    {
        Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
        for (const auto& entry : c.masks)
        {
            auto* mask = make<layertest::TestMask> ("TestMask");
            mask->blendingMode.setValue (entry.mode);
            mask->box = entry.box;
            if (! entry.active)
                mask->setActivation (qel::ActivationState::inactive);
            modifier->masks.append (mask, true);
        }
        // The starting box lies far outside the expected ones, so a case in which the function
        // failed to overwrite it would show.
        vimor::BoundingBox2d box ({ 5.0f, 5.0f }, { 6.0f, 6.0f });
        vimor::computeMasksBounds (box, modifier->masks);
        EXPECT_EQ (box, c.expected) << c.name;
    }
}

TEST_F (Masks, AMaskTakesTheContentVersionOfItsRenderableAndStopsWhenReEntered)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* generator = makeUniformGenerator();
    auto* layer = vimor::Layer::createLayer (generator, nullptr);
    // The mask is placed in a full chain of layer, generator, modifier and mask, because it finds
    // its renderable through its parents.
    compo->renderables.append (layer, true);
    auto* modifier = make<layertest::FixedModifier> ("FixedModifier");
    generator->modifiers.append (modifier, true);
    auto* mask = make<layertest::TestMask> ("TestMask");
    modifier->masks.append (mask, true);
    EXPECT_EQ (mask->computeOwnerContentVersion(), layer->getContentVersion());
    // With this flag set the call returns 1 at once instead of going up to the layer, whose
    // version may in turn depend on the mask. The flag is cleared afterwards so the mask is left
    // as it was.
    mask->setFlag (0xf000);
    EXPECT_EQ (mask->computeOwnerContentVersion(), 1);
    mask->clearFlag (0xf000);

    Held<layertest::TestMask> alone (make<layertest::TestMask> ("TestMask"));
    EXPECT_EQ (alone->computeOwnerContentVersion(), -1) << "the frame number, without engine";
}

TEST_F (Masks, AnUnpreloadedModifierActsAtItsClampedIntensityEverywhere)
{
    Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
    // Nothing has been preloaded, so there is no mask renderer yet and a uniform texture stands
    // for the mask. At the default intensity it is white.
    auto* white = qel::dynamicCast<vimor::UniformTexture> (modifier->getMaskTexture ({}));
    ASSERT_NE (white, nullptr);
    EXPECT_EQ (white->color.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));

    // A modifier at 0 must not flash at full strength before its masks exist.
    for (const auto& [intensity, expected] : { std::pair { 0.3, 0.3f }, std::pair { 0.0, 0.0f }, std::pair { 1.7, 1.0f } })
    {
        modifier->intensity.setValue (intensity);
        auto* uniform = qel::dynamicCast<vimor::UniformTexture> (modifier->getMaskTexture ({}));
        ASSERT_NE (uniform, nullptr);
        EXPECT_EQ (uniform, white) << "one node, re-coloured";
        const auto rgba = uniform->color.getRgba();
        EXPECT_FLOAT_EQ (rgba[0], expected) << intensity;
        EXPECT_FLOAT_EQ (rgba[3], 1.0f);
    }
}

TEST_F (Masks, AModifierCollectsItselfThenItsActiveMasks)
{
    Held<layertest::FixedModifier> modifier (make<layertest::FixedModifier> ("FixedModifier"));
    auto* shown = make<layertest::TestMask> ("TestMask");
    auto* switchedOff = make<layertest::TestMask> ("TestMask");
    modifier->masks.append (shown, true);
    modifier->masks.append (switchedOff, true);
    switchedOff->activation.setValue (qel::ActivationState::inactive);

    // Helper display is one setting for the textures as a whole. It is switched on for the
    // collecting and then put back, so later tests find it as it was.
    const bool wasOn = vimor::Texture::isHelperDisplayOn();
    vimor::Texture::setHelperDisplay (true);
    vimor::UniformTexture host;
    modifier->collectUsedElements (host);
    vimor::Texture::setHelperDisplay (wasOn);

    std::vector<qel::Object*> collected;
    for (int i = 0; i < host.getHelpers().size(); ++i)
        collected.push_back (host.getHelpers()[i].object);
    // The modifier comes before its masks, and the mask that is switched off is missing.
    EXPECT_EQ (collected, (std::vector<qel::Object*> { modifier.object, shown }));
}

//==============================================================================
using LayerGenerators = layertest::LayerTest;

TEST_F (LayerGenerators, TheHostedShaderIsOneObjectSizedToTheResolution)
{
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    auto* shader = generator->getHostedShader();
    ASSERT_NE (qel::dynamicCast<vimor::UniformTexture> (shader), nullptr);
    // Asking again must not create a second shader. Without modifiers the raw texture and the
    // final texture are that same object too.
    EXPECT_EQ (generator->getHostedShader(), shader);
    EXPECT_EQ (generator->getRawTexture(), shader);
    EXPECT_EQ (generator->getTexture(), shader);
}

TEST_F (LayerGenerators, TheRenderingGammaIsTheCompositionsInsideOneAndTheGeneratorsAlone)
{
    Held<vimor::ShaderBasedLayerGenerator> alone (makeUniformGenerator());
    EXPECT_DOUBLE_EQ (alone->getRenderingGamma().getValue(), 1.0);

    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* generator = makeUniformGenerator();
    compo->renderables.append (vimor::Layer::createLayer (generator, nullptr), true);
    // The composition's 2.2 takes the place of the generator's own 1.0 as soon as the generator
    // sits in one of its layers.
    EXPECT_DOUBLE_EQ (generator->getRenderingGamma().getValue(), 2.2);

    juce::String label;
    // The search goes up from the generator to the composition and also returns a label that
    // describes what it found.
    EXPECT_EQ (vimor::findParentCanvas (*generator, label), compo.object);
    EXPECT_EQ (label, "Parent Compo");
}

TEST_F (LayerGenerators, AlayerWithTwoSceneTargetsHasNoParentCanvasAndTargetsThatDisagreeGiveTheStandardGamma)
{
    Held<vimor::GroupLayerRenderer> group (make<vimor::GroupLayerRenderer> ("GroupLayerRenderer"));
    Held<vimor::Layer> layer (make<vimor::Layer> ("Layer"));
    auto* generator = makeUniformGenerator();
    layer->generator.set (generator, true);
    auto* groupRenderer = make<vimor::GroupLayerRenderer> ("GroupLayerRenderer");
    layer->renderer.set (groupRenderer, true);
    Held<layertest::TestSceneTarget> a (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    Held<layertest::TestSceneTarget> b (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    b->gamma.setValue (1.8);
    // Each renderer gets a target of its own, so the layer has two possible canvases.
    for (auto* t : { a.object, b.object })
    {
        auto* r = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
        groupRenderer->renderers.append (r, true);
        r->target.set (t, true);
        r->setActivation (qel::ActivationState::active);
    }
    juce::String label;
    // With two candidates none is preferred: the result is null and the label remains empty.
    EXPECT_EQ (vimor::findParentCanvas (*generator, label), nullptr);
    EXPECT_TRUE (label.isEmpty());
    vimor::SceneTargetSet targets { a.object, b.object };
    // One target holds 1.8 and the other does not, so neither value is taken and the standard 2.2
    // is returned. Once both hold 1.6 that common value is used.
    EXPECT_DOUBLE_EQ (vimor::getCommonRenderingGamma (targets, nullptr).getValue(), 2.2);
    b->gamma.setValue (1.6);
    a->gamma.setValue (1.6);
    EXPECT_DOUBLE_EQ (vimor::getCommonRenderingGamma (targets, nullptr).getValue(), 1.6);
}

TEST_F (LayerGenerators, AToolkitGeneratorDrawsOnlyWhenItsHashSizeOrVariablesChange)
{
    Held<layertest::CountingJuceGenerator> generator (make<layertest::CountingJuceGenerator> ("CountingJuceGenerator"));
    generator->resolution.setResolution ({ 0, 0 });
    generator->preload();
    auto* sampler = generator->getRawTexture();
    // The second request returns the same sampler, and the draw count of 1 below shows that
    // nothing was drawn again.
    EXPECT_EQ (generator->getRawTexture(), sampler);
    EXPECT_EQ (generator->draws, 1);
    EXPECT_EQ (generator->lastSize, glm::vec2 (1.0f, 1.0f)); // a 0 × 0 resolution draws one pixel
    ASSERT_NE (generator->image.get(), nullptr);

    // The hash is how the generator tells that its picture has changed in a way its variables do
    // not show. A new value leads to one more draw.
    generator->hash = 8;
    generator->getRawTexture();
    EXPECT_EQ (generator->draws, 2);
    generator->shade.setValue (0.5); // a declared variable of the class
    generator->getRawTexture();
    EXPECT_EQ (generator->draws, 3);

    // Unloading drops the image, so the next request has to draw again although the hash, the size
    // and the variables are as before.
    generator->unload();
    EXPECT_EQ (generator->image.get(), nullptr);
    generator->preload();
    generator->getRawTexture();
    EXPECT_EQ (generator->draws, 4);
}

TEST_F (LayerGenerators, AnExtractorScalesTheExternalResolutionAndAnIdentityOneHandsTheSourceThrough)
{
    Held<layertest::TestExternalGenerator> generator (make<layertest::TestExternalGenerator> ("TestExternalGenerator"));
    auto* placement = make<layertest::OffsetPlacement> ("OffsetPlacement");
    generator->extractor.set (placement, true);
    // The fresh placement is an identity, so no extracting node is put between and the source
    // texture is returned itself.
    EXPECT_EQ (generator->getRawTexture(), &generator->source);

    generator->setExternalResolution (1919, 1081);
    EXPECT_EQ (generator->resolution.getSize(), glm::ivec2 (1919, 1081));
    EXPECT_EQ (generator->resolution.sourceResolutionName.getValue(), generator->getDefaultLabel() + " Resolution");

    // Half of 1919 is 959.5 and half of 1081 is 540.5. Both are rounded up, to 960 and 541.
    placement->scale.setValue (0.5);
    EXPECT_EQ (generator->resolution.getSize(), glm::ivec2 (960, 541));
    // The name of the source resolution changes along with the size, so that it tells an extracted
    // resolution from the full one.
    EXPECT_EQ (generator->resolution.sourceResolutionName.getValue(), "Extracted " + generator->getDefaultLabel() + " Resolution");
    auto* extracted = qel::dynamicCast<vimor::ExtractedTexture> (generator->getRawTexture());
    ASSERT_NE (extracted, nullptr);
    EXPECT_EQ (extracted->texture.get(), &generator->source);
}

TEST_F (LayerGenerators, FloatImagesCarryGammaOneAndAnEnabledGammaSurvivesANewImage)
{
    // Only the component type varies between the calls; the colour space is RGBA in each of them.
    const auto format = [] (std::int64_t type) {
        return graphics::PixelFormat (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, type, graphics::PixelCompression::none);
    };
    Held<layertest::TestImageGenerator> generator (make<layertest::TestImageGenerator> ("TestImageGenerator"));
    generator->setImage (qel::PixelSize (64, 32), format (qel::BufferComponentType::float16));
    EXPECT_TRUE (generator->alphaLayer.getValue());
    EXPECT_EQ (generator->resolution.getSize(), glm::ivec2 (64, 32));
    // The automatic gamma follows the component type: 1.0 for float16, 2.2 for the 8-bit image set
    // next.
    EXPECT_DOUBLE_EQ (generator->getGammaValue()->getValue(), 1.0);
    generator->setImage (qel::PixelSize (64, 32), format (qel::BufferComponentType::uint8));
    EXPECT_DOUBLE_EQ (generator->getGammaValue()->getValue(), 2.2);

    // An enabled gamma is the user's choice and takes precedence, so the float image set below
    // leaves 1.8 in place.
    generator->gammaValue.enabled.setValue (true);
    generator->gammaValue.get()->setValue (1.8);
    generator->setImage (qel::PixelSize (64, 32), format (qel::BufferComponentType::float16));
    EXPECT_DOUBLE_EQ (generator->getGammaValue()->getValue(), 1.8);
    generator->gammaValue.enabled.setValue (false);
    // Switching the override off returns to the value for the latest image, which is float16
    // again, and not to the earlier 2.2.
    EXPECT_DOUBLE_EQ (generator->getGammaValue()->getValue(), 1.0); // back to the automatic gamma
}

TEST_F (LayerGenerators, ActiveMaskModifiersNarrowTheBounds)
{
    Held<vimor::ShaderBasedLayerGenerator> generator (makeUniformGenerator());
    EXPECT_EQ (generator->getBounds(), vimor::BoundingBox2d (true));
    // The class name is a parameter because it decides whether the masks count: those of a
    // MaskLayerModifier narrow the bounds and those of a FixedModifier do not.
    const auto addModifier = [&] (const char* cls, vimor::BoundingBox2d box) {
        auto* modifier = make<layertest::FixedModifier> (cls);
        auto* mask = make<layertest::TestMask> ("TestMask");
        mask->box = box;
        modifier->masks.append (mask, true);
        generator->modifiers.append (modifier, true);
        return modifier;
    };
    addModifier ("MaskLayerModifier", vimor::BoundingBox2d ({ 0.1f, 0.2f }, { 0.7f, 0.9f }));
    addModifier ("FixedModifier", vimor::BoundingBox2d ({ 0.0f, 0.0f }, { 0.1f, 0.1f })); // not a mask modifier
    auto* off = addModifier ("MaskLayerModifier", vimor::BoundingBox2d ({ 0.0f, 0.0f }, { 0.2f, 0.2f }));
    off->setActivation (qel::ActivationState::inactive);
    addModifier ("MaskLayerModifier", vimor::BoundingBox2d ({ 0.5f, 0.0f }, { 1.0f, 0.5f }));
    // The overlap of the two active mask modifiers is (0.5, 0.2) to (0.7, 0.5). Either of the
    // other two boxes would have left it empty, so it is clear that they were not used.
    EXPECT_EQ (generator->getBounds(), vimor::BoundingBox2d ({ 0.5f, 0.2f }, { 0.7f, 0.5f }));
}

TEST_F (LayerGenerators, RenderingParametersComeOnlyFromARealComposition)
{
    // The stand-in composition has no rasterizer: generators inside it give none.
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* generator = makeUniformGenerator();
    compo->renderables.append (vimor::Layer::createLayer (generator, nullptr), true);
    EXPECT_EQ (generator->getRenderingParameters(), nullptr);
    EXPECT_EQ (compo->getRenderingParameters(), nullptr);
}

TEST_F (LayerGenerators, ThePresetsListHasThirtyTwoEntries)
{
    auto state = qel::findClassByName ("LayerGenerator")->getState ("presets");
    ASSERT_NE (state, nullptr);
    // The number has to be adapted whenever a preset is added or removed.
    EXPECT_EQ (state->getNumVariables(), 32);
}

//==============================================================================
using Placements = layertest::LayerTest;

TEST_F (Placements, AnIdentityPlacementPutsNoPlacedNodeInTheGraph)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    auto& renderer = singleOf (*layer);
    // The sides are set to repeat in advance, so that the check at the end can tell whether a
    // placed node takes over the wrap modes.
    renderer.wrapModes.setAllSides (vimor::FrameWrapMode::repeat);
    auto* texture = layer->getGenerator()->getTexture();
    auto* placed = static_cast<vimor::DecoratorTexture*> (renderer.getPlacedTexture (texture, 1.0));
    // The outer node is there in both cases. With an identity placement it refers to the
    // generator's texture directly.
    EXPECT_EQ (placed->texture.get(), texture);

    // A real offset puts one node in between: the outer node refers to the moved one, and that
    // refers to the generator's texture.
    static_cast<layertest::OffsetPlacement*> (renderer.placement.get())->offsetX.setValue (0.25);
    placed = static_cast<vimor::DecoratorTexture*> (renderer.getPlacedTexture (texture, 1.0));
    auto* moved = qel::dynamicCast<vimor::ModifyPositionTexture> (placed->texture.get());
    ASSERT_NE (moved, nullptr);
    EXPECT_EQ (moved->inputTexture.get(), texture);
    EXPECT_EQ (moved->wrapModes.left.getValue(), vimor::FrameWrapMode::repeat);
}

TEST_F (Placements, TheMatrixIsComputedOnceUntilAPropertyOrTheTargetCanvasChanges)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    auto& placement = *static_cast<layertest::OffsetPlacement*> (singleOf (*layer).placement.get());
    placement.getMatrix();
    placement.getMatrix();
    // The second call found nothing changed and returned the kept matrix, so the counter stands at
    // 1.
    EXPECT_EQ (placement.updates, 1);
    placement.offsetX.setValue (0.25);
    // The matrix is stored by columns, so index 3 is the translation column and its first entry
    // the x offset. The recomputing takes place in this call, which is why the counter is read
    // afterwards.
    EXPECT_FLOAT_EQ (placement.getMatrix()[3][0], 0.25f);
    EXPECT_EQ (placement.updates, 2);
    // The resolution is assigned directly while no value of the placement changes, so the
    // recomputing can only come from looking at the canvas.
    compo->resolution = { 1280.0f, 720.0f };
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 3);
}

TEST_F (Placements, TheCanvasesFollowAMoveAndANewGenerator)
{
    Held<layertest::TestCompo> a (make<layertest::TestCompo> ("Compo"));
    Held<layertest::TestCompo> b (make<layertest::TestCompo> ("Compo"));
    b->resolution = { 640.0f, 480.0f };
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    // Removing the layer from the first composition gives up that composition's hold on it, and
    // this reference keeps it alive until the second one takes it.
    Held<vimor::Layer> kept (layer);
    a->renderables.append (layer, true);
    auto& placement = *static_cast<layertest::OffsetPlacement*> (singleOf (*layer).placement.get());
    placement.getMatrix();
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 1);

    // The target canvas is now b's, whose resolution differs.
    a->renderables.remove (layer, true);
    b->renderables.append (layer, true);
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 2);
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 2);

    // A new generator brings a new content canvas, so the matrix is computed once more.
    layer->generator.set (makeUniformGenerator(), true);
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 3);
}

TEST_F (Placements, KeptCanvasesGiveWayToANewSceneTargetAndANewRasterizer)
{
    // In a scene: the target canvas is the renderer's scene target, the default canvas without one.
    Held<vimor::Element> scene (make<vimor::Element> ("Scene"));
    auto* inScene = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    static_cast<qel::ObjectOwnedVector*> (scene->findVariable ("renderables"))->append (inScene, true);
    auto& scenePlacement = *static_cast<layertest::OffsetPlacement*> (singleOf (*inScene).placement.get());
    scenePlacement.getMatrix();
    scenePlacement.getMatrix();
    // The second call must not compute again, which shows that the default canvas is kept as well.
    EXPECT_EQ (scenePlacement.updates, 1);
    Held<layertest::TestSceneTarget> target (make<layertest::TestSceneTarget> ("TestSceneTarget"));
    singleOf (*inScene).target.set (target.object, true);
    scenePlacement.getMatrix();
    EXPECT_EQ (scenePlacement.updates, 2) << "the target's 800 x 600 canvas";
    // Taking the target away has to count as a change too, otherwise the matrix would still fit
    // the canvas of the removed target.
    singleOf (*inScene).target.set (nullptr, true);
    scenePlacement.getMatrix();
    EXPECT_EQ (scenePlacement.updates, 3) << "back to the default canvas";

    // A composition holding its canvas in a "rasterizer" slot: a new canvas object there.
    Held<layertest::SlotCompo> compo (make<layertest::SlotCompo> ("SlotCompo"));
    auto* first = make<layertest::TestCompo> ("Compo");
    compo->rasterizer.set (first, true);
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    auto& placement = *static_cast<layertest::OffsetPlacement*> (singleOf (*layer).placement.get());
    placement.getMatrix();
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 1);
    Held<layertest::TestCompo> previous (first); // alive, so that a canvas still kept is read, not freed
    auto* second = make<layertest::TestCompo> ("Compo");
    // The second canvas has another size, so a placement that kept the first one would go on using
    // a matrix for the wrong resolution.
    second->resolution = { 640.0f, 480.0f };
    compo->rasterizer.set (second, true);
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 2) << "the new rasterizer's canvas";
}

TEST_F (Placements, AChangeInsideTheGeneratorRecomputesTheMatrixOnlyWhenItChangesTheContentCanvas)
{
    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* generator = makeUniformGenerator();
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    auto& placement = *static_cast<layertest::OffsetPlacement*> (singleOf (*layer).placement.get());
    placement.getMatrix();
    auto* texture = dynamic_cast<vimor::UniformTexture*> (generator->getHostedShader());
    ASSERT_NE (texture, nullptr);
    // This counter is shared by the canvas providers. An unchanged number tells the placements
    // that the canvases they keep are still the right ones.
    const auto generation = vimor::CanvasProvider::getCanvasGeneration();
    texture->color.setRGBA (0.5, 0.25, 1.0, 1.0);
    EXPECT_EQ (vimor::CanvasProvider::getCanvasGeneration(), generation);
    placement.getMatrix();
    EXPECT_EQ (placement.updates, 1) << "a colour leaves the canvases as they were";

    // A generator whose resolution follows its own values: its source and its extractor's scale.
    auto* external = make<layertest::TestExternalGenerator> ("TestExternalGenerator");
    auto* extractor = make<layertest::OffsetPlacement> ("OffsetPlacement");
    external->extractor.set (extractor, true);
    // The resolution is set before the layer is made, so the first matrix is already computed for
    // 1920 × 1080.
    external->setExternalResolution (1920, 1080);
    auto* second = vimor::Layer::createLayer (external, qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (second, true);
    auto& secondPlacement = *static_cast<layertest::OffsetPlacement*> (singleOf (*second).placement.get());
    secondPlacement.getMatrix();
    // The checks below count from this value, since the computing done so far is not their
    // subject.
    const int updates = secondPlacement.updates;
    external->source.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    secondPlacement.getMatrix();
    EXPECT_EQ (secondPlacement.updates, updates);
    external->setExternalResolution (1080, 1080);
    secondPlacement.getMatrix();
    EXPECT_EQ (secondPlacement.updates, updates + 1) << "a new source resolution";
    // The extractor's scale halves the generator's resolution to 540 × 540 without a new source,
    // so the change comes from a value inside the generator.
    extractor->scale.setValue (0.5);
    secondPlacement.getMatrix();
    EXPECT_EQ (secondPlacement.updates, updates + 2) << "a new extractor scale";
    secondPlacement.getMatrix();
    EXPECT_EQ (secondPlacement.updates, updates + 2);
}

TEST_F (Placements, ConversionsCarryTheMatrixAndTheAnchor)
{
    Held<layertest::OffsetPlacement> a (make<layertest::OffsetPlacement> ("OffsetPlacement"));
    Held<layertest::OffsetPlacement> b (make<layertest::OffsetPlacement> ("OffsetPlacement"));
    a->offsetX.setValue (0.25);
    a->scale.setValue (2.0);
    // The anchor is set to a corner because it is carried over separately: comparing the offset
    // and the scale alone would not reveal a lost anchor.
    a->anchor.setVector ({ 0.0f, 1.0f });
    b->convertFrom (*a.object);
    EXPECT_FLOAT_EQ ((float) b->offsetX.getValue(), 0.25f);
    EXPECT_FLOAT_EQ ((float) b->scale.getValue(), 2.0f);
    EXPECT_EQ (b->anchor.getVector(), glm::vec2 (0.0f, 1.0f));

    graphics::Matrix4d matrix;
    // The conversion is asked for before it is done, and an unsupported one ends the test here.
    ASSERT_TRUE (a->canConvertTo (matrix));
    a->convertTo (matrix);
    EXPECT_FLOAT_EQ (matrix.getMatrix()[3][0], 0.25f);
}

TEST_F (Placements, HitTestsCoverTheUnitSquareAndSizesSnapToPixels)
{
    Held<layertest::OffsetPlacement> placement (make<layertest::OffsetPlacement> ("OffsetPlacement"));
    EXPECT_TRUE (placement->hitTest (nullptr, { 0.0f, 0.0f, 0.0f }));
    // The edge at 0 belongs to the square, while a point 0.0001 beyond 1 does not.
    EXPECT_FALSE (placement->hitTest (nullptr, { 1.0001f, 0.5f, 0.0f }));

    Held<layertest::TestCompo> compo (make<layertest::TestCompo> ("Compo"));
    auto* layer = vimor::Layer::createLayer (makeUniformGenerator(), qel::classOf<layertest::OffsetPlacement>());
    compo->renderables.append (layer, true);
    // The size is snapped on the composition's 1920 × 1080 pixels: 0.5004 * 1920 = 960.77 becomes
    // 961, and 0.25 * 1080 = 270 already is a whole number.
    const auto snapped = vimor::Placement2d::snapSizeToPixels (singleOf (*layer).placement.get(), { 0.5004f, 0.25f });
    EXPECT_FLOAT_EQ (snapped.x, 961.0f / 1920.0f);
    EXPECT_FLOAT_EQ (snapped.y, 270.0f / 1080.0f);
}

//==============================================================================
using LayerLoading = layertest::LayerTest;

TEST_F (LayerLoading, AliasesReachTheRendererAndGenerator)
{
    Held<vimor::Layer> layer (vimor::Layer::createLayer (makeUniformGenerator(), nullptr));
    // The address is that of the renderer's own variable, so a write through the layer reaches the
    // renderer without any copying.
    EXPECT_EQ (layer->findVariable ("opacity"), &layer->getRenderer()->opacity);
    EXPECT_EQ (layer->findVariable ("modifiers"), &layer->getGenerator()->modifiers);
    EXPECT_EQ (layer->findVariable ("blendingMode"), &singleOf (*layer).blendingMode);
    layer->renderer.set (nullptr, true);
    // With the renderer gone the name leads nowhere and the lookup gives null, so callers have to
    // check the result.
    EXPECT_EQ (layer->findVariable ("opacity"), nullptr);
}

/** A layer loaded from text; the importer's reports go to reports. */
vimor::Layer* loadLayer (const char* text, juce::String& reports)
{
    // The context only borrows the string. Messages from parsing and from importing both end up in
    // it.
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, text, "test");
    auto* layer = make<vimor::Layer> ("Layer");
    qel::ObjectImporter importer (context, state);
    importer.importObject (*layer);
    return layer;
}

TEST_F (LayerLoading, ALegacyLayerOpacityMultipliesTheRenderersAndIsClamped)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // The first case gives 0.5 * 0.8 = 0.4. In the second the product of 3 is limited to 1. In the
    // third the text is not a number, so it is ignored with a report and the renderer keeps its
    // 0.8.
    for (const auto& c : { Case { "{opacity = 0.5, renderer = => 'SingleLayerRenderer {opacity = 0.8}}", 0.4 },
                           Case { "{opacity = 3.0, renderer = => 'SingleLayerRenderer {opacity = 1.0}}", 1.0 },
                           Case { "{opacity = \"half\", renderer = => 'SingleLayerRenderer {opacity = 0.8}}", 0.8 } })
    {
        juce::String reports;
        Held<vimor::Layer> layer (loadLayer (c.text, reports));
        ASSERT_NE (layer->getRenderer(), nullptr) << c.text << reports;
        EXPECT_NEAR (layer->getRenderer()->opacity.getValue(), c.expected, 1e-9) << c.text;
        // An expected value of 0.8 marks the third case, so the report must appear there and must
        // be absent in the other two.
        EXPECT_EQ (reports.contains ("Ignored the legacy opacity: not a number"), c.expected == 0.8) << reports;
    }
}

TEST_F (LayerLoading, LegacyRenderersBecomeAGroupOrMoveTheirModifiersToTheGenerator)
{
    juce::String reports;
    // Two old renderers cannot share the single slot of a layer, so they are put together in a
    // group.
    Held<vimor::Layer> two (loadLayer ("{renderers = {=> 'SingleLayerRenderer {opacity = 0.5}, => 'SingleLayerRenderer {opacity = 0.25}}}", reports));
    auto* group = qel::dynamicCast<vimor::GroupLayerRenderer> (two->getRenderer());
    ASSERT_NE (group, nullptr) << reports;
    EXPECT_EQ (group->renderers.size(), 2);

    // A single old renderer takes the slot itself without a group. Its modifiers move to the
    // generator and are added after the generator's own, which keeps their order: own, a, b.
    Held<vimor::Layer> one (loadLayer ("{generator = => 'ShaderBasedLayerGenerator(UniformTexture) {modifiers = {=> 'FixedModifier {label = \"own\"}}}, "
                                       "renderers = {=> 'SingleLayerRenderer {modifiers = {=> 'FixedModifier {label = \"a\"}, => 'FixedModifier {label = \"b\"}}}}}",
                                       reports));
    ASSERT_NE (qel::dynamicCast<vimor::SingleLayerRenderer> (one->getRenderer()), nullptr) << reports;
    EXPECT_EQ (one->getRenderer()->modifiers.size(), 0);
    juce::StringArray labels;
    for (auto* m : one->getGenerator()->modifiers.getElements())
        labels.add (static_cast<vimor::Element*> (m)->label.getValue());
    EXPECT_EQ (labels, juce::StringArray ({ "own", "a", "b" }));
}

TEST_F (LayerLoading, ToolsMoveToTheGeneratorLastFirst)
{
    Held<vimor::Layer> layer (vimor::Layer::createLayer (makeUniformGenerator(), nullptr));
    // This lookup only makes sure that the tool classes are registered before the instances are
    // created.
    auto* toolClass = qel::findClassByName ("Tool");
    ASSERT_NE (toolClass, nullptr);
    std::vector<qel::Object*> tools;
    for (const char* name : { "A", "B" })
    {
        auto* tool = static_cast<vimor::Tool*> (qel::findClassByName ("VariableTool")->createObject (nullptr));
        tool->label.setValue (name);
        tools.push_back (tool);
    }
    // Tools given to the layer do not stay there: the assignment passes them on to the generator
    // and leaves the layer's list empty.
    layer->tools.assign (tools, true);
    EXPECT_EQ (layer->tools.size(), 0);
    juce::StringArray labels;
    for (auto* t : layer->getGenerator()->tools.getElements())
        labels.add (static_cast<vimor::Element*> (t)->label.getValue());
    // The tools are taken from the end of the list, so A and B arrive as B and A.
    EXPECT_EQ (labels, juce::StringArray ({ "B", "A" }));
}

} // namespace layerTest
