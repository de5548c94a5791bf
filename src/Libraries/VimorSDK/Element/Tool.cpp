// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/Tool.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"

namespace vimor
{
// Supplies the neutral behaviour of tools and the rules by which two kinds of tool depend on where
// they sit. Both rules climb the parent chain: an exposable tool asks the vector holding it
// whether "expose" applies, and a description tool looks for a document above its owner. A tool
// without the expected parents gets a hidden "expose" or no copying, not an error.
void Tool::accept (ElementVisitor& visitor)
{
    visitor.visitTool (*this);
}

std::int64_t Tool::computeContentVersion()
{
    return 0;
}

void Tool::renderOwnerHelpers (GraphicsRenderer&) {}

void renderToolsOwnerHelpers (ToolVector& tools, GraphicsRenderer& renderer)
{
    // Empty slots and tools in any state other than active are skipped.
    for (int i = 0; i < tools.size(); ++i)
        if (auto* tool = tools.get (i); tool != nullptr && tool->activation.getValue() == qel::ActivationState::active)
            tool->renderOwnerHelpers (renderer);
}

//==============================================================================
void ExposableTool::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExposableTool::expose, "Boolean", "expose", { { "default", "True" } });
}

ExposableTool::ExposableTool()
    : expose (true)
{
    // Runs in the constructor body because the members must exist before they get this tool as
    // their parent.
    qel::parentDeclaredMembers (*this);
}

bool ExposableTool::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &expose)
        return Tool::isVariableVisible (variable, declarator);
    // The vector's declared element class decides, not the tool's own class: a vector of
    // ExposableTool shows the variable. A tool with no parent, or held by something other than a
    // vector, hides it.
    auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (getParent());
    auto* elementClass = vector != nullptr ? vector->getElementClass() : nullptr;
    return elementClass != nullptr && elementClass->findVariableSignature ("expose") != nullptr;
}

//==============================================================================
void DescriptionTool::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"author\"");
}

void DescriptionTool::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DescriptionTool::author, "String", "author");
    c.variable (&DescriptionTool::description, "MultiLineString", "description");
}

DescriptionTool::DescriptionTool()
{
    qel::parentDeclaredMembers (*this);
}

bool DescriptionTool::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without reading the value reports the name as handled, so the base never sees
    // it.
    if (name == "preview")
        return true;
    return Tool::loadVariable (importer, name);
}

void DescriptionTool::childChanged (qel::Object* child, qel::Object* origin)
{
    // Either edit copies both texts, so the document receives the pair as it stands now.
    if ((child == &author || child == &description) && namedClasses::isServiceThreadNamed ("data"))
    {
        // The tool sits in the tools of an annotated element: tool -> vector -> element.
        auto* owner = getParent() != nullptr ? getParent()->getParent() : nullptr;
        // The document must be exactly two levels above the owner. For an element nested deeper,
        // the object found here has another class and nothing is copied.
        auto* holder = owner != nullptr ? owner->getParent() : nullptr;
        auto* document = holder != nullptr ? holder->getParent() : nullptr;
        if (namedClasses::isOfClass (document, "Document"))
        {
            if (auto* documentAuthor = dynamic_cast<qel::StringObject*> (document->findVariable ("author")))
                documentAuthor->setValue (author.getValue(), true);
            if (auto* documentDescription = dynamic_cast<qel::StringObject*> (document->findVariable ("description")))
                documentDescription->setValue (description.getValue(), true);
        }
    }
    Tool::childChanged (child, origin);
}

} // namespace vimor
