// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLFunctionDefinition;
class StructInstance;
class StructModel;

/**
    Which members of the plain structs a stage's code reads, by struct type and member, across
    functions and whole-struct copies: a member counts as read where an expression of its struct's
    type (or of a type the analysis cannot tell) names it outside a store that is itself dead. A
    store is dead when it writes, free of side effects, into a member nothing reads or into one of
    the given outputs. Equality of two structs reads all their members; raw code reads every name
    it contains; a struct of a global declaration has all its members read.

    The stage's outputs must be read by the next stage only: no transform feedback, and a geometry
    stage reads all its inputs. The caller leaves those out.
*/
class DeadStoreAnalysis
{
public:
    /** Analyses the functions of a program's stage: structs are the plain structs its code uses,
        globals (when not null, and left out of structs) the struct of the uniform "globals", and
        deadOutputs the global outputs the next stage does not read. */
    DeadStoreAnalysis (const std::vector<StructInstance*>& instances, const std::vector<GLSLFunctionDefinition*>& functions,
                       const std::vector<StructModel*>& structs, const StructModel* globals, const std::set<std::string>& deadOutputs);
    ~DeadStoreAnalysis();

    /** Whether the member of the plain struct is read. */
    bool isRead (const std::string& structName, const std::string& member) const;
    /** Whether a function other than main, or raw code, names the global variable. */
    bool isGlobalNamed (const std::string& name) const;

    /**
        Sets replaced to copies of the functions that hold dead stores, without them (owned
        through owned), a function already in replaced being copied from its copy. Returns
        whether any function changed.
    */
    bool removeDeadStores (std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*>& replaced, std::vector<std::unique_ptr<GLSLFunctionDefinition>>& owned);

    struct State;

private:
    std::unique_ptr<State> state;
};

/**
    The members of the fragment stage's input struct (the second parameter of the root's entry
    point) that its code never reads, in declaration order: the vertex stage need not write their
    outputs. Empty when the entry point cannot be found.
*/
std::vector<std::string> findUnreadFragmentInputs (StructInstance& root, const std::vector<StructInstance*>& instances,
                                                   const std::vector<GLSLFunctionDefinition*>& functions, const std::vector<StructModel*>& structs,
                                                   const StructModel* globals);
} // namespace kglsl
