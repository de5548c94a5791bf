// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The element and engine libraries with the framework classes they need, test elements that
// record their life cycle, stand-ins for the element kinds of later components (parameters,
// animations, transports, nodes, placements), and a "rendering" service whose thread is the
// test's own.
#pragma once

#include "../../Framework/Transaction/TransactionTestSupport.h"
#include "../File/FileTestSupport.h"
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"
#include "Libraries/Framework/Network/QelNetworkLibrary.h"
#include "Libraries/Framework/Startup/RuntimeClasses.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/Output/GraphicsOutputLibrary.h"

#include <gtest/gtest.h>

namespace juce
{
/** Shows string arrays in test failures, one quoted text each. */
inline void PrintTo (const StringArray& texts, std::ostream* out)
{
    *out << "[";
    for (int i = 0; i < texts.size(); ++i)
        *out << (i > 0 ? ", " : "") << "\"" << texts[i] << "\"";
    *out << "]";
}
} // namespace juce

namespace elementTestSupport
{
/** The life-cycle calls of the recording elements, "preload c1" and so on. */
inline juce::StringArray& callLog()
{
    static juce::StringArray log;
    return log;
}

/** An annotated element with a vector of children, one dependent part and a vector of elements of
    any kind, which logs its
    preloads, unloads, activations and deactivations and can refuse the first two. */
class RecordingElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (RecordingElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RecordingElement::children, "OwnedVector(RecordingElement)", "children");
        c.variable (&RecordingElement::part, "OwnedPointer(RecordingElement)", "part");
        c.variable (&RecordingElement::opacity, "Percentage", "opacity");
        c.variable (&RecordingElement::others, "OwnedVector(Element)", "others");
        c.variable (&RecordingElement::link, "WeakPointer(Element)", "link");
    }

    RecordingElement()
    {
        children.setParent (this);
        part.setParent (this);
        opacity.setParent (this);
        others.setParent (this);
        link.setParent (this);
    }

    /** A new counted element labelled name. */
    static RecordingElement* make (const juce::String& name)
    {
        auto* element = static_cast<RecordingElement*> (qel::classOf<RecordingElement>()->createObject (nullptr));
        element->label.setValue (name, false);
        return element;
    }

    bool preload() override
    {
        log ("preload");
        return ! failPreload;
    }
    void unload() override { log ("unload"); }
    bool activate() override
    {
        log ("activate");
        return ! failActivate;
    }
    void deactivate() override { log ("deactivate"); }
    void preUpdate (vimor::FrameInformation& frame) override
    {
        ++numUpdates;
        AnnotatedElement::preUpdate (frame);
    }
    std::int64_t computeContentVersion() override
    {
        ++numComputes;
        return AnnotatedElement::computeContentVersion();
    }
    bool isFrameProfiled() const override { return profiled; }
    bool checkValidity (qel::SuccessStatus& result) override
    {
        if (invalidMessage.isEmpty())
            return AnnotatedElement::checkValidity (result);
        result.setError (invalidMessage);
        return false;
    }

    void log (const char* what) { callLog().add (juce::String (what) + " " + label.getValue()); }

    qel::OwnedVector<RecordingElement> children;
    qel::OwnedPointer<RecordingElement> part;
    qel::Percentage opacity;
    /** Elements of any kind. */
    qel::OwnedVector<vimor::Element> others;
    /** Another element this one refers to. */
    qel::WeakPointer<vimor::Element> link;
    bool failPreload = false;
    bool profiled = false;
    juce::String invalidMessage;
    bool failActivate = false;
    int numUpdates = 0;
    int numComputes = 0;
};

/** Dynamic variables holding a recording element "dynamic" (through an owned pointer) and a
    number. */
class TestDynamicVariables : public qel::DynamicVariableVector
{
    QEL_OBJECT (TestDynamicVariables, qel::DynamicVariableVector)

public:
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override
    {
        qel::OwnedPointer<RecordingElement> element;
        element.set (RecordingElement::make ("dynamic"), false);
        declarator.declare ("element", element, nullptr, {});
        element.set (nullptr, false);
        declarator.declare ("number", qel::Real (2.0), nullptr, {});
    }
};

