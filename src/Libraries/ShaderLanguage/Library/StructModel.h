// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"
#include "Libraries/ShaderLanguage/Library/VariableTable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLExternalDeclaration;
class GLSLFunctionDefinition;
class GLSLNode;
class GLSLStructDeclarationList;
class GLSLStructSpecifier;
class Rewriter;
class ShaderSignature;
class SourceFile;
class StructInstance;

/**
    The semantic model of one kglsl struct or interface: its member variables (inherited
    ones first), its member functions with inheritance and overriding resolved, its base and
    its declaring syntax node. The source library owns one per struct name; initialize fills
    it once and enforces the dialect's declaration rules, reporting on the library's context.

    @code
    if (auto* model = library.findStruct ("Blur"))
    {
        std::string input, output;
        if (model->getMainSignature (input, output))      // "VertexAttributes", "Fragment"
            ...
    }
    @endcode

    Instantiation (instantiate and its helpers) turns the model into GLSL for one set of
    bindings and caches the result per key; those members live with the generators that
    they drive (Generation/StructInstantiation.cpp).
*/
class StructModel : public VariableTable
{
public:
    /** An empty model of the library. */
    explicit StructModel (SourceLibrary* library = nullptr);
    /** Deletes the declaration when owned and every cached instance. */
    ~StructModel() override;

    StructModel (const StructModel&) = delete;
    StructModel& operator= (const StructModel&) = delete;

    /**
        Fills the model from its struct specifier: the base's members and functions first,
        then the struct's own. False when the base is unknown ("Unknown base struct X") or a
        struct leaves an inherited abstract function unimplemented ("Function 'S::f' needs
        to be implemented"); a bad member is reported and stops the walk, yet counts as
        success so that it yields no cascade of errors.
    */
    bool initialize (SourceLibrary* library, SourceFile* sourceFile, const std::string& name,
                     GLSLStructSpecifier* declaration, bool ownsDeclaration);

    /** Adds a member list's functions and variables in source order; false at the first failure. */
    bool addDeclarations (GLSLStructDeclarationList* members);

    /** Adds a member function or overrides the inherited one of that name; false with a message on a violation. */
    bool addFunction (GLSLFunctionDefinition* definition);

    /** Index of the first function of that name, or -1. */
    int findFunction (const std::string& functionName) const;
    /** Number of member functions. */
    int getNumFunctions() const noexcept { return (int) functions.size(); }

    /** Whether the declaration is an `interface`. */
    bool isInterface() const;

    /** The `kglslMain` definition (possibly inherited), or null with a message when it is missing or its parameters are not exactly one. */
    GLSLFunctionDefinition* findMainFunction() const;

    /** The printed type of `kglslMain`'s parameter and its printed return type; false when there is no valid entry point. */
    bool getMainSignature (std::string& parameterType, std::string& returnType) const;

    /** Index of the member `position`, or -1 with a message when it is missing or not vec3/vec4. */
    int findPositionMember() const;

    //==============================================================================
    // Instantiation.

    /**
        The instance of this struct for the key, from the cache or made now in a section
        "Instantiate <name>": custom code merged, bindings checked, the struct rewritten, its
        functions extracted (and folded when the signature asks), and for a stage struct
        (generateEntry) the stage's entry functions generated. Null when a check fails
        (retried next time) or the stage struct has no valid `kglslMain` or its functions
        cannot be extracted (cached as null).
    */
    StructInstance* instantiate (const InstantiationKey& key, bool generateEntry, ShaderStage stage, const ShaderSignature& signature);

    /**
        Whether every interface-typed member has a binding in the key, and every binding of a
        member that is no array holds an instance; reports the first that fails ("Missing type
        inline for variable 'S::m'").
    */
    bool checkTypeInlines (const InstantiationKey& key);

    /**
        A new model, not registered in the library, whose struct is this one's with the
        custom code merged in (its uniforms as members, its functions as member functions,
        its other globals as custom variables). Null when the code does not compile or the
        merged members fail the checks. The compiled code stays with the library, which may
        have registered its structs.
    */
    std::unique_ptr<StructModel> mergeCustomSourceCode (const std::string& unitName, const std::string& sourceText);

    /** The member list of an instance for the key: bound, flattened and valued members; nodes copied by the rewriter. */
    GLSLStructDeclarationList* buildInstanceMembers (Rewriter& rewriter, const InstantiationKey& key);

    //==============================================================================
    /** The file whose source declared the struct; null for a merged model. */
    SourceFile* sourceFile = nullptr;
    /** The struct specifier: keyword, name, members, base name. */
    GLSLStructSpecifier* declaration = nullptr;
    /** Whether the model deletes the declaration (merged models own a rewritten copy). */
    bool ownsDeclaration = false;
    /** The base struct or interface, or null. */
    StructModel* baseStruct = nullptr;
    /** The struct name. */
    std::string name;
    /** Global variables contributed by merged custom code. */
    VariableTable customVariables;
    /** Member functions: inherited first in the base's order, overrides in place, new ones appended; not owned. */
    std::vector<GLSLFunctionDefinition*> functions;
    /**
        What the instance cache tells apart: the key, and the stage and entry generation the
        instance was made for (both change the generated code).
    */
    struct InstanceCacheKey
    {
        InstantiationKey key;
        ShaderStage stage = fragmentStage;
        bool generateEntry = false;

        /** Key first, then stage, then entry generation. */
        bool operator<(const InstanceCacheKey& other) const;
    };

    /** Cached instances; null is a cached failure. */
    std::map<InstanceCacheKey, std::unique_ptr<StructInstance>> instances;
    /** Nodes the model owns besides its declaration: the custom variables of a merged model. */
    std::vector<std::unique_ptr<GLSLNode>> ownedNodes;
};
} // namespace kglsl
