// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kglsl
{
class ShaderSignature;
class SourceLibrary;
class StructModel;
} // namespace kglsl

namespace qel
{
class Class;
class Object;
class ObjectOwnedVector;
class ObjectSelection;
class VariableSignature;
} // namespace qel

namespace graphics
{
class GLGraphicsContext;
struct ShaderStructBinding;

/** The last object met at one place of a walk and the key hash of its address: a place mostly
    reaches one object draw after draw, whose hash then needs no recomputing. */
struct ShaderReachedAddress
{
    const qel::Object* object = nullptr;
    std::uint64_t hash = 0;
};

/** One struct member bound to a variable of the class: how the walk follows it. */
struct ShaderStructMember
{
    /** Kinds: 0 weak pointer, 1 owned pointer, 2 shared pointer, 3 selection, 4 owned vector,
        5 the variable itself as a sub-struct, 6 a value that may be inlined. */
    enum Kind : int
    {
        weakPointer = 0,
        ownedPointer = 1,
        sharedPointer = 2,
        selection = 3,
        ownedVector = 4,
        value = 5,
        inlinable = 6
    };

    /** Modes of inlinable members: 0 dynamic (never inlined), 1 a choice, 2 a number, 3 anything else. */
    enum Mode : int
    {
        dynamicValue = 0,
        choice = 1,
        number = 2,
        other = 3
    };

    /** Index of the member in the struct. */
    std::int64_t memberIndex = 0;
    /** Index of the class's variable. */
    std::int64_t variableIndex = 0;
    /** One of Kind. */
    int kind = 0;
    /** One of Mode. */
    int mode = other;
    /** A number whose variable has the attribute "inlinedAtZero", or "inlinedAt" with a value: inlined
        while it holds that value and nothing watches it, even when editable (the code it gates,
        or a general form such as a pow for a square, then leaves the program). A dynamic number
        so declared is a uniform at every other value, whatever its editability. */
    bool inlinedAtValue = false;
    /** The value it is inlined at. */
    double inlinedValue = 0.0;
    /** An inlinable member that is a uniform whatever its value, its object and the draw (mode other,
        or dynamic and not inlined at a value): walks pass it without reading its variable. */
    bool neverInlined = false;
    /** A Boolean declared with "inlinedTrueWhereEqual" ("<number variable> globals.<member>"): inlined
        as true wherever that variable of its object holds the value the draw's globals record has
        in that member (the code it switches off then leaves the program). The variable's index
        (-1 when not declared so) and the member's name; the member's index in the last globals
        class met, found on first use. */
    std::int64_t trueWhereEqualVariable = -1;
    juce::String trueWhereEqualGlobal;
    mutable qel::Class* trueWhereEqualGlobalsClass = nullptr;
    mutable int trueWhereEqualGlobalIndex = -1;
    /** A Boolean declared with "inlinedTrueWhereLevelFree" ("<sampler variable>"): inlined as true
        wherever that sampler of its object reads the same texels whatever the level of detail (one
        level, one filter for both minification and magnification, no anisotropy, no depth
        comparison), so that a read with a footprint and one without need not both be made. The
        sampler variable's index, -1 when not declared so. */
    std::int64_t levelFreeSamplerVariable = -1;
    /** A choice declared with "inlinedAsGlobal" ("globals.<member>"): always inlined, at the value the
        draw's globals record has in that Boolean or Enumeration member (its own value only where no
        globals are given), so that the program holds only the branch the draw takes. The member's
        name, and its index in the last globals class met. */
    juce::String inlinedGlobal;
    mutable qel::Class* inlinedGlobalsClass = nullptr;
    mutable int inlinedGlobalIndex = -1;
    /** For an object held in place (kind 5) under an interface type: that interface. Its owner's code
        can read by name only the fields the interface declares, so the object's other members are
        inlined as in any other node; null for a plain struct type, all of whose fields stay. */
    kglsl::StructModel* declaredInterface = nullptr;
    /** The class the variable is declared with when its objects pass the kind's cast; null otherwise. */
    qel::Class* variableClass = nullptr;
    /** The class of the last object a walk reached through this member, and that class's binding
        (of the same bindings as this member's): a member mostly reaches objects of one class, whose
        binding then needs no lookup. */
    mutable qel::Class* reachedClass = nullptr;
    mutable ShaderStructBinding* reachedBinding = nullptr;
    /** The last object reached through this member, with its address's key hash. */
    mutable ShaderReachedAddress reachedAddress;
};

/** The struct of one class and its members bound to the class's variables. */
struct ShaderStructBinding
{
    /** The struct of the class; null when the binding failed. */
    kglsl::StructModel* structDeclaration = nullptr;
    /** Why the binding failed; empty otherwise. */
    juce::String errorText;
    /** The bound members, in struct order. */
    std::vector<ShaderStructMember> members;
    /** Hash of the struct name, the text of its file and the base struct's binding. */
    std::uint64_t hash = ~std::uint64_t (0);
    /** hashKeyValue (hash), folded into every instance and shader key that meets the class. */
    std::uint64_t keyHash = 0;
    /** The class is concrete and its default object is a CustomShaderInterface. */
    bool hasCustomShaderInterface = false;
};

/** The class of the first object of the last walk from one place, and that class's binding: the
    stage objects a renderer hands over draw after draw are mostly of one class. Only a binding
    found is kept; it stays valid while the bindings it came from keep their entries. */
struct ShaderReachedBinding
{
    qel::Class* cls = nullptr;
    ShaderStructBinding* binding = nullptr;
    /** The last first object, with its address's key hash. */
    ShaderReachedAddress address;
};

/** The bindings of the classes met in chains, by class. */
using ShaderStructBindings = std::map<qel::Class*, std::unique_ptr<ShaderStructBinding>>;

/**
    Walks the chain of a stage object: every object of the tree through the binding of its class,
    every bound member by kind. Subclasses build the signature, the shader key and the instance key.

    While an object is on the walked path it carries the in-walk flag (mask 0xF000), which is how
    cycles are found; two walks over the same objects must not run at once.
*/
class ShaderChainVisitor
{
public:
    /** A visitor over the library and bindings; context (may be null) decides inlining. */
    ShaderChainVisitor (GLGraphicsContext* context, kglsl::SourceLibrary& sourceLibrary, ShaderStructBindings& bindings) noexcept
        : context (context), sourceLibrary (sourceLibrary), bindings (bindings)
    {
    }
    virtual ~ShaderChainVisitor() = default;