/** An element whose children sit in every kind of place the child index knows, and one that it
    does not know (a pointer declared to hold any object). */
class IndexedElement : public vimor::Element
{
    QEL_OBJECT (IndexedElement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&IndexedElement::held, "RecordingElement", "held");
        c.variable (&IndexedElement::anything, "OwnedPointer(Object)", "anything");
        c.variable (&IndexedElement::byName, "Map({key=String,value=RecordingElement})", "byName");
        c.variable (&IndexedElement::items, "OwnedVector(RecordingElement)", "items");
        c.variable (&IndexedElement::dynamic, "TestDynamicVariables", "dynamic");
    }

    IndexedElement()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &held, &anything, &byName, &items, &dynamic })
            member->setParent (this);
        held.label.setValue ("held", false);
    }
    ~IndexedElement() override
    {
        anything.set (nullptr, false);
        byName.clear (false);
    }

    RecordingElement held;
    qel::ObjectOwnedPointer anything;
    qel::StringMap<RecordingElement> byName;
    qel::OwnedVector<RecordingElement> items;
    TestDynamicVariables dynamic;
};

//==============================================================================
// Stand-ins for the classes of later components that elements know by name.

class ParameterTool : public vimor::Tool
{
    QEL_OBJECT (ParameterTool, vimor::Tool)
};

class VariableTool : public vimor::Tool
{
    QEL_OBJECT (VariableTool, vimor::Tool)
};

class ParameterBank : public vimor::Tool
{
    QEL_OBJECT (ParameterBank, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ParameterBank::parameters, "OwnedVector(Tool)", "parameters"); }
    ParameterBank() { parameters.setParent (this); }
    vimor::ToolVector parameters;
};

class Animation : public vimor::Tool
{
    QEL_OBJECT (Animation, vimor::Tool)
};

class CueTransport : public qel::Object
{
    QEL_OBJECT (CueTransport, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CueTransport::position, "Real", "position"); }
    CueTransport() { position.setParent (this); }
    qel::Real position;
};

class Cue : public Animation
{
    QEL_OBJECT (Cue, Animation)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&Cue::transport, "CueTransport", "transport"); }
    Cue() { transport.setParent (this); }
    CueTransport transport;
};

class AnimationBank : public vimor::Tool
{
    QEL_OBJECT (AnimationBank, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&AnimationBank::animations, "OwnedVector(Animation)", "animations"); }
    AnimationBank() { animations.setParent (this); }
    qel::OwnedVector<Animation> animations;
};

class StandalonePlayer : public vimor::Tool
{
    QEL_OBJECT (StandalonePlayer, vimor::Tool)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&StandalonePlayer::speed, "Real", "speed", { { "default", "1.0" } }); }
    StandalonePlayer() : speed (1.0) { speed.setParent (this); }
    qel::Real speed;
};

class StandalonePlayableCueTransport : public CueTransport
{
    QEL_OBJECT (StandalonePlayableCueTransport, CueTransport)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&StandalonePlayableCueTransport::player, "OwnedPointer(StandalonePlayer)", "player"); }
    StandalonePlayableCueTransport() { player.setParent (this); }
    ~StandalonePlayableCueTransport() override { player.set (nullptr, false); }
    qel::OwnedPointer<StandalonePlayer> player;
};

/** An annotated element with a standalone-playable transport. */
class PlayableElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (PlayableElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PlayableElement::transport, "StandalonePlayableCueTransport", "transport"); }
    PlayableElement() { transport.setParent (this); }
    StandalonePlayableCueTransport transport;
};

