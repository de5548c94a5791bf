// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "2d/CompoTestSupport.h"

#include "../File/FileTestSupport.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Layer/SceneDocument.h"

namespace sceneTest
{
using compoTestSupport::make;

/** A scene target of a settable resolution that leads to the content maps in shows. */
class ResolutionTarget : public vimor::Element, public vimor::SceneTarget
{
    QEL_OBJECT (ResolutionTarget, vimor::Element)

public:
    ResolutionTarget() = default;
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return resolution; }
    juce::String& getTargetName (juce::String& out) override { return out = label.getValue(); }
    const graphics::GammaValue& getRenderingGamma() override { return gamma; }
    bool isTargetOf (vimor::Element*) override { return true; }
    // This is the link from a target to its maps: shouldLoadChild can learn through it which
    // elements a layer's target reaches. The pointers in shows are not owned, so a test must keep
    // those elements alive itself.
    void collectTargetedElements (std::set<vimor::Element*>& elements) override
    {
        for (auto* e : shows)
            elements.insert (e);
    }
    bool renderInto (vimor::GraphicsRenderer&, vimor::Element*, vimor::SingleLayerRenderer&, vimor::Texture*, double, vimor::DepthMap*) override { return true; }

    glm::vec2 resolution { 800.0f, 600.0f };
    graphics::GammaValue gamma { 2.2 };
    std::vector<vimor::Element*> shows;
};

/** A content map of the pipeline: needed by this server or not. */
class RequiredMap : public vimor::Element
{
    QEL_OBJECT (RequiredMap, vimor::Element)

public:
    // RequiredMap exists only in these tests, so SDK code can reach the flag by its declared name
    // but not through the C++ type. The spelling "isRequiredLocaly" therefore has to stay as it
    // is. The variable is declared read-only, yet the tests still change it through the C++
    // member.
    static void declareVariables (qel::DeclarationContext& c) { c.readOnlyVariable (&RequiredMap::isRequiredLocaly, "Boolean", "isRequiredLocaly"); }
    RequiredMap() { isRequiredLocaly.setParent (this); }
    qel::Boolean isRequiredLocaly { false };
};

/** A modifier that changes nothing. */
class IdleModifier : public vimor::LayerModifier
{
    QEL_OBJECT (IdleModifier, vimor::LayerModifier)

public:
    IdleModifier() = default;
    vimor::Texture* modify (const vimor::LayerModifierInput& input) override { return input.texture; }
};

// Registers the three helper classes. The names given here are the strings the tests pass to make,
// so both places must change together.
class SceneTestLibrary : public qel::Library
{
public:
    SceneTestLibrary()
    {
        qel::declareClass<ResolutionTarget> (*this, "SceneTestResolutionTarget", "Element");
        qel::declareClass<RequiredMap> (*this, "SceneTestRequiredMap", "Element");
        qel::declareClass<IdleModifier> (*this, "SceneTestIdleModifier", "LayerModifier");
    }
    ~SceneTestLibrary() override
    {
        // The classes are removed from a copy of the list, last declared first, so that
        // removeClass cannot disturb the iteration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SceneTests"; }
};

// Keeps messages in arrays by severity, so a test can check that loading stayed silent or print
// what was reported.
class RecordingContext : public qel::ExecutionContext
{
public:
    void warning (const juce::String& text) override { warnings.add (text); }
    void error (const juce::String& text) override { errors.add (text); }
    void information (const juce::String& text) override { informations.add (text); }
    juce::StringArray warnings, errors, informations;
};

// Loads the class libraries once per suite and keeps each test's objects alive through held. A
// test creates its top-level objects with newScene, newTarget or hold; objects appended to those
// are left to the list that receives them. TearDown drops the references while the classes are
// still registered, since the suite teardown runs after the last test.
class SceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        compoTestSupport::ensureCompoLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SceneTests") == nullptr)
        {
            auto* library = new SceneTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The helper classes derive from Element and LayerModifier, so their library goes before
        // the compo libraries are unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("SceneTests");
        compoTestSupport::unloadCompoLibraries();
    }

