// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class SignatureNode;
class StructModel;

/**
    One parameter of a signature node: a value for a member of the node's struct (bool, int
    or float), or the node, or list of nodes, whose instances bind an interface-typed member.
*/
class SignatureParameter
{
public:
    /** The kinds of value. */
    enum Kind : int
    {
        boolKind = 0,
        intKind = 1,
        floatKind = 2,
        nodeKind = 3,
        nodeListKind = 4
    };

    /** A parameter of that kind and member name; its value is set by the caller. */
    SignatureParameter (int kind, std::string name);
    ~SignatureParameter();

    SignatureParameter (const SignatureParameter&) = delete;
    SignatureParameter& operator= (const SignatureParameter&) = delete;

    /**
        The value's text: "true" or "false"; the int in decimal; the float in fixed notation
        with nine decimals ("0.500000000"); a node's text; "[" then the list's texts joined by
        ", " (an absent node "null") then "]"; "<wrong type>" for any other kind.
    */
    std::string toString() const;

    /** One of Kind. */
    int kind;
    /** The member of the struct that the parameter sets. */
    std::string name;

    /** The value of a bool parameter. */
    bool boolValue = false;
    /** The value of an int parameter. */
    std::int32_t intValue = 0;
    /** The value of a float parameter. */
    double floatValue = 0.0;
    /** The node of a node parameter; owned. */
    std::unique_ptr<SignatureNode> node;
    /** The nodes of a node-list parameter; owned, possibly with absent entries. */
    std::vector<std::unique_ptr<SignatureNode>> nodes;
};

/**
    One struct choice of a shader signature: the struct model to instantiate, the custom
    source code to merge into it, and the parameters that set its members.
*/
class SignatureNode
{
public:
    /** A node of the model (not owned), without custom code or parameters. */
    explicit SignatureNode (StructModel* structModel) noexcept : structModel (structModel) {}
    /** Destroys the parameters. */
    ~SignatureNode();

    SignatureNode (const SignatureNode&) = delete;
    SignatureNode& operator= (const SignatureNode&) = delete;

    /** Appends a parameter of the kind and name (its value unset) and returns it. */
    SignatureParameter& addParameter (int kind, const std::string& name);

    /** Appends a bool value. */
    void addBool (const std::string& name, bool value);
    /** Appends an int value. */
    void addInt (const std::string& name, std::int32_t value);
    /** Appends a float value. */
    void addFloat (const std::string& name, double value);
    /** Appends a bound node, taking it. */
    void addNode (const std::string& name, std::unique_ptr<SignatureNode> node);
    /** Appends a list of bound nodes, taking them. */
    void addNodeList (const std::string& name, std::vector<std::unique_ptr<SignatureNode>> nodes);

    /** Index of the first parameter of exactly that name, or -1. */
    int findParameter (const std::string& name) const;
    /** Number of parameters. */
    int getNumParameters() const noexcept { return (int) parameters.size(); }

    /** Destroys the parameters and empties the custom code. */
    void clear();

    /**
        The struct's name; with parameters "<" then each "name = value" joined by ", " then
        ">"; with custom code " [" its length in bytes " bytes source code]":
        `Light<mode = 2> [120 bytes source code]`.
    */
    std::string toString() const;

    /** The struct model to instantiate; not owned. */
    StructModel* structModel;
    /** kglsl text merged into the struct; empty for none. */
    std::string customSourceCode;
    /** The parameters in order. */
    std::vector<std::unique_ptr<SignatureParameter>> parameters;
};

/**
    What one program is generated from: a tree of struct choices rooted at the stage struct,
    with the values and custom code of its nodes and three options. Its text form names the
    program in logs.

    @code
    auto root = std::make_unique<SignatureNode> (library.findStruct ("ColorFragment"));
    root->addNode ("source", std::make_unique<SignatureNode> (library.findStruct ("Red")));
    root->addBool ("inverted", true);
    ShaderSignature signature (std::move (root), false, nullptr, true);
    signature.toString();   // "ColorFragment<source = Red, inverted = true>"
    @endcode
*/
class ShaderSignature
{
public:
    /** A signature of the root (taken) and options. */
    ShaderSignature (std::unique_ptr<SignatureNode> root, bool vargs, StructModel* globalsStruct, bool foldConstants) noexcept;
    ~ShaderSignature();

    ShaderSignature (const ShaderSignature&) = delete;
    ShaderSignature& operator= (const ShaderSignature&) = delete;

    /** The root's text, followed by " (=>vargs)" when vargs is set and " (max_vertices = N)"
        when maximumOutputVertices is. */
    std::string toString() const;

    /** The node of the stage struct; owned. */
    std::unique_ptr<SignatureNode> root;
    /** The vertex stage feeds a geometry stage: its outputs are named "vargs_" + member. */
    bool vargs;
    /** The struct of the program's "globals" uniform, or null; not owned. */
    StructModel* globalsStruct;
    /** Every extracted function is constant-folded. */
    bool foldConstants;
    /** The max_vertices a geometry stage declares instead of its layout's; 0 keeps the layout's. */
    int maximumOutputVertices = 0;
};
} // namespace kglsl
