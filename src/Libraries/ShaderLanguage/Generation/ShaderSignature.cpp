// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"

#include "Libraries/ShaderLanguage/Library/StructModel.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace kglsl
{
// Builds the tree of nodes and parameters that a signature holds and renders it as text. The typed
// add functions all go through addParameter, which appends a parameter and returns a reference
// through which they fill the field that its kind uses. Text comes from mutual recursion: a node
// prints its parameters, and a node-valued parameter prints its nodes. Ownership runs down from
// the root through unique_ptr, while struct models are only pointed at.
SignatureParameter::SignatureParameter (int kindToUse, std::string nameToUse) : kind (kindToUse), name (std::move (nameToUse))
{
}

// Defined here because deleting through the unique_ptr members needs the whole SignatureNode type,
// which is only forward declared where the header defines this class.
SignatureParameter::~SignatureParameter() = default;

std::string SignatureParameter::toString() const
{
    switch (kind)
    {
        case boolKind:
            return boolValue ? "true" : "false";

        case intKind:
            return std::to_string (intValue);

        case floatKind:
        {
            std::ostringstream text;
            // A new stream takes the global locale; the classic one keeps "." as the decimal point
            // and adds no digit grouping, so the text does not vary with the user's settings.
            text.imbue (std::locale::classic());
            // Floats that differ only past the ninth decimal give the same text: 1e-10 prints as
            // 0.000000000.
            text << std::fixed << std::setprecision (9) << floatValue;
            return text.str();
        }

        case nodeKind:
            return node != nullptr ? node->toString() : std::string ("null");

        case nodeListKind:
        {
            std::string text = "[";

            for (size_t i = 0; i < nodes.size(); ++i)
            {
                if (i > 0)
                    text += ", ";

                text += nodes[i] != nullptr ? nodes[i]->toString() : std::string ("null");
            }

            return text + "]";
        }

        default:
            return "<wrong type>";
    }
}

//==============================================================================
SignatureNode::~SignatureNode()
{
    clear();
}

SignatureParameter& SignatureNode::addParameter (int kind, const std::string& name)
{
    // Each parameter has its own heap object, so the returned reference stays valid when the
    // vector grows. Names are not checked for duplicates; findParameter then finds the earlier
    // one.
    parameters.push_back (std::make_unique<SignatureParameter> (kind, name));
    return *parameters.back();
}

void SignatureNode::addBool (const std::string& name, bool value)
{
    addParameter (SignatureParameter::boolKind, name).boolValue = value;
}

void SignatureNode::addInt (const std::string& name, std::int32_t value)
{
    addParameter (SignatureParameter::intKind, name).intValue = value;
}

void SignatureNode::addFloat (const std::string& name, double value)
{
    addParameter (SignatureParameter::floatKind, name).floatValue = value;
}

void SignatureNode::addNode (const std::string& name, std::unique_ptr<SignatureNode> node)
{
    addParameter (SignatureParameter::nodeKind, name).node = std::move (node);
}

void SignatureNode::addNodeList (const std::string& name, std::vector<std::unique_ptr<SignatureNode>> nodes)
{
    addParameter (SignatureParameter::nodeListKind, name).nodes = std::move (nodes);
}

int SignatureNode::findParameter (const std::string& name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i]->name == name)
            return (int) i;

    return -1;
}

void SignatureNode::clear()
{
    // structModel is kept, so the node can be filled again for the same struct.
    parameters.clear();
    customSourceCode.clear();
}

std::string SignatureNode::toString() const
{
    std::string text = structModel != nullptr ? structModel->name : std::string();

    if (! parameters.empty())
    {
        text += "<";

        for (size_t i = 0; i < parameters.size(); ++i)
            text += (i > 0 ? ", " : "") + parameters[i]->name + " = " + parameters[i]->toString();

        text += ">";
    }

    // Only the length is shown, so nodes whose custom codes differ but have equal sizes print
    // alike.
    if (! customSourceCode.empty())
        text += " [" + std::to_string (customSourceCode.size()) + " bytes source code]";

    return text;
}

//==============================================================================
ShaderSignature::ShaderSignature (std::unique_ptr<SignatureNode> rootToUse, bool vargsToUse, StructModel* globals, bool fold) noexcept
    : root (std::move (rootToUse)), vargs (vargsToUse), globalsStruct (globals), foldConstants (fold)
{
}

ShaderSignature::~ShaderSignature() = default;

std::string ShaderSignature::toString() const
{
    return (root != nullptr ? root->toString() : std::string()) + (vargs ? " (=>vargs)" : "") + (maximumOutputVertices > 0 ? " (max_vertices = " + std::to_string (maximumOutputVertices) + ")" : "");
}
} // namespace kglsl