    // Runs after a failed ASSERT too, so a test that stops early still gives back its references.
    // They are released in creation order: a scene made first is let go before the targets its
    // layers aim at.
    void TearDown() override
    {
        for (auto* o : held)
            o->releaseReference();
        held.clear();
    }

    // Takes one reference, which TearDown gives back, and returns the same pointer so that the
    // call can wrap a creation.
    template <class T>
    T* hold (T* object)
    {
        object->addReference();
        held.push_back (object);
        return object;
    }

    vimor::Scene* newScene() { return hold (make<vimor::Scene> ("Scene")); }

    /** A layer of scene aimed at target. */
    vimor::Layer* addLayerAimedAt (vimor::Scene& scene, vimor::SceneTarget* target)
    {
        auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
        scene.renderables.append (layer, true);
        // With a null target the layer stays unaimed, which is the case the loading tests use for
        // a child that no server setting should hold back.
        if (target != nullptr)
            layer->setSceneTarget (target);
        return layer;
    }

    // The name is stored as the label, which getTargetName reports and which the saving test later
    // uses as its key.
    ResolutionTarget* newTarget (const char* name, glm::vec2 resolution)
    {
        auto* target = hold (make<ResolutionTarget> ("SceneTestResolutionTarget"));
        target->label.setValue (name);
        target->resolution = resolution;
        return target;
    }

    std::vector<qel::Object*> held;
};

// Pins down how Scene is registered: its base, its file extension, its defaults and the position
// of its variables. It also checks that the document class of a scene is built on the generated
// template class "Document(Scene)".
TEST_F (SceneTest, ASceneIsAConcretePassThroughRenderableWithItsVariablesAfterTheInheritedOnes)
{
    auto* cls = qel::findClassByName ("Scene");
    ASSERT_NE (cls, nullptr);
    EXPECT_FALSE (cls->isAbstract());
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("RenderableModifiableRenderable"));
    EXPECT_EQ (cls->getString ("extension", {}), "scene");
    // The bases in this chain cannot be instantiated: createObject gives null for them, unlike for
    // Scene itself.
    for (const char* name : { "Renderable", "ModifiableRenderable", "RenderableModifiableRenderable" })
        EXPECT_EQ (qel::findClassByName (name)->createObject (nullptr), nullptr) << name;

    auto* scene = newScene();
    EXPECT_EQ (scene->blendingMode.getValue(), vimor::BlendingMode::passThrough);
    EXPECT_EQ (scene->opacity.getValue(), 1.0);
    // The indices are compared relative to blendingMode, so variables added earlier in the base
    // classes do not break the test. If blendingMode were at 12, mainAnimation would have to be at
    // 13 and renderables at 14.
    const int blending = scene->getClass()->findVariableIndex ("blendingMode");
    EXPECT_EQ (scene->getClass()->findVariableIndex ("mainAnimation"), blending + 1);
    EXPECT_EQ (scene->getClass()->findVariableIndex ("renderables"), blending + 2);
    EXPECT_EQ (scene->getRenderables(), &scene->scene);
    EXPECT_EQ (scene->getCache(), nullptr);
    EXPECT_EQ (scene->getOwnCache(), nullptr);

    auto* documentClass = qel::findClassByName ("SceneDocument");
    ASSERT_NE (documentClass, nullptr);
    EXPECT_EQ (documentClass->getBaseClass(), qel::findTemplateClass ("Document", cls));
    auto* generated = qel::findClassByName ("Document(Scene)");
    EXPECT_EQ (generated, documentClass->getBaseClass());
    // A repeated lookup must return the same class object, because classes are compared by pointer
    // here and in the base class checks.
    EXPECT_EQ (qel::findClassByName ("Document(Scene)"), generated) << "generated once";
    EXPECT_EQ (generated->getBaseClass(), qel::findClassByName ("Document"));
}

