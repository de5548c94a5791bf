// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

#include <cstdint>
#include <vector>

namespace qel
{
class ExecutionContext;
class ObjectConverter;
} // namespace qel

namespace graphics
{
class GLFunctions;
class GLProgram;
struct GLUniform;

/** One move along a uniform's path, with the object it starts from when the path was recorded. */
struct UniformPathStep
{
    /** Kinds: 0 variable by index, 1 weak target, 2 owned target, 3 shared target, 4 shader object of
        a convertible, 5 selection element, 6 owned-vector element, 7 custom shader dynamic variable
        value, 8 custom shader input object. */
    int kind = 0;
    /** The variable, element, dynamic-variable or input index. */
    std::int64_t index = 0;
    /** The object the step starts from. */
    qel::Object* expected = nullptr;
};

/** The path from a stage object to the object supplying one active uniform. */
struct UniformBinding
{
    /** The index of the uniform record in the program. */
    int uniform = -1;
    /** Whether the object found is of the uniform's holder class (or a buffer adapter of it). */
    bool direct = false;
    /** The converter to the holder class, once resolved. */
    qel::ObjectConverter* converter = nullptr;
    /** Whether converter was looked up. */
    bool converterResolved = false;
    /** Conversions made here, without notification (no one observes the holder): the
        colour-to-vector and the pixel-size-to-integer-vector ones. */
    enum class DirectConversion
    {
        none,
        colourIntoVector,
        sizeIntoIntegerVector
    };
    /** Which of them converter is. */
    DirectConversion directConversion = DirectConversion::none;
    /** The holder the value is converted into when not direct. */
    qel::ObjectReference holder;
    /** The moves from the stage object. */
    std::vector<UniformPathStep> steps;
};

/**
    The program of one set of stage objects, with the path to the object behind each active uniform
    of the program. Built once per instance key; applying it walks each path, checking that every
    object is still the one recorded, and sets the uniforms that changed.
*/
class KglslProgramInstance : public qel::Object
{
public:
    KglslProgramInstance();
    ~KglslProgramInstance() override;

    /** Records the program (held by the program cache, may be null) and the path of each uniform whose
        root is "vertexShader", "geometryShader", "fragmentShader" or "globals". A member of the
        globals that readGlobalsMembers leaves out (unless readsAllGlobals) gets no binding. */
    void bind (GLProgram* program, qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, qel::Object* globals);
    /** Sets every bound uniform from the objects; true when every binding succeeded. */
    bool apply (GLFunctions& functions, qel::Object* vertex, qel::Object* geometry, qel::Object* fragment, qel::Object* globals);

    /** The program, or null when none could be had. */
    GLProgram* program = nullptr;
    /** The execution context current when the instance was bound. */
    qel::ExecutionContext* executionContext = nullptr;
    /** The bindings per root: vertex, geometry, fragment, globals. */
    std::vector<UniformBinding> bindings[4];
    /** The globals variables the globals bindings start from, each once. */
    std::vector<int> usedGlobalsVariables;
    /** Whether a globals binding starts otherwise than from one of the globals' variables. */
    bool usesAllGlobals = false;
    /** Whether every active member of the globals is bound, as the driver reports them; else only
        the members named in readGlobalsMembers (set before bind). */
    bool readsAllGlobals = true;
    /** The members of the globals the stages' code reads, when readsAllGlobals is false. */
    std::vector<juce::String> readGlobalsMembers;

    /** Adds to members each member of "globals" that the GLSL text reads as globals.member (its
        declaration as a uniform aside). False when the text names "globals" in any other way (the
        record passed whole, say): then every member counts as read. */
    static bool findGlobalsMembersRead (const juce::String& glsl, std::vector<juce::String>& members);

private:
    bool resolve (UniformBinding& binding, const GLUniform& uniform, qel::Object* object, juce::StringArray components);
    bool applyBinding (UniformBinding& binding, GLFunctions& functions, qel::Object* root);
};
} // namespace graphics
