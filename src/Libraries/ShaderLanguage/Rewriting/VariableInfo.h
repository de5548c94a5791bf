// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kglsl
{
class GLSLNode;
class GLSLStructSpecifier;
class GLSLTypeSpecifier;
class GLSLVariable;

/**
    What a name refers to at one point of a tree: the entry of a rewriting scope, and the
    result of type computation. A new record has every field empty, false or zero.
*/
struct VariableInfo
{
    /** How member-function extraction rewrites a use of the name (the `access` field). */
    enum Access : int
    {
        /** A member: the use becomes a member access on `_this_`. */
        memberAccess = 0,
        /** A stage variable: the use keeps its name. */
        stageVariableAccess = 1,
        /** A struct variable: the use becomes the struct's name, "_" and the name. */
        structVariableAccess = 2
    };

    /**
        Sets typeName to the text of the type's token (empty without one) and isArray to
        whether the type or the variable is an array; returns isArray. Other fields are kept.
    */
    bool setFromDeclaration (const GLSLTypeSpecifier* type, const GLSLVariable* variable);

    /** Where the name was declared (not owned), or null. */
    GLSLNode* declaration = nullptr;
    /** The type's text: a type name or a keyword such as "vec3"; empty without a type token. */
    std::string typeName;
    /** The name is an array whose element count is arraySize. */
    bool hasKnownSize = false;
    /** The type or the declarator is an array. */
    bool isArray = false;
    /** Element count when hasKnownSize. */
    std::int64_t arraySize = 0;
    /** One of Access. */
    int access = memberAccess;
};

/** One name scope: names in byte order, each with what it refers to. */
using Scope = std::map<std::string, VariableInfo>;

/**
    Enters the member variables of a struct into a scope: for each variable of each member
    declaration list (member functions are skipped) the entry of its name is created when
    missing; its declaration becomes the struct, its typeName and isArray those of the
    list's type and the variable. Other fields of an existing entry are kept.
*/
void declareMembers (const GLSLStructSpecifier& structSpecifier, Scope& scope);
} // namespace kglsl
