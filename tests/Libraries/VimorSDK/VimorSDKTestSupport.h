// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Loads the framework, graphics and SDK type classes under the top-level library for the SDK
// tests, and gives them canvases, owners and a service to put values in.
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Graphics/Buffer/GraphicsBufferLibrary.h"
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Libraries/VimorSDK/Type/CustomEnumerationDynamicVariable.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"
#include "Libraries/VimorSDK/Type/VimorSDKTypeLibrary.h"

#include <gtest/gtest.h>

#include <memory>

namespace vimortest
{
/** Holds the SDK's libraries under the name the SDK root library has. */
class SdkRootTestLibrary : public qel::Library
{
public:
    SdkRootTestLibrary() { addChildLibrary (new vimor::VimorSDKTypeLibrary()); }
    juce::String getName() const override { return "VimorSDK"; }
};

//==============================================================================
/** A canvas of settable size, resolution and rendering parameters that provides itself to its
    children (or nothing, when refusing), and records which child it was asked about. */
class TestCanvas : public qel::Object, public vimor::Canvas, public vimor::CanvasProvider
{
    QEL_OBJECT (TestCanvas, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestCanvas::position, "Canvas2dPosition", "position");
        c.variable (&TestCanvas::size, "Canvas2dSize", "size");
        c.variable (&TestCanvas::resolution, "InheritableImageResolution", "resolution");
        c.variable (&TestCanvas::renderingParameters, "RenderingParameters", "renderingParameters");
        c.variable (&TestCanvas::fixedParameters, "RenderingParameters", "fixedParameters", { { "canBeAutomatic", "False" } });
        c.variable (&TestCanvas::content, "ObjectOwnedPointer", "content");
    }

    TestCanvas() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &position, &size, &resolution, &renderingParameters, &fixedParameters, &content })
            member->setParent (this);
    }
    ~TestCanvas() override { content.set (nullptr, false); }

    glm::vec2 getSize() const override { return physicalSize; }
    glm::vec2 getResolution() const override { return pixels; }
    vimor::RenderingParameters* getRenderingParameters() const override { return providedParameters; }

    vimor::Canvas* getCanvasOf (qel::Object* child) override
    {
        askedAbout = child;
        return refuse ? nullptr : this;
    }
    vimor::Canvas* getCanvasOfDescendant (qel::Object* child) override
    {
        askedAbout = child;
        return descendantCanvas;
    }

    glm::vec2 physicalSize { 0.0f };
    glm::vec2 pixels { 0.0f };
    vimor::RenderingParameters* providedParameters = nullptr;
    vimor::Canvas* descendantCanvas = nullptr;
    bool refuse = false;
    qel::Object* askedAbout = nullptr;

    vimor::Canvas2dPosition position;
    vimor::Canvas2dSize size;
    vimor::InheritableImageResolution resolution;
    vimor::RenderingParameters renderingParameters;
    vimor::RenderingParameters fixedParameters;
    qel::ObjectOwnedPointer content { nullptr };
};

/** An element without canvas of its own, holding rendering parameters and a position. */
class TestElement : public qel::Object
{
    QEL_OBJECT (TestElement, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestElement::renderingParameters, "RenderingParameters", "renderingParameters");
        c.variable (&TestElement::position, "Canvas2dPosition", "position");
    }
    TestElement() : Object (staticMetaClass)
    {
        renderingParameters.setParent (this);
        position.setParent (this);
    }

    vimor::RenderingParameters renderingParameters;
    vimor::Canvas2dPosition position;
};

/** The composition and document classes, looked up by name by the rendering parameters; and an
    engine whose general configuration gives the current canvas unit. Declared only when the
    libraries that own them are not loaded. */
class TestCompo : public TestCanvas
{
    QEL_OBJECT (TestCompo, TestCanvas)
public:
    TestCompo() { setClass (staticMetaClass); }
};

class TestDocument : public qel::Object
{
    QEL_OBJECT (TestDocument, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestDocument::content, "ObjectOwnedPointer", "content"); }
    TestDocument() : Object (staticMetaClass) { content.setParent (this); }
    ~TestDocument() override { content.set (nullptr, false); }
    qel::ObjectOwnedPointer content { nullptr };
};

class TestGeneralConfiguration : public qel::Object
{
    QEL_OBJECT (TestGeneralConfiguration, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestGeneralConfiguration::currentCanvasUnit, "CanvasUnit", "currentCanvasUnit"); }
    TestGeneralConfiguration() : Object (staticMetaClass) { currentCanvasUnit.setParent (this); }
    vimor::CanvasUnit currentCanvasUnit;
};

class TestEngineConfiguration : public qel::Object
{
    QEL_OBJECT (TestEngineConfiguration, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestEngineConfiguration::general, "TestGeneralConfiguration", "general"); }
    TestEngineConfiguration() : Object (staticMetaClass) { general.setParent (this); }
    TestGeneralConfiguration general;
};