/** A placement translating by (x, y, z). */
class TestPlacement : public vimor::Element, public vimor::PlacementMatrixProvider
{
    QEL_OBJECT (TestPlacement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestPlacement::x, "Real", "x");
        c.variable (&TestPlacement::y, "Real", "y");
        c.variable (&TestPlacement::z, "Real", "z");
    }
    TestPlacement()
    {
        x.setParent (this);
        y.setParent (this);
        z.setParent (this);
    }
    vimor::PlacementMatrix getPlacementMatrix() const override
    {
        auto m = vimor::PlacementAwareElementVisitor::identity();
        m[12] = (float) x.getValue();
        m[13] = (float) y.getValue();
        m[14] = (float) z.getValue();
        return m;
    }
    qel::Real x, y, z;
};

/** A 3D node: tools, a generator, a renderer and a placement. */
class TestNode : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestNode, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestNode::generator, "OwnedPointer(RecordingElement)", "generator");
        c.variable (&TestNode::renderer, "OwnedPointer(RecordingElement)", "renderer");
        c.variable (&TestNode::placement, "OwnedPointer(TestPlacement)", "placement");
    }
    TestNode()
    {
        generator.setParent (this);
        renderer.setParent (this);
        placement.setParent (this);
    }
    void accept (vimor::ElementVisitor& visitor) override { visitor.visitNode (*this); }

    qel::OwnedPointer<RecordingElement> generator, renderer;
    qel::OwnedPointer<TestPlacement> placement;
};

/** A project whose pipeline and master scene are held in place. */
class TestProject : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestProject, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestProject::pipeline, "RecordingElement", "pipeline");
        c.variable (&TestProject::masterScene, "RecordingElement", "masterScene");
    }
    TestProject()
    {
        pipeline.setParent (this);
        masterScene.setParent (this);
        pipeline.label.setValue ("pipeline", false);
        masterScene.label.setValue ("masterScene", false);
    }
    void accept (vimor::ElementVisitor& visitor) override { visitor.visitProject (*this); }

    RecordingElement pipeline, masterScene;
};

/** An element with a seed that may change at each activation. */
class SeededElement : public vimor::Element
{
    QEL_OBJECT (SeededElement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&SeededElement::seed, "Seed", "seed"); }
    SeededElement() { seed.setParent (this); }
    qel::Seed seed;
};

/** A class that is both deprecated and hidden from users. */
class SecretElement : public vimor::Element
{
    QEL_OBJECT (SecretElement, vimor::Element)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.attribute ("friendlyName", "\"Old Thing\"");
        c.attribute ("deprecated", "True");
        c.attribute ("secret", "True");
        c.attribute ("deprecationMessage", "\"Use New Thing instead\"");
    }
};

/** An element with presettable values of several kinds, a read-only one and an excluded one. */
class PresetElement : public vimor::AnnotatedElement
{
    QEL_OBJECT (PresetElement, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PresetElement::gain, "Real", "gain", { { "default", "1.0" } });
        c.variable (&PresetElement::title, "String", "title", { { "default", "\"untitled\"" } });
        c.variable (&PresetElement::count, "Integer", "count", { { "default", "3" } });
        c.readOnlyVariable (&PresetElement::computed, "Integer", "computed");
        c.variable (&PresetElement::excluded, "Real", "excluded", { { "excludeFromPresets", "True" } });
    }
    PresetElement()
        : gain (1.0), title ("untitled"), count (3)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &gain, &title, &count, &computed, &excluded })
            member->setParent (this);
    }

    qel::Real gain;
    qel::StringObject title;
    qel::Integer count;
    qel::Integer computed;
    qel::Real excluded;
};

