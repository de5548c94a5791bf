// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A scene's main animation with the real timeline classes: the older "timeline" entry, the
// aliases, and the opacity that an animation launched by intensity makes editable.
#include "2d/CompoTestSupport.h"

#include "../Tool/Animation/AnimationTestSupport.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Layer/SceneDocument.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace sceneMainAnimationTest
{
using Held = elementTestSupport::Holder<vimor::Scene>;

// Registers the animation classes before the composition libraries and removes both in the
// opposite order. The tests create their objects by class name, so both must be in place before
// the first one runs.
class SceneMainAnimation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        animationTestSupport::ensureAnimationClasses();
        compoTestSupport::ensureCompoLibraries();
    }
    static void TearDownTestSuite()
    {
        compoTestSupport::unloadCompoLibraries();
        animationTestSupport::removeAnimationClasses();
    }

    /** Loads text into scene; the reports. */
    static juce::String load (vimor::Scene& scene, const juce::String& text)
    {
        // The context writes into this string both while parsing and while importing, so an empty
        // result means that neither step had anything to report.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (scene);
        return reports;
    }

    static vimor::TimelineCue* newTimeline()
    {
        // The timeline comes without an owner, and the caller hands it to a scene or a bank. The
        // cast gives null if the registered class is of another type.
        return dynamic_cast<vimor::TimelineCue*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
    }
};

TEST_F (SceneMainAnimation, AnOlderTimelineEntryBecomesANewMainTimelineAndOnlyAListIsTaken)
{
    {
        Held scene;
        EXPECT_EQ (load (*scene, "{timeline = {label = \"Show\"}}"), "");
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (scene->mainAnimation.get());
        ASSERT_NE (timeline, nullptr);
        EXPECT_EQ (timeline->label.getValue(), "Show");
    }
    // A number and a string both parse, but neither is a list. The reports are not checked, only
    // that no main animation was made.
    for (const char* text : { "{timeline = 3}", "{timeline = \"Show\"}" })
    {
        Held scene;
        load (*scene, text);
        EXPECT_EQ (scene->mainAnimation.get(), nullptr) << text;
    }
}

TEST_F (SceneMainAnimation, TheMainCueGivesItsTransportItsTimelineAndItsTimeBase)
{
    Held scene;
    EXPECT_EQ (scene->findCueTransport(), nullptr);
    EXPECT_EQ (scene->getTimeBase (nullptr), nullptr);
    // The alias has nothing to refer to until there is a main animation, so the lookup gives null
    // and not an empty value.
    EXPECT_EQ (scene->findVariable ("timeline"), nullptr);
    auto* timeline = newTimeline();
    scene->mainAnimation.set (timeline, true);
    EXPECT_EQ (scene->findCueTransport(), &timeline->transport);
    EXPECT_EQ (scene->findVariable ("transport"), &timeline->transport);
    EXPECT_EQ (scene->findVariable ("timeline"), timeline);
    EXPECT_EQ (scene->getTimeBase (nullptr), timeline->transport.timeBase.get());
    // The scene's own variables are still found by name next to the aliases.
    EXPECT_EQ (scene->findVariable ("opacity"), &scene->opacity);
}

TEST_F (SceneMainAnimation, InPassThroughTheOpacityIsEditableOnlyWhileAnAnimationIsLaunchedByIntensity)
{
    Held scene;
    qel::IgnoreVariableDependenciesDeclarator declarator;
    auto* timeline = newTimeline();
    scene->mainAnimation.set (timeline, true);
    // The timeline is there but still has its default launch mode, so having an animation is not
    // enough to unlock the opacity.
    EXPECT_FALSE (scene->isVariableEditable (&scene->opacity, declarator));
    timeline->parameters.launchMode.setValue (vimor::AnimationLaunchMode::playWithIntensity);
    EXPECT_TRUE (scene->isVariableEditable (&scene->opacity, declarator));
    EXPECT_FALSE (scene->isVariableEditable (&scene->modifiers, declarator)) << "modifiers stay locked";

    // This scene has no main animation. Its timeline sits in a bank among the tools, so the search
    // for an intensity launch has to look there too.
    Held other;
    auto* bank = static_cast<vimor::AnimationBank*> (qel::findClassByName ("AnimationBank")->createObject (nullptr));
    other->tools.append (bank, true);
    auto* banked = newTimeline();
    bank->animations.append (banked, true);
    EXPECT_FALSE (other->isVariableEditable (&other->opacity, declarator));
    // The other intensity mode than above, so both are seen to unlock the opacity.
    banked->parameters.launchMode.setValue (vimor::AnimationLaunchMode::restartWithIntensity);
    EXPECT_TRUE (other->isVariableEditable (&other->opacity, declarator));
}

TEST_F (SceneMainAnimation, AnImportPointsTheLayersOfAMappedTargetAtTheLocalOne)
{
    Held scene;
    auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    scene->renderables.append (layer, true);
    // Two layers play the targets here, one as the imported target and one as its local
    // counterpart.
    elementTestSupport::Holder<vimor::Element> imported (static_cast<vimor::Element*> (qel::findClassByName ("Layer")->createObject (nullptr)));
    elementTestSupport::Holder<vimor::Element> local (static_cast<vimor::Element*> (qel::findClassByName ("Layer")->createObject (nullptr)));
    imported->label.setValue ("Screen A");
    local->label.setValue ("Screen B");
    // Kept as a reference to the layer's renderer, so the check below reads the very object that
    // the import changes.
    auto& renderer = *static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer());
    renderer.target.set (imported.object, false);

    vimor::SceneDocumentImportOptions options;
    auto* mapping = new vimor::SceneImportMapping();
    // The mapping reads from source to local: layers aimed at the first are redirected to the
    // second, and the replacement is reported with both names.
    mapping->sourceTarget.set (imported.object, false);
    mapping->localTarget.set (local.object, false);
    options.mappings.append (mapping, false);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    options.applyTo (*scene, context);
    EXPECT_EQ (renderer.target.get(), local.object);
    EXPECT_TRUE (reports.contains ("Replacing target " + imported->getFriendlyName() + " by " + local->getFriendlyName())) << reports;
}

} // namespace sceneMainAnimationTest