class TestEngine : public qel::Object
{
    QEL_OBJECT (TestEngine, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestEngine::configuration, "TestEngineConfiguration", "configuration");
        c.variable (&TestEngine::canvas, "TestCanvas", "canvas");
    }
    TestEngine() : Object (staticMetaClass)
    {
        configuration.setParent (this);
        canvas.setParent (this);
    }
    TestEngineConfiguration configuration;
    TestCanvas canvas;
};

/** The test owners. */
class SdkTestClasses : public qel::Library
{
public:
    SdkTestClasses()
    {
        qel::declareClass<TestCanvas> (*this, "TestCanvas", "Object");
        qel::declareClass<TestElement> (*this, "TestElement", "Object");
        if (qel::findClassByName ("Compo") == nullptr)
            qel::declareClass<TestCompo> (*this, "Compo", "TestCanvas");
        if (qel::findClassByName ("Document") == nullptr)
            qel::declareClass<TestDocument> (*this, "Document", "Object");
        qel::declareClass<TestGeneralConfiguration> (*this, "TestGeneralConfiguration", "Object");
        qel::declareClass<TestEngineConfiguration> (*this, "TestEngineConfiguration", "Object");
        if (qel::findClassByName ("Engine") == nullptr)
            qel::declareClass<TestEngine> (*this, "Engine", "Object");
    }
    juce::String getName() const override { return "SdkTestClasses"; }
};

/** Whether the classes "Compo", "Document" and "Engine" are the test's own (their libraries
    are not loaded). */
inline bool usesTestOwnerClasses()
{
    return qel::findClassByName ("Compo") == qel::classOf<TestCompo>() && qel::findClassByName ("Document") == qel::classOf<TestDocument>() && qel::findClassByName ("Engine") == qel::classOf<TestEngine>();
}

/** Adds the libraries to the top-level library unless they are there already. */
inline void ensureSdkLibraries()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Type") == nullptr)
        top.addChildLibrary (new graphics::GraphicsTypeLibrary());
    if (top.findChildLibrary ("Buffer") == nullptr)
        top.addChildLibrary (new graphics::GraphicsBufferLibrary());
    if (top.findChildLibrary ("VimorSDK") == nullptr)
        top.addChildLibrary (new SdkRootTestLibrary());
    if (top.findChildLibrary ("SdkTestClasses") == nullptr)
        top.addChildLibrary (new SdkTestClasses());
}

/** The SDK's "Type" library. */
inline qel::Library* sdkTypeLibrary()
{
    return qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Type");
}

/** A counted instance of a registered class, released with the holder. */
template <class T>
struct Made
{
    explicit Made (const juce::String& className)
        : object (dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr)))
    {
        if (object != nullptr)
            object->addReference();
    }
    ~Made()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    Made (const Made&) = delete;
    Made& operator= (const Made&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

/** Counts objectChanged calls on the object it watches. */
class ChangeCounter : public qel::View
{
public:
    explicit ChangeCounter (qel::Object& object) : watched (object) { attachTo (&object, false); }
    void objectChanged (qel::Object* viewed, qel::Object*) override
    {
        if (viewed == &watched)
            ++count;
    }
    int count = 0;

private:
    qel::Object& watched;
};

/** A counted object (taken with one reference) released with the holder. */
class Held
{
public:
    explicit Held (qel::Object* taken = nullptr) : object (taken)
    {
        if (object != nullptr)
            object->addReference();
    }
    Held (Held&& other) noexcept : object (other.object) { other.object = nullptr; }
    ~Held()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;
    /** The object as T, or null. */
    template <class T>
    T* as() const
    {
        return dynamic_cast<T*> (object);
    }
    qel::Object* object;
};

/** Saves the object as object text and reads it back into a new object of the saved class. */
inline Held roundTripThroughText (const qel::Object& object, juce::String& errors, bool skipDefaults = false)
{
    auto state = qel::saveObjectToState (object, skipDefaults);
    qel::ToStringExecutionContext context (&errors);
    auto parsed = qel::State::parse (context, qel::toText (*state), "round trip");
    if (parsed == nullptr)
        return Held();
    return Held (qel::createObjectFromState (context, parsed, qel::importDiscardsOutdated, nullptr));
}

/** Loads object text into an existing object; the errors go to errors. */
inline bool loadText (qel::Object& object, const juce::String& text, juce::String& errors)
{
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    return state != nullptr && qel::loadObjectFromState (object, context, state, qel::importDiscardsOutdated);
}

/** A service stepped by the test's own thread, whose steps deliver the triggers fired on it. */
class SdkTestService : public qel::Service
{
    QEL_OBJECT (SdkTestService, qel::Service)
public:
    SdkTestService() : qel::Service ("sdktest") { recordThreadId(); }
    ~SdkTestService() override { qel::AsyncTriggerQueue::setCurrent (nullptr); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ExecutionContext context;
};

/** A suite whose classes are registered before its first test. */
class SdkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureSdkLibraries(); }
};

} // namespace vimortest