//==============================================================================
/** A service with the spaces "engine" and "data"; its context records what it reports. */
class ElementService : public qel::Service
{
    QEL_OBJECT (ElementService, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ElementService::engineSpace, "ObjectSpace", "engineSpace");
        c.variable (&ElementService::dataSpace, "ObjectSpace", "dataSpace");
    }

    explicit ElementService (const juce::String& serviceName = "rendering")
        : qel::Service (serviceName), engineSpace ("engine"), dataSpace ("data")
    {
        engineSpace.setParent (this);
        dataSpace.setParent (this);
        history.setParent (this);
        context.addView (new serviceTestSupport::LockedRecordingView (reports, lock));
        history.clear ("Start");
    }
    ~ElementService() override
    {
        dataSpace.clear();
        engineSpace.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::History* createTransactionRecord (qel::Object&, qel::ObjectSpace&) override { return &history; }

    /** The number of edits recorded in the history. */
    int numEdits() const { return history.transactions.size() - 1; }

    /** The reports starting with prefix ("Error: ", "Warning: "), without it. */
    juce::StringArray reported (const juce::String& prefix) const
    {
        juce::StringArray found;
        for (auto& line : reports)
            if (line.startsWith (prefix))
                found.add (line.substring (prefix.length()));
        return found;
    }

    qel::ObjectSpace engineSpace, dataSpace;
    qel::History history;
    qel::ExecutionContext context;
    juce::StringArray reports;
    juce::CriticalSection lock;
};

//==============================================================================
/** The test classes, each registered only where no library declares its name. */
class ElementTestLibrary : public qel::Library
{
public:
    ElementTestLibrary()
    {
        qel::declareClass<RecordingElement> (*this, "RecordingElement", "AnnotatedElement");
        qel::declareClass<TestDynamicVariables> (*this, "TestDynamicVariables", "DynamicVariableVector");
        qel::declareClass<IndexedElement> (*this, "IndexedElement", "Element");
        declareIfAbsent<ParameterTool> ("Parameter", "Tool");
        declareIfAbsent<VariableTool> ("VariableTool", "Tool");
        declareIfAbsent<ParameterBank> ("ParameterBank", "Tool");
        declareIfAbsent<Animation> ("Animation", "Tool");
        declareIfAbsent<CueTransport> ("CueTransport", "Object");
        declareIfAbsent<Cue> ("Cue", "Animation");
        declareIfAbsent<AnimationBank> ("AnimationBank", "Tool");
        declareIfAbsent<StandalonePlayer> ("StandalonePlayer", "Tool");
        declareIfAbsent<StandalonePlayableCueTransport> ("StandalonePlayableCueTransport", "CueTransport");
        qel::declareClass<PlayableElement> (*this, "PlayableElement", "AnnotatedElement");
        qel::declareClass<TestPlacement> (*this, "TestPlacement", "Element");
        qel::declareClass<TestNode> (*this, "TestNode", "AnnotatedElement");
        qel::declareClass<TestProject> (*this, "TestProject", "AnnotatedElement");
        qel::declareClass<SeededElement> (*this, "SeededElement", "Element");
        qel::declareClass<SecretElement> (*this, "SecretElement", "Element");
        qel::declareClass<PresetElement> (*this, "PresetElement", "AnnotatedElement");
        qel::declareClass<ElementService> (*this, "ElementService", "Service");
    }
    juce::String getName() const override { return "ElementTests"; }

private:
    template <class T>
    void declareIfAbsent (const juce::String& name, const juce::String& base)
    {
        if (qel::findClassByName (name) == nullptr)
            qel::declareClass<T> (*this, name, base);
    }
};

/** The framework, graphics and SDK classes, the engine and element libraries and the test classes. */
/** The execution-context classes, when no loaded library declares them yet. */
class EngineMemberClasses : public qel::Library
{
public:
    EngineMemberClasses()
    {
        if (qel::findClassByName ("GroupIssue") == nullptr)
            qel::declareExecutionContextClasses (*this);
        // The devices count arrivals with classes of the tool library, which may come later.
        if (qel::findClassByName ("CountAndRate") == nullptr)
            vimor::declareArrivalStatisticsClasses (*this);
    }
    juce::String getName() const override { return "EngineMemberClasses"; }
};

/** What the engine's members are made of: issues, network addresses, graphics windows and card
    properties, and the task group. Before the engine library. */