// Goes through the conditions under which a modifier counts as ignored: pass-through blending, an
// active modifier and an intensity above 0. Taking away either of the last two makes the scene
// valid again.
TEST_F (SceneTest, ActiveModifiersWarnInPassThroughAndEditabilityFollowsTheMode)
{
    auto* scene = newScene();
    auto* modifier = make<IdleModifier> ("SceneTestIdleModifier");
    modifier->intensity.setValue (0.0);
    scene->modifiers.append (modifier, true);
    qel::SuccessStatus status;
    EXPECT_TRUE (scene->checkValidity (status)) << "a modifier of intensity 0 does nothing";

    modifier->intensity.setValue (0.5);
    // checkValidity returns false for a mere warning as well, so the severity has to be read from
    // the status.
    EXPECT_FALSE (scene->checkValidity (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Modifiers are ignored with pass-through blending");

    modifier->setActivation (qel::ActivationState::inactive);
    EXPECT_TRUE (scene->checkValidity (status));

    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (scene->isVariableEditable (&scene->modifiers, declarator));
    EXPECT_FALSE (scene->isVariableEditable (&scene->opacity, declarator));
    // blendingMode stays editable in pass-through, as it is the setting that makes the opacity and
    // the modifiers editable again.
    EXPECT_TRUE (scene->isVariableEditable (&scene->blendingMode, declarator));
    scene->blendingMode.setValue (vimor::BlendingMode::normal);
    EXPECT_TRUE (scene->isVariableEditable (&scene->modifiers, declarator));
    EXPECT_TRUE (scene->isVariableEditable (&scene->opacity, declarator));
}

// Builds by hand the state of a scene with a separate "soundTracks" list and checks that loading
// moves those entries behind the ones in "renderables", keeping their order.
TEST_F (SceneTest, LegacySoundTracksHoldingStatesJoinTheEndOfTheRenderables)
{
    // Turns a temporary layer into a state by exporting it as a variable and taking that variable
    // out again. The reference keeps the layer alive during the export, and releasing it
    // afterwards gives the layer up; the returned state stands on its own.
    auto layerState = [] (const char* label) {
        auto* layer = compoTestSupport::makeColorLayer ({ 0, 0, 1, 1 });
        layer->label.setValue (label);
        layer->addReference();
        qel::StateObjectExporter exporter (0);
        exporter.exportVariable ("layer", layer, nullptr);
        auto state = exporter.getState()->findVariable ("layer");
        layer->releaseReference();
        return state;
    };
    auto state = std::make_shared<qel::State>();
    state->setType (qel::State::Type::variablesType);
    auto renderables = std::make_shared<qel::State>();
    renderables->setType (qel::State::Type::variablesType);
    renderables->addUnnamedVariable (layerState ("existing"));
    auto soundTracks = std::make_shared<qel::State>();
    soundTracks->setType (qel::State::Type::variablesType);
    soundTracks->addUnnamedVariable (layerState ("a"));
    soundTracks->addUnnamedVariable (std::make_shared<qel::State> (3)); // not a state: left out
    soundTracks->addUnnamedVariable (layerState ("b"));
    soundTracks->addUnnamedVariable (layerState ("c"));
    state->addVariable ("renderables", renderables);
    state->addVariable ("soundTracks", soundTracks);

    auto* scene = newScene();
    RecordingContext context;
    // Loading works on the given state directly. One renderable and four sound track entries go
    // in, the number 3 is dropped, and four layers come out.
    qel::loadObjectFromState (*scene, context, state, 0);
    juce::StringArray labels;
    for (auto* element : scene->renderables.getElements())
        labels.add (static_cast<vimor::Element*> (element)->label.getValue());
    EXPECT_EQ (labels, juce::StringArray ({ "existing", "a", "b", "c" }));
    // The list is emptied in the source state itself, including the number that was not a state. A
    // caller that needs the original state has to copy it before loading.
    EXPECT_EQ (state->findVariable ("soundTracks")->getNumVariables(), 0);
    EXPECT_TRUE (context.errors.isEmpty()) << context.errors.joinIntoString ("\n");
}

// The second argument of collectSceneTargets restricts the search to active layers. The layer
// aimed at b is inactive, so true yields a alone and false yields both.
TEST_F (SceneTest, TargetsAreCollectedInOrderAndInactiveOnesOnlyWhenAsked)
{
    auto* scene = newScene();
    auto* a = newTarget ("A", { 800.0f, 600.0f });
    auto* b = newTarget ("B", { 800.0f, 600.0f });
    addLayerAimedAt (*scene, a);
    addLayerAimedAt (*scene, b)->setActivation (qel::ActivationState::inactive);
    vimor::SceneTargetSet active, all;
    scene->collectSceneTargets (active, true);
    scene->collectSceneTargets (all, false);
    EXPECT_EQ (active, vimor::SceneTargetSet ({ a }));
    EXPECT_EQ (all, vimor::SceneTargetSet ({ a, b }));
}

// Follows the target list of a document through saving, a change of the scene and loading. The
// list is derived from the layers at each save, so loading may skip it without losing anything.
TEST_F (SceneTest, SavingWritesTheTargetsAndLoadingLeavesThemToTheNextSave)
{
    auto* document = hold (make<vimor::SceneDocument> ("SceneDocument"));
    ASSERT_NE (document, nullptr);
    auto* scene = make<vimor::Scene> ("Scene");
    document->content.set (scene, true);
    ASSERT_EQ (document->content.get(), scene);
    // The fractional sizes show that resolutions are cut off and not rounded: 1920.7 becomes 1920
    // and 719.5 becomes 719, where rounding would give 1921 and 720.
    auto* screen1 = newTarget ("Screen 1", { 1920.7f, 1080.2f });
    auto* screen2 = newTarget ("Screen 2", { 1279.9f, 719.5f });
    addLayerAimedAt (*scene, screen1);
    auto* second = addLayerAimedAt (*scene, screen2);
    // A third layer repeats the first target. Three aimed layers must still give two saved
    // entries, one per target.
    addLayerAimedAt (*scene, screen1);

    // saveExtraContent does two things the test relies on: it writes the "targets" variable to the
    // exporter and refills document->targets, which the loop below reads.
    const auto savedTargets = [&] {
        qel::StateObjectExporter exporter (0);
        document->saveExtraContent (exporter);
        return exporter.getState()->findVariable ("targets");
    };
    auto targets = savedTargets();
    ASSERT_NE (targets, nullptr);
    EXPECT_EQ (targets->getNumVariables(), 2);
    std::map<juce::String, std::pair<int, int>> byLabel;
    for (auto* element : document->targets.getElements())
    {
        auto* entry = static_cast<vimor::SceneTargetInformation*> (element);
        byLabel[entry->label.getValue()] = entry->resolution.getDimensions();
        // Besides the label and the resolution, an entry filled by a save still leads to the live
        // target.
        EXPECT_NE (entry->target.getSceneTarget(), nullptr);
    }
    EXPECT_EQ (byLabel, (std::map<juce::String, std::pair<int, int>> { { "Screen 1", { 1920, 1080 } }, { "Screen 2", { 1279, 719 } } }));

    // With the one layer aimed at the second screen gone, the next save must drop that entry, so
    // entries do not pile up from save to save.
    scene->renderables.remove (second, true);
    EXPECT_EQ (savedTargets()->getNumVariables(), 1);

    // Loading accepts the entry and reads nothing back.
    auto* loaded = hold (make<vimor::SceneDocument> ("SceneDocument"));
    RecordingContext context;
    // The state from the first save is used, which still holds two entries. Returning true tells
    // that the variable was recognised, although the list stays empty.
    qel::ObjectImporter importer (context, targets);
    EXPECT_TRUE (loaded->loadExtraVariable (importer, "targets"));
    EXPECT_EQ (loaded->targets.size(), 0);
    EXPECT_TRUE (context.warnings.isEmpty());
}

// Loads the same pointer under three variable names. "target" and "area" both set the target,
// while "videoTarget" leaves it null, and none of them produces a warning.
TEST_F (SceneTest, TargetInformationReadsAreaAsTargetAndIgnoresOlderNames)
{
    auto* screen = newTarget ("Screen", { 800.0f, 600.0f });
    // A pointer made in this process, as the rendering service's mirror reads them.
    auto targetState = std::make_shared<qel::State>();
    // The state carries the bare address, so the screen has to outlive the loading; newTarget
    // holds it until TearDown.
    targetState->setNativePointer (screen);
    for (const char* name : { "target", "area", "videoTarget" })
    {
        auto legacy = std::make_shared<qel::State>();
        legacy->setType (qel::State::Type::variablesType);
        legacy->addVariable (name, targetState);
        // A fresh object per name keeps a target read in one round from hiding a failure in the
        // next.
        vimor::SceneTargetInformation info;
        RecordingContext context;
        qel::loadObjectFromState (info, context, legacy, 0);
        EXPECT_EQ (info.target.get(), juce::String (name) != "videoTarget" ? static_cast<vimor::Element*> (screen) : nullptr) << name;
        EXPECT_TRUE (context.warnings.isEmpty()) << name << ": " << context.warnings.joinIntoString ("\n");
    }
}

// Checks when a scene loads a child on a machine running a server. The decision follows a chain:
// the layer leads to its target, the target to the elements it shows, and a map among them tells
// whether it is needed here. Each step changes one setting and sets it back before the next.
TEST_F (SceneTest, PerServerLoadingFollowsTheServerSettingsAndTheTargetedMaps)
{
    compoTestSupport::FrameEngine frames;
    auto& network = frames.engine->configuration.network;
    auto* scene = newScene();
    // The scene is placed under the engine so that it finds the network configuration changed
    // below.
    scene->setParent (frames.engine);
    auto* map = hold (make<RequiredMap> ("SceneTestRequiredMap"));
    auto* area = newTarget ("Area", { 800.0f, 600.0f });
    area->shows.push_back (map);
    auto* layer = addLayerAimedAt (*scene, area);
    auto* untargeted = addLayerAimedAt (*scene, nullptr);
    auto* nested = make<vimor::Scene> ("Scene");
    scene->renderables.append (nested, true);

    EXPECT_TRUE (scene->shouldLoadChild (*layer)) << "no server";
    network.enableVimorNet.setValue (true);
    network.runServer.setValue (true);
    // The checks below mean nothing unless the server counts as running, so the test stops here if
    // these two settings are not enough.
    ASSERT_TRUE (network.shouldRunServer());
    // layer aims at area, area shows map, and the map's flag is still false, so this server has no
    // use for the layer.
    EXPECT_FALSE (scene->shouldLoadChild (*layer)) << "the map is not needed here";
    EXPECT_TRUE (scene->shouldLoadChild (*untargeted));
    // A nested scene that aims at nothing loads like the untargeted layer.
    EXPECT_TRUE (scene->shouldLoadChild (*nested));
    map->isRequiredLocaly.setValue (true);
    EXPECT_TRUE (scene->shouldLoadChild (*layer));
    map->isRequiredLocaly.setValue (false);
    // The flag of the map is false again, which alone would hold the layer back, so this shows
    // that the switch overrides the search through the targets.
    network.disablePerServerLoading.setValue (true);
    EXPECT_TRUE (scene->shouldLoadChild (*layer));
    network.disablePerServerLoading.setValue (false);

    // A layer hands its tools to its generator: a group carries them.
    auto* group = make<vimor::GroupRenderable> ("GroupRenderable");
    scene->renderables.append (group, true);
    auto* inGroup = compoTestSupport::makeColorLayer ({ 1, 1, 1, 1 });
    group->renderables.append (inGroup, true);
    inGroup->setSceneTarget (area);
    // The group has no target of its own. It is held back because of the layer inside it, so the
    // search goes down into the children.
    EXPECT_FALSE (scene->shouldLoadChild (*group));
    // One tool is enough to load the group, although its targets still lead to a map that is not
    // needed.
    group->tools.append (make<vimor::DescriptionTool> ("DescriptionTool"), true);
    // Makes sure the tool stayed on the group; otherwise the next check would test a child without
    // tools.
    ASSERT_EQ (group->tools.size(), 1);
    EXPECT_TRUE (scene->shouldLoadChild (*group)) << "a child with tools";
    // The scene is held until TearDown, but the engine ends with this function, so the parent link
    // has to be cut here.
    scene->setParent (nullptr);
}

// Applies the same rule one level deeper, to the renderers inside a layer's group renderer, and
// also covers a child that is not a renderer.
TEST_F (SceneTest, AGroupRendererLoadsOnlyTheChildrenWhoseTargetsReachAMapNeededHere)
{
    compoTestSupport::FrameEngine frames;
    auto& network = frames.engine->configuration.network;
    auto* scene = newScene();
    scene->setParent (frames.engine);
    auto* map = hold (make<RequiredMap> ("SceneTestRequiredMap"));
    auto* area = newTarget ("Area", { 800.0f, 600.0f });
    area->shows.push_back (map);
    auto* layer = addLayerAimedAt (*scene, nullptr);
    auto* group = make<vimor::GroupLayerRenderer> ("GroupLayerRenderer");
    // The group has to hang below the scene, which hangs below the engine, before it can see the
    // network settings.
    layer->renderer.set (group, true);
    auto* aimed = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
    auto* free = make<vimor::SingleLayerRenderer> ("SingleLayerRenderer");
    group->renderers.append (aimed, true);
    group->renderers.append (free, true);
    aimed->setSceneTarget (area);
    aimed->setActivation (qel::ActivationState::inactive); // inactive targets count too

    EXPECT_TRUE (group->shouldLoadChild (*aimed)) << "no server";
    network.enableVimorNet.setValue (true);
    network.runServer.setValue (true);
    EXPECT_FALSE (group->shouldLoadChild (*aimed)) << "the map is not needed here";
    EXPECT_TRUE (group->shouldLoadChild (*free)) << "no target";
    // The rule looks at the targets of renderers, so another kind of object is let through even
    // while the server is running.
    EXPECT_TRUE (group->shouldLoadChild (*hold (make<IdleModifier> ("SceneTestIdleModifier")))) << "not a renderer";
    map->isRequiredLocaly.setValue (true);
    EXPECT_TRUE (group->shouldLoadChild (*aimed));
    map->isRequiredLocaly.setValue (false);
    network.disablePerServerLoading.setValue (true);
    EXPECT_TRUE (group->shouldLoadChild (*aimed));
    // As in the scene test, the held scene outlives the local engine and must not keep it as its
    // parent.
    scene->setParent (nullptr);
}

// The content of a document is a root of rendering, while a scene placed among another scene's
// renderables is not, although both have the same class.
TEST_F (SceneTest, OnlyARootSceneIsARootOfRendering)
{
    auto* document = hold (make<vimor::SceneDocument> ("SceneDocument"));
    auto* scene = make<vimor::Scene> ("Scene");
    document->content.set (scene, true);
    EXPECT_TRUE (scene->isRenderingRoot());
    auto* inner = make<vimor::Scene> ("Scene");
    scene->renderables.append (inner, true);
    EXPECT_FALSE (inner->isRenderingRoot());
}

} // namespace sceneTest
