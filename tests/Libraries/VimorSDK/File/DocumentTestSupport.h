// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Element classes standing in for the layer generators of later components, hand-written
// document texts, and a data service whose media directory "Show" holds documents.
#pragma once

#include "../Element/ElementTestSupport.h"
#include "FileTestSupport.h"

#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Transaction/Transaction.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace documentTestSupport
{
/** Stands in for the layer generators, found by name; their documents end in ".compo". */
class TestLayerGenerator : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestLayerGenerator, vimor::AnnotatedElement)
public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("extension", "\"compo\""); }
    TestLayerGenerator() = default;
};

/** Stands in for a cue transport: a length and a time base. */
class TestTransport : public qel::Object
{
    QEL_OBJECT (TestTransport, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTransport::length, "Seconds", "length");
        c.variable (&TestTransport::timeBase, "Rational", "timeBase");
    }
    TestTransport()
    {
        length.setParent (this);
        timeBase.setParent (this);
    }
    qel::Seconds length;
    qel::Rational timeBase;
};

/** Stands in for the timeline cue, found by name. */
class TestTimeline : public qel::Object
{
    QEL_OBJECT (TestTimeline, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestTimeline::transport, "DocumentTestTransport", "transport"); }
    TestTimeline() { transport.setParent (this); }
    TestTransport transport;
};

/** A composition with a title and a main animation. */
class TestCompo : public TestLayerGenerator
{
    QEL_OBJECT (TestCompo, TestLayerGenerator)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestCompo::title, "String", "title");
        c.variable (&TestCompo::mainAnimation, "OwnedPointer(Object)", "mainAnimation");
    }
    TestCompo()
    {
        title.setParent (this);
        mainAnimation.setParent (this);
    }
    ~TestCompo() override { mainAnimation.set (nullptr, false); }
    qel::StringObject title;
    qel::ObjectOwnedPointer mainAnimation;
};

/** The test element classes, declared once. */
class DocumentTestClasses : public qel::Library
{
public:
    DocumentTestClasses()
    {
        if (qel::findClassByName ("LayerGenerator") == nullptr)
            qel::declareClass<TestLayerGenerator> (*this, "LayerGenerator", "AnnotatedElement");
        qel::declareClass<TestTransport> (*this, "DocumentTestTransport", "Object");
        if (qel::findClassByName ("TimelineCue") == nullptr)
            qel::declareClass<TestTimeline> (*this, "TimelineCue", "Object");
        qel::declareClass<TestCompo> (*this, "DocumentTestCompo", "LayerGenerator");
    }
    juce::String getName() const override { return "DocumentTestClasses"; }
};

/** Adds the element, file and document test classes once. The compositions are stand-in layer
    generators in C++, so "LayerGenerator" must name the stand-in: a layer component that another
    suite left loaded would give them the variables of the SDK's layer generator, whose accessors
    do not fit their objects. That component (with the layer tests' classes) goes first. */
inline void ensureDocumentClasses()
{
    elementTestSupport::ensureElementClasses();
    fileTestSupport::ensureFileClasses();
    auto& top = qel::getTopLevelLibrary();
    if (qel::findClassByName ("LayerGenerator") != qel::classOf<TestLayerGenerator>())
    {
        top.removeChildLibrary ("DocumentTestClasses");
        if (auto* sdk = top.findChildLibrary ("VimorSDK"))
        {
            sdk->removeChildLibrary ("LayerTests");
            sdk->removeChildLibrary ("Layer");
        }
    }
    if (top.findChildLibrary ("DocumentTestClasses") == nullptr)
        top.addChildLibrary (new DocumentTestClasses());
}

/** A suite whose classes are registered before its first test. */
class DocumentSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureDocumentClasses(); }
};

/** The text of a software version as documents store it. */
inline juce::String softwareVersionText()
{
    qel::SoftwareVersion version ("Vimor", "master", 2, 5, 17, {});
    return qel::toText (*qel::saveObjectToState (version, false)).trim();
}

/** A composition State with a title (object text) and a description tool. */
inline juce::String compoText (const juce::String& title)
{
    return "'DocumentTestCompo {title = " + title + ", tools = {=> 'DescriptionTool {author = \"Ann\", description = \"A show\"}}}";
}

/** A content file in the current form. */
inline juce::String compoFile (const juce::String& title)
{
    return "{\n  softwareVersion = " + softwareVersionText() + ",\n  content = => " + compoText (title) + ",\n  uiState = => {panel = 1}\n}\n";
}

/** A legacy content file: the composition as a bare owned pointer. */
inline juce::String legacyCompoFile (const juce::String& title)
{
    return "=> " + compoText (title) + "\n";
}

/** A legacy project content: a group labelled groupLabel, then a composition labelled contentLabel. */
inline juce::String legacyProjectFile (const juce::String& groupLabel, const juce::String& contentLabel)
{
    return "'ProjectContent {value = => {name = \"old\", content = {items = {"
           "=> 'GroupProjectItem {label = " +
           groupLabel + ", items = {}}, "
                        "=> 'ContentProjectItem {label = " +
           contentLabel + ", content = => 'LayerGeneratorContent @12 {title = \"main\"}}"
                          "}}}}\n";
}

/**
    A running data service whose media directory "Show" holds the documents of the tests.
    Documents are found in the data root, made by the file kinds.
*/
class DocumentServiceFixture : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite() { ensureDocumentClasses(); }

    /** demo.compo in the three forms, in the folders Single, Directory and Legacy of "Show". */
    void writeForms()
    {
        folders.file ("Show/Single/demo.compo", compoFile ("\"single\""));
        folders.file ("Show/Directory/demo.compo/.content", compoFile ("\"directory\""));
        folders.file ("Show/Legacy/demo.compo", legacyCompoFile ("\"legacy\""));
    }

    /** The document the file kinds made for the path inside "Show", or null; data thread. */
    vimor::Document* findDocument (const juce::String& path)
    {
        return dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/" + path));
    }
};

} // namespace documentTestSupport
