// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/**
    An element attached to another element (its owner) to add behaviour or information to it
    without being part of its content: parameters, animations, links, descriptions. Tools live in
    the tools list of an annotated element and are loaded, activated and updated with it.
*/
class Tool : public Element
{
    QEL_OBJECT (Tool, Element)

public:
    /** An active tool. */
    Tool() = default;

    /** The visitor's visitTool. */
    void accept (ElementVisitor& visitor) override;
    /** 0: a tool never changes its owner's content version by itself. */
    std::int64_t computeContentVersion() override;

    /** Draws helpers for the element that owns the tool. Nothing here. */
    virtual void renderOwnerHelpers (GraphicsRenderer& renderer);
};

/** The tools of an annotated element. */
using ToolVector = qel::OwnedVector<Tool>;

/** renderOwnerHelpers on every active tool of tools, in order. */
void renderToolsOwnerHelpers (ToolVector& tools, GraphicsRenderer& renderer);

/** What an exposable tool shows outside its owner. */
class ExposableElementInterface
{
public:
    /** Destructor. */
    virtual ~ExposableElementInterface() = default;
    /** The object the tool exposes. */
    virtual qel::Object* getExposedObject() = 0;
    /** The value object the tool exposes; null here. */
    virtual qel::Object* getExposedValueObject() { return nullptr; }
};

/** A tool that can be exposed outside its owner, switched by expose. */
class ExposableTool : public Tool, public ExposableElementInterface
{
    QEL_OBJECT (ExposableTool, Tool)

public:
    /** Declares expose (default True). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Exposed. */
    ExposableTool();

    /** expose is visible only in a vector whose element class declares a variable "expose";
        other variables follow the object rule. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the tool is exposed. */
    qel::Boolean expose;
};

/** The base of tools that control their owner. */
class ControlTool : public Tool
{
    QEL_OBJECT (ControlTool, Tool)

public:
    /** An active control tool. */
    ControlTool() = default;
};

/**
    Free text about its owner: an author and a description. On a document's root element, edits
    of the texts made on the data service's thread are copied into the document.
*/
class DescriptionTool : public Tool
{
    QEL_OBJECT (DescriptionTool, Tool)

public:
    /** Declares mainValue = "author". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares author and description. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Empty texts. */
    DescriptionTool();

    /** Accepts and ignores the legacy "preview". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Copies edited texts into the document of a document's root element (data thread only),
        then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Who made the owner. */
    qel::StringObject author;
    /** What the owner is. */
    qel::MultiLineString description;
};

} // namespace vimor