    ShaderChainVisitor (const ShaderChainVisitor&) = delete;
    ShaderChainVisitor& operator= (const ShaderChainVisitor&) = delete;

    /** The traversal of an object with its binding. */
    virtual void visitObject (qel::Object& object, ShaderStructBinding& binding);
    /** A member whose variable is itself a sub-struct: visits it. */
    virtual void visitValue (const qel::VariableSignature& signature, qel::Object& object);
    /** A pointed-to member object, null when a convertible has no shader: visits it when not null. */
    virtual void visitChild (const qel::VariableSignature& signature, qel::Object* object);
    /** A selection member: visits each selected element in order. */
    virtual void visitSelection (const qel::VariableSignature& signature, qel::ObjectSelection& selection);
    /** An owned-vector member: visits each active element in order. */
    virtual void visitObjectVector (const qel::VariableSignature& signature, qel::ObjectOwnedVector& vector);
    /** A value that the inlining rule makes a constant of the generated code: nothing here. */
    virtual void visitInlinedValue (const qel::VariableSignature& signature, qel::Object& value);
    /** Whether a cycle ends the walk without an error; false here. */
    virtual bool toleratesCycles() const { return false; }

    /** Visits an object through the binding of its class; sets failed when there is none. */
    void visit (qel::Object* object);
    /** Visits a member object, replacing a ConvertibleToShader by its shader object. */
    void visitMember (const qel::VariableSignature& signature, qel::Object* object);
    /** The default traversal: cycle check, members by kind, custom shader inputs and variables. */
    void traverse (qel::Object& object, ShaderStructBinding& binding);