inline void ensureEngineMemberLibraries()
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("EngineMemberClasses") == nullptr)
        top.addChildLibrary (new EngineMemberClasses());
    if (qel::findClassByName ("NetworkPort") == nullptr)
        top.addChildLibrary (qel::createQelNetworkLibrary());
    if (qel::findClassByName ("GraphicsCardProperties") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    if (qel::findClassByName ("GraphicsWindow") == nullptr)
        top.addChildLibrary (new graphics::GraphicsOutputLibrary());
    if (top.findChildLibrary ("File") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKFileLibrary());
}

/** Adds the element library when it is missing. The engine and the image export task name
    element classes, declared only now: they are declared again. */
inline void addElementLibrary()
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("Element") != nullptr)
        return;
    top.addChildLibrary (new vimor::VimorSDKElementLibrary());
    for (auto* name : { "Engine", "ImageExportTask" })
        if (auto* cls = qel::findClassByName (name))
        {
            cls->deinitialize();
            cls->initialize();
        }
}

inline void ensureElementClasses()
{
    transactionTestSupport::ensureTransactionClasses();
    auto& top = qel::getTopLevelLibrary();
    // The value types first: the engine's devices declare variables of SDK and graphics types.
    vimortest::ensureSdkLibraries();
    ensureEngineMemberLibraries();
    if (top.findChildLibrary ("Engine") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
    addElementLibrary();
    // Made while the tool library held the stand-ins' names, which are free again: made anew.
    if (top.findChildLibrary ("ElementTests") != nullptr)
        for (auto* name : { "Parameter", "VariableTool", "ParameterBank", "Animation", "CueTransport", "Cue", "AnimationBank", "StandalonePlayer", "StandalonePlayableCueTransport" })
            if (qel::findClassByName (name) == nullptr)
            {
                top.removeChildLibrary ("ElementTests");
                break;
            }
    if (top.findChildLibrary ("ElementTests") == nullptr)
        top.addChildLibrary (new ElementTestLibrary());
}

/** The element classes with the file classes: the preset library file, declared while the file
    library was missing, is declared again on its composite-file base. */
inline void ensureElementAndFileClasses()
{
    fileTestSupport::ensureFileClasses();
    ensureElementClasses();
    auto* cls = qel::findClassByName ("ElementPresetLibraryFile");
    if (cls != nullptr && cls->getInitializedBaseClass() == nullptr)
    {
        cls->deinitialize();
        cls->initialize();
    }
}

/** A counted object of a registered class, taken with one reference and released with the holder. */
template <class T>
struct Holder
{
    Holder() : object (static_cast<T*> (qel::classOf<T>()->createObject (nullptr))) { object->addReference(); }
    explicit Holder (T* taken) : object (taken) { object->addReference(); }
    ~Holder() { object->releaseReference(); }
    Holder (const Holder&) = delete;
    Holder& operator= (const Holder&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

/** A new document of the file library's class for content of class T, without content. */
template <class T>
vimor::Document* documentOf()
{
    auto* cls = qel::findTemplateClass ("Document", qel::classOf<T>());
    return cls != nullptr ? dynamic_cast<vimor::Document*> (cls->createObject (nullptr)) : nullptr;
}

/** The class system, for a suite. */
class ElementSuite : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureElementClasses(); }
    void SetUp() override { callLog().clear(); }
};

/** A service whose thread is the test's own, with an engine at the root of its "engine" space and
    a history for its edits. Named "rendering" by default: the elements' change handling runs. */
class ServiceFixture : public ElementSuite
{
protected:
    explicit ServiceFixture (const juce::String& serviceName = "rendering")
        : service (serviceName), program ({ &service })
    {
    }

    void SetUp() override
    {
        ElementSuite::SetUp();
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
    }

    void TearDown() override
    {
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Makes element the root of the data space. */
    template <class T>
    T& adopt (T* element)
    {
        service.dataSpace.setRootObject (*element, false);
        return *element;
    }

    /** Advances the engine's frame and updates element with it. */
    void step (vimor::Element& element)
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        element.update (frame);
    }

    ElementService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
};

/** A fixture on a service named "rendering". */
class RenderingFixture : public ServiceFixture
{
};

} // namespace elementTestSupport