    /** Whether an owned-vector element is active: fewer than two variables, variable 1 not an
        ActivationState, or that state "active". */
    static bool isActiveElement (const qel::Object& element);
    /** Whether a kind-6 member's value becomes a compile-time constant; inPlainStruct when the
        object holding it was reached as a plain struct member (its owner reads its fields). */
    bool isInlined (const ShaderStructMember& member, qel::Object& value, const qel::VariableSignature& signature, bool inPlainStruct = false) const;

    /** Whether member (a Boolean declared with "inlinedTrueWhereEqual") of object is inlined as true
        for the draw's globals. */
    bool isInlinedTrueForGlobals (const ShaderStructMember& member, qel::Object& object, bool inPlainStruct) const;
    /** Whether member (a Boolean declared with "inlinedTrueWhereLevelFree") of object is inlined as
        true: its sampler reads the same texels at every level of detail in this context. */
    bool isInlinedTrueForLevelFreeSampler (const ShaderStructMember& member, qel::Object& object, bool inPlainStruct) const;
    /** The draw's globals member that member (declared with "inlinedAsGlobal") takes its value from;
        null without globals or where their class has no such Boolean or Enumeration. */
    qel::Object* findInlinedGlobal (const ShaderStructMember& member) const;

    /** The context deciding inlining, or null (no AMD card, choices inlined). */
    GLGraphicsContext* context;
    /** The library the structs come from; its context receives the reports. */
    kglsl::SourceLibrary& sourceLibrary;
    /** The bindings of the classes. */
    ShaderStructBindings& bindings;
    /** Whether something failed during the walk. */
    bool failed = false;
    /** The globals record of the draw the walk is for, or null (nothing is decided by it). */
    qel::Object* globals = nullptr;
    /** Where the binding of the walk's first object is read and kept, or null (looked up). */
    ShaderReachedBinding* firstReached = nullptr;

    /** The flag bits that mark an object on the walked path. */
    static constexpr std::uint32_t inWalkFlag = 0xF000u;

protected:
    /** hashKeyValue of the object's address, for the object visit is about to visit: read from the
        place it was reached through when that place last reached it. */
    std::uint64_t addressHashOf (const qel::Object& object) noexcept;

private:
    bool inlinesEditableChoices() const;

    // The member being followed, whose last reached class and binding visit reads first; null at
    // the top of the walk and for custom shader inputs.
    const ShaderStructMember* via = nullptr;

    // Whether inlinable choices are inlined when editable: the same for the whole walk.
    mutable signed char editableChoicesInlined = -1;

    // Where the object being visited was reached, its address hash kept there; null (computed)
    // for places that keep none.
    ShaderReachedAddress* reachedAddress = nullptr;
};

/** The binding of a class with a struct, made on first request; null (reported) when none. */
ShaderStructBinding* findBinding (qel::Class& cls, kglsl::SourceLibrary& library, ShaderStructBindings& bindings);

/** The class that declared the shader source a class uses, or null. */
qel::Class* findShaderSourceClass (qel::Class& cls);

/** The signature of a stage object's chain for draws with the globals record globals (may be
    null), or null (reported) when the walk failed. */
std::unique_ptr<kglsl::ShaderSignature> createSignature (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings,
                                                         qel::Object& stageObject, bool vargs, qel::Object* globals);

/** The shader key of a stage object for draws with globals (may be null): its bindings, custom
    hashes and inlined values. */
std::uint64_t computeShaderKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject,
                                qel::Object* globals = nullptr);

/** Folds the instance key of a stage object's chain for draws with globals (may be null) into seed;
    false when the walk failed. reached (may be null) keeps the stage object's binding between
    calls over the same bindings. */
bool combineInstanceKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject,
                         std::uint64_t& seed, qel::Object* globals = nullptr, ShaderReachedBinding* reached = nullptr);

/** The instance key's walk as text ("Pointer(Blur 7f...), Int(2), Bool(1)"): a debugging aid. */
juce::String describeInstanceKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject);
} // namespace graphics
