// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/ShaderPrograms/ShaderChainVisitor.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/Graphics/ShaderPrograms/ShaderKeyHashing.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Shader/ConvertibleToShader.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"

#include <cstring>
#include <utility>

namespace graphics
{
namespace
{
/** The class's shaderSourceCode text, empty without one. */
juce::String sourceTextOf (const qel::Class& cls)
{
    // A state of another type counts as no source, just like a missing one, so callers need only
    // test for empty text.
    auto* state = cls.findState ("shaderSourceCode");
    return state != nullptr && state->getType() == qel::State::Type::stringType ? state->getString() : juce::String();
}

// Null on either side gives false, so findBinding can pass a variable's class without checking it
// first.
bool inherits (const qel::Class* cls, const qel::Class* base) { return cls != nullptr && base != nullptr && cls->inheritsFrom (base); }

/** Whether objects of exactly cls pass qel::dynamicCast<T>. */
template <class T>
bool classIsKindOf (const qel::Class* cls)
{
    // A type with its own ancestral bit is tested with one mask on the class's ancestry. The other
    // types need the inheritance test.
    if constexpr (qel::hasOwnAncestralBit<T>())
        return cls != nullptr && (cls->getAncestry() & T::ancestralBit) != 0;
    else
        return inherits (cls, qel::classOf<T>());
}

/** The class the kind's cast accepts exactly, null when that cannot be told from the class. */
qel::Class* exactClassOf (int kind, qel::Class* cls)
{
    // Only the kinds that traverse casts through variableAs are tested. A value or inlinable
    // member gets null here.
    bool exact = false;
    switch (kind)
    {
        case ShaderStructMember::weakPointer: exact = classIsKindOf<qel::ObjectWeakPointer> (cls); break;
        case ShaderStructMember::ownedPointer: exact = classIsKindOf<qel::ObjectOwnedPointer> (cls); break;
        case ShaderStructMember::sharedPointer: exact = classIsKindOf<qel::ObjectSharedPointer> (cls); break;
        case ShaderStructMember::selection: exact = classIsKindOf<qel::ObjectSelection> (cls); break;
        case ShaderStructMember::ownedVector: exact = classIsKindOf<qel::ObjectOwnedVector> (cls); break;
        default: break;
    }
    return exact ? cls : nullptr;
}

/** The variable as a T: one of the member's exact class passes without a class walk. */
template <class T>
T* variableAs (qel::Object* variable, const ShaderStructMember& member)
{
    // The static_cast holds only because the class is compared for identity with one that
    // exactClassOf accepted. A subclass, or a member without a known class, takes the dynamicCast
    // and may give null. The variable itself must not be null; traverse skips null ones before it
    // gets here.
    return member.variableClass != nullptr && variable->getClass() == member.variableClass ? static_cast<T*> (variable) : qel::dynamicCast<T> (variable);
}

/** Whether the object's class is named GraphicsStandardResources, told from the interned
    expression without building the name. */
bool isStandardResources (qel::Object& object)
{
    static constexpr const char* name = "GraphicsStandardResources";
    auto* cls = object.getClass();
    if (cls == nullptr)
        return object.getClassName() == name;
    // Asked for the owners of every number of every draw: the answer is kept per class and
    // expression (an interned expression's form and name never change).
    struct Answer
    {
        const qel::Class* cls = nullptr;
        const qel::ClassExpression* expression = nullptr;
        bool named = false;
    };
    // One memo per thread, so no lock is needed. Different classes can meet in one of the 16
    // slots, which is why the stored class and expression are both compared before the answer is
    // used; a mismatch simply recomputes and overwrites the slot.
    thread_local qel::ClassRevisionMemo<Answer, 16> memo;
    auto* expression = cls->getExpression();
    auto& answer = memo.slotOf (cls);
    if (answer.cls != cls || answer.expression != expression)
        answer = { cls, expression, expression != nullptr && expression->form == qel::ClassExpression::className && std::strcmp (expression->name.toRawUTF8(), name) == 0 };
    return answer.named;
}

std::string ownerClassName (const qel::Object* object) { return object != nullptr ? object->getClassName().toStdString() : std::string ("<null>"); }

bool isCustomShader (qel::Object& object, const ShaderStructBinding& binding, CustomShaderInterface*& custom)
{
    // The flag was worked out once per class by findBinding, so objects of ordinary classes skip
    // the cast. The out parameter is written on both paths and is null whenever the result is
    // false.
    custom = binding.hasCustomShaderInterface ? cachedDynamicCast<CustomShaderInterface> (&object) : nullptr;
    return custom != nullptr;
}

std::uint64_t hashOfInlined (qel::Object& value, bool& known)
{
    // The flag tells an unsupported type apart from a value whose hash happens to be 0. The caller
    // must test it before using the result.
    known = true;
    if (auto* boolean = qel::dynamicCast<qel::Boolean> (&value))
        return hashKeyBoolean (boolean->getValue());
    if (auto* enumeration = qel::dynamicCast<qel::Enumeration> (&value))
        return hashKeyValue ((std::uint64_t) enumeration->getValue());
    // Widening through the signed 64-bit type first extends the sign, so -1 becomes 64 set bits.
    // An Integer and an Enumeration of equal value hash alike.
    if (auto* integer = qel::dynamicCast<qel::Integer> (&value))
        return hashKeyValue ((std::uint64_t) (std::int64_t) integer->getValue());
    if (auto* real = qel::dynamicCast<qel::Real> (&value))
        return hashKeyReal (real->getValue());
    known = false;
    return 0;
}

/** Whether the value is a real or an integer equal to wanted. */
bool holdsValue (qel::Object& value, double wanted)
{
    // The comparison is exact, with no tolerance: a Real of 0.0001 does not match a wanted 0.
    // Integers are compared as doubles, and other types never match.
    if (auto* real = qel::dynamicCast<qel::Real> (&value))
        return real->getValue() == wanted;
    if (auto* integer = qel::dynamicCast<qel::Integer> (&value))
        return (double) integer->getValue() == wanted;
    return false;
}

/** Whether the inlined value is one of the vectors that enter the keys component by component. */
bool isInlinedVector (qel::Object& value)
{
    return qel::dynamicCast<Vector2d> (&value) != nullptr || qel::dynamicCast<Vector3d> (&value) != nullptr || qel::dynamicCast<Vector4d> (&value) != nullptr;
}

/** Combines an inlined value into seed: vectors component by component. */
void combineInlined (std::uint64_t& seed, qel::Object& value)
{
    bool known = false;
    const auto h = hashOfInlined (value, known);
    // A value that is neither a known scalar nor a known vector leaves the seed untouched. Vector
    // components go in one by one in index order, so (1, 2) and (2, 1) are combined in different
    // sequences, and a component that is not a Real counts as 0.0.
    if (known)
        combineShaderKey (seed, h);
    else if (isInlinedVector (value))
        for (int i = 0; i < value.getNumComponents(); ++i)
        {
            auto* component = qel::dynamicCast<qel::Real> (value.getComponent (i));
            combineShaderKey (seed, hashKeyReal (component != nullptr ? component->getValue() : 0.0));
        }
}

//==============================================================================
class CreateSignatureShaderChainVisitor : public ShaderChainVisitor
{
public:
    using ShaderChainVisitor::ShaderChainVisitor;

    // Builds the node for one object and hands it to the caller through result. The raw node
    // pointer on the stack stays valid because the local unique_ptr owns the node until the
    // traversal is over. The result is written last, since nested visits use the same field for
    // their own nodes while traverse runs.
    void visitObject (qel::Object& object, ShaderStructBinding& binding) override
    {
        auto node = std::make_unique<kglsl::SignatureNode> (binding.structDeclaration);
        CustomShaderInterface* custom = nullptr;
        if (isCustomShader (object, binding, custom))
            node->customSourceCode = custom->shaderSourceCode.getValue().toStdString();
        stack.push_back ({ &object, node.get() });
        traverse (object, binding);
        stack.pop_back();
        result = std::move (node);
    }

    // Visits the object and attaches the node it produced to the node on top of the stack. It may
    // run only inside a visitObject call, because it reads the top of the stack for both the owner
    // and the parent node.
    void visitValue (const qel::VariableSignature& signature, qel::Object& object) override
    {
        // Cleared first so that a node left by an earlier visit cannot be taken for this one. The
        // null test after the visit is needed besides failed, because visit returns without
        // failing when the object has no class.
        result.reset();
        visit (&object);
        if (failed || result == nullptr)
        {
            // Since failed stays set, each enclosing member that is being visited reports itself
            // as well, so the messages run from the innermost member outwards.
            sourceLibrary.reportError ("No subSignature " + ownerClassName (stack.back().first) + "::" + signature.getName().toStdString());
            failed = true;
            result.reset();
            return;
        }
        // The class of the owner may give the variable another name for the shader through its
        // glslName attribute; the variable's own name is the default. List members use their own
        // names without this lookup.
        auto* owner = stack.back().first->getClass();
        const auto name = owner != nullptr ? owner->getVariableStringAttribute (&signature, "glslName", signature.getName()) : signature.getName();
        stack.back().second->addNode (name.toStdString(), std::move (result));
    }

    // A signature has no way to stand for a missing object, so null is an error here, whereas the
    // key visitors record it and go on.
    void visitChild (const qel::VariableSignature& signature, qel::Object* object) override
    {
        if (object == nullptr)
        {
            sourceLibrary.reportError ("Null pointer " + ownerClassName (stack.back().first) + "::" + signature.getName().toStdString());
            failed = true;
            return;
        }
        visitValue (signature, *object);
    }

    void visitSelection (const qel::VariableSignature& signature, qel::ObjectSelection& selection) override
    {
        std::vector<std::unique_ptr<kglsl::SignatureNode>> nodes;
        const int count = selection.size();
        // Each selected element yields one node, in order. A failed element is left out of the
        // list, but failed is then set and createSignature discards the whole signature.
        for (int i = 0; i < count; ++i)
            visitElement (selection.get (i), i, "No subSignature in Selection[", signature, nodes);
        stack.back().second->addNodeList (signature.getName().toStdString(), std::move (nodes));
    }

    void visitObjectVector (const qel::VariableSignature& signature, qel::ObjectOwnedVector& vector) override
    {
        std::vector<std::unique_ptr<kglsl::SignatureNode>> nodes;
        const int count = vector.size();
        // Inactive elements are left out of the node list, so nodes are packed: with elements 0
        // and 2 active, element 2 becomes the second node. The error text still gives the index in
        // the vector.
        for (int i = 0; i < count; ++i)
            if (auto* element = vector.getElement (i); element != nullptr && isActiveElement (*element))
                visitElement (element, i, "no subSignature in ObjectVector[", signature, nodes);
        stack.back().second->addNodeList (signature.getName().toStdString(), std::move (nodes));
    }

    void visitInlinedValue (const qel::VariableSignature& signature, qel::Object& value) override
    {
        // Adds the value to the node of the object being traversed, under the variable's own name.
        // Enumerations and integers are both narrowed to 32 bits, and a value of another type
        // leaves the node unchanged.
        auto& node = *stack.back().second;
        const auto name = signature.getName().toStdString();
        if (auto* boolean = qel::dynamicCast<qel::Boolean> (&value))
            node.addBool (name, boolean->getValue());
        else if (auto* enumeration = qel::dynamicCast<qel::Enumeration> (&value))
            node.addInt (name, (std::int32_t) enumeration->getValue());
        else if (auto* integer = qel::dynamicCast<qel::Integer> (&value))
            node.addInt (name, (std::int32_t) integer->getValue());
        else if (auto* real = qel::dynamicCast<qel::Real> (&value))
            node.addFloat (name, real->getValue());
    }

    // The objects being visited from the stage object down to the current one, each with the node
    // under construction for it. The nodes are not owned here.
    std::vector<std::pair<qel::Object*, kglsl::SignatureNode*>> stack;
    // The node of the object visited last, waiting to be moved out by whoever asked for the visit.
    // For the outermost object that is createSignature.
    std::unique_ptr<kglsl::SignatureNode> result;

private:
    // Does for a list element what visitValue does for a member, but collects the node in the list
    // instead of attaching it straight away.
    void visitElement (qel::Object* element, int index, const char* message, const qel::VariableSignature& signature,
                       std::vector<std::unique_ptr<kglsl::SignatureNode>>& nodes)
    {
        result.reset();
        visit (element);
        if (failed || result == nullptr)
        {
            sourceLibrary.reportError (message + std::to_string (index) + "] " + ownerClassName (stack.back().first) + "::" + signature.getName().toStdString());
            failed = true;
            result.reset();
            return;
        }
        nodes.push_back (std::move (result));
    }
};

//==============================================================================
class ShaderHashShaderChainVisitor : public ShaderChainVisitor
{
public:
    // The seed is held by reference and updated as the walk goes, so the variable passed in must
    // outlive the visitor. With instance set, object addresses enter the key as well, and two
    // equal but distinct objects are told apart.
    ShaderHashShaderChainVisitor (GLGraphicsContext* c, kglsl::SourceLibrary& l, ShaderStructBindings& b, std::uint64_t& seed, bool instance) noexcept
        : ShaderChainVisitor (c, l, b), seed (seed), instance (instance)
    {
    }

    void visitObject (qel::Object& object, ShaderStructBinding& binding) override
    {
        // This must come before traverse: the remembered address place is good for one call, and a
        // nested visit would replace it with the place of another object.
        if (instance)
            combineShaderKey (seed, addressHashOf (object));
        // The hash covers the struct name, the text of its source file and the base's hash, so
        // editing the shader source changes the key even when the object stays as it is.
        combineShaderKey (seed, binding.keyHash);
        CustomShaderInterface* custom = nullptr;
        // A custom shader carries source text of its own, which the hash of its class's file does
        // not cover. The current hash of that text therefore goes in separately.
        if (isCustomShader (object, binding, custom))
            combineShaderKey (seed, hashKeyValue ((std::uint64_t) custom->getCurrentShaderSourceCodeHash()));
        traverse (object, binding);
    }

    // A zero marks the place of a missing object and the walk continues. This is reached for a
    // converted object that ended up null; visitMember drops a pointer that was null to begin
    // with, which then adds nothing.
    void visitChild (const qel::VariableSignature& signature, qel::Object* object) override
    {
        if (object == nullptr)
            combineShaderKey (seed, hashKeyValue (0));
        else
            ShaderChainVisitor::visitChild (signature, object);
    }

    // The count goes in ahead of the elements to mark where one list ends and the next begins.
    // Without it, lists of one and two elements could combine the same sequence as lists of two
    // and one.
    void visitSelection (const qel::VariableSignature& signature, qel::ObjectSelection& selection) override
    {
        combineShaderKey (seed, hashKeyCount ((std::uint64_t) selection.size()));
        ShaderChainVisitor::visitSelection (signature, selection);
    }

    void visitObjectVector (const qel::VariableSignature& signature, qel::ObjectOwnedVector& vector) override
    {
        // This is the full size, inactive elements included, while the base method visits the
        // active ones only. A vector of three with one inactive element adds the count 3 and then
        // two objects.
        combineShaderKey (seed, hashKeyCount ((std::uint64_t) vector.size()));
        ShaderChainVisitor::visitObjectVector (signature, vector);
    }

    void visitInlinedValue (const qel::VariableSignature&, qel::Object& value) override { combineInlined (seed, value); }

    // An instance walk that meets a cycle skips the error report, but traverse still marks it
    // failed, so combineInstanceKey returns false. The plain shader key walk reports the cycle.
    bool toleratesCycles() const override { return instance; }

    std::uint64_t& seed;
    bool instance;
};

//==============================================================================
class InstanceStringShaderChainVisitor : public ShaderChainVisitor
{
public:
    using ShaderChainVisitor::ShaderChainVisitor;

    // The separator depends on whether the text is still empty, so the first item gets none.
    void append (const juce::String& item) { text << (text.isEmpty() ? "" : ", ") << item; }

    // Writes the items in the order in which the instance key combines them: address, custom
    // source hash, then members. Two descriptions can thus be compared to see where two keys part.
    // The hash of the struct's source is not written.
    void visitObject (qel::Object& object, ShaderStructBinding& binding) override
    {
        append ("Pointer(" + object.getClassName() + " " + juce::String::toHexString ((juce::int64) reinterpret_cast<std::uintptr_t> (&object)) + ")");
        CustomShaderInterface* custom = nullptr;
        if (isCustomShader (object, binding, custom))
            append ("Int(" + juce::String (custom->getCurrentShaderSourceCodeHash()) + ")");
        traverse (object, binding);
    }

    void visitChild (const qel::VariableSignature& signature, qel::Object* object) override
    {
        if (object == nullptr)
            append ("Pointer(<null>)");
        else
            ShaderChainVisitor::visitChild (signature, object);
    }

    void visitSelection (const qel::VariableSignature& signature, qel::ObjectSelection& selection) override
    {
        append ("Int(" + juce::String (selection.size()) + ")");
        ShaderChainVisitor::visitSelection (signature, selection);
    }

    void visitObjectVector (const qel::VariableSignature& signature, qel::ObjectOwnedVector& vector) override
    {
        append ("Int(" + juce::String (vector.size()) + ")");
        ShaderChainVisitor::visitObjectVector (signature, vector);
    }

    void visitInlinedValue (const qel::VariableSignature&, qel::Object& value) override
    {
        // The types are tested in the same order as in hashOfInlined, and vectors are written
        // component by component as in combineInlined, so each item of the text matches one
        // combined value.
        if (auto* boolean = qel::dynamicCast<qel::Boolean> (&value))
            append ("Bool(" + juce::String (boolean->getValue() ? 1 : 0) + ")");
        else if (auto* enumeration = qel::dynamicCast<qel::Enumeration> (&value))
            append ("Enum(" + enumeration->toString() + ")");
        else if (auto* integer = qel::dynamicCast<qel::Integer> (&value))
            append ("Int(" + juce::String (integer->getValue()) + ")");
        else if (auto* real = qel::dynamicCast<qel::Real> (&value))
            append ("Real(" + juce::String (real->getValue()) + ")");
        else if (isInlinedVector (value))
            for (int i = 0; i < value.getNumComponents(); ++i)
            {
                auto* component = qel::dynamicCast<qel::Real> (value.getComponent (i));
                append ("Real(" + juce::String (component != nullptr ? component->getValue() : 0.0) + ")");
            }
    }

    // The items gathered so far, separated by commas; describeInstanceKey returns it after the
    // walk.
    juce::String text;
};
} // namespace

//==============================================================================
void ShaderChainVisitor::visit (qel::Object* object)
{
    // A null object, or one without a class, ends the visit quietly without setting failed.
    // Callers that need a result must check for it themselves.
    auto* cls = object != nullptr ? object->getClass() : nullptr;
    if (cls == nullptr)
        return;
    ShaderStructBinding* binding = nullptr;
    // The first object of the walk reads the binding kept by the caller, once.
    auto* first = via == nullptr ? std::exchange (firstReached, nullptr) : nullptr;
    // The class is compared each time because the same member may hold objects of different
    // classes from one walk to the next. As long as the class stays the same, the lookup in the
    // bindings is skipped.
    if (via != nullptr && via->reachedClass == cls)
        binding = via->reachedBinding;
    else if (first != nullptr && first->cls == cls)
        binding = first->binding;
    else if ((binding = findBinding (*cls, sourceLibrary, bindings)) != nullptr)
    {
        // Only bindings found are kept: a failed one is looked up (and reported) each time.
        if (via != nullptr)
        {
            via->reachedClass = cls;
            via->reachedBinding = binding;
        }
        else if (first != nullptr)
        {
            first->cls = cls;
            first->binding = binding;
        }
    }
    if (binding != nullptr)
    {
        // The place the object was reached through keeps its address's hash.
        reachedAddress = via != nullptr ? &via->reachedAddress : nullptr;
        // Only the outermost object can have this place, since the exchange above empties
        // firstReached. Objects visited later without a member, such as custom shader inputs, get
        // no place and have their address hashed directly.
        if (first != nullptr)
            reachedAddress = &first->address;
        visitObject (*object, *binding);
    }
    else
        failed = true;
}

// Gives the hash of the object's address, reusing the one kept at the place the object was reached
// through. Taking the place with an exchange means it serves one call only, so a later call cannot
// write another object's address into it.
std::uint64_t ShaderChainVisitor::addressHashOf (const qel::Object& object) noexcept
{
    auto* place = std::exchange (reachedAddress, nullptr);
    if (place == nullptr)
        return hashKeyValue ((std::uint64_t) reinterpret_cast<std::uintptr_t> (&object));
    // The stored pointer is compared first, so when a member points to another object the hash is
    // renewed. Otherwise an old hash would stand for the new object.
    if (place->object != &object)
        *place = { &object, hashKeyValue ((std::uint64_t) reinterpret_cast<std::uintptr_t> (&object)) };
    return place->hash;
}

// Turns a pointer's target into the object that has the shader code before visiting it. A
// convertible object is replaced by its shader object or, without one, by the default object of
// its default shader class. If neither exists, visitChild receives null and each visitor decides
// what that means.
void ShaderChainVisitor::visitMember (const qel::VariableSignature& signature, qel::Object* object)
{
    if (object == nullptr)
        return;
    if (auto* convertible = cachedDynamicCast<ConvertibleToShader> (object))
    {
        object = convertible->getShaderObject();
        if (object == nullptr)
            if (auto* defaultClass = convertible->getDefaultShaderClass())
                object = defaultClass->getDefaultObject();
    }
    visitChild (signature, object);
}

// An override must call traverse itself, or the members of the object are not walked. What it does
// before that call comes ahead of the members, and what it does after comes behind them.
void ShaderChainVisitor::visitObject (qel::Object& object, ShaderStructBinding& binding)
{
    traverse (object, binding);
}

void ShaderChainVisitor::visitValue (const qel::VariableSignature&, qel::Object& object)
{
    visit (&object);
}

void ShaderChainVisitor::visitChild (const qel::VariableSignature&, qel::Object* object)
{
    if (object != nullptr)
        visit (object);
}

void ShaderChainVisitor::visitSelection (const qel::VariableSignature&, qel::ObjectSelection& selection)
{
    // Every selected element is visited, with no activity test; only owned vectors filter their
    // elements.
    const int count = selection.size();
    for (int i = 0; i < count; ++i)
        visit (selection.get (i));
}

void ShaderChainVisitor::visitObjectVector (const qel::VariableSignature&, qel::ObjectOwnedVector& vector)
{
    const int count = vector.size();
    for (int i = 0; i < count; ++i)
        if (auto* element = vector.getElement (i); element != nullptr && isActiveElement (*element))
            visit (element);
}

// Inlined values are ignored unless a visitor overrides this.
void ShaderChainVisitor::visitInlinedValue (const qel::VariableSignature&, qel::Object&)
{
}

bool ShaderChainVisitor::isActiveElement (const qel::Object& element)
{
    // The activation state is looked for in the variable at index 1, where 0 means active. An
    // element with fewer than two variables, or with something else at that index, counts as
    // active.
    if (element.getNumVariables() < 2)
        return true;
    auto* state = qel::dynamicCast<qel::ActivationState> (element.getVariable (1));
    return state == nullptr || state->getValue() == 0;
}

bool ShaderChainVisitor::inlinesEditableChoices() const
{
    // A negative value means the question has not been asked yet. The answer is kept for the life
    // of the visitor, so all decisions of one walk agree. Without a context, editable choices are
    // inlined; on an AMD context they are not, whatever the configuration says.
    if (editableChoicesInlined < 0)
        editableChoicesInlined = (context == nullptr || (! context->isAmd() && context->getConfiguration().inlineShaderChoices.getValue())) ? 1 : 0;
    return editableChoicesInlined != 0;
}

bool ShaderChainVisitor::isInlined (const ShaderStructMember& member, qel::Object& value, const qel::VariableSignature& signature, bool inPlainStruct) const
{
    // A dynamic number is a uniform, unless declared inlined at a value and holding it.
    const bool dynamic = member.mode == ShaderStructMember::dynamicValue;
    if (dynamic && ! member.inlinedAtValue)
        return false;

    // Only booleans and enumerations that are not dynamic can be inlined while editable. For a
    // plain number the second flag is always false, so it is inlined only when it counts as fixed
    // or holds its declared value.
    const bool choice = member.mode == ShaderStructMember::choice;
    const bool inlinedWhenEditable = choice && inlinesEditableChoices();
    if (! dynamic && ! choice && member.mode != ShaderStructMember::number)
        return inlinedWhenEditable;

    // A fixed value is inlined unless something may still change it: a weak pointer to it, or the
    // standard resources owning it. Editability is asked last: it walks every owner.
    bool inlinedWhenFixed = ! value.hasWeakPointerViews();
    // The loop steps up before it tests, so it looks at the parent's parent and at the owner above
    // that one, not at the direct parent.
    auto* owner = value.getParent();
    for (int level = 0; level < 2 && owner != nullptr && inlinedWhenFixed; ++level)
    {
        owner = owner->getParent();
        if (owner != nullptr && isStandardResources (*owner))
            inlinedWhenFixed = false;
    }
    // A dynamic number gets here only with a declared value. With 0 declared, it is inlined while
    // it holds 0 and becomes a uniform at 0.5.
    if (dynamic)
        return inlinedWhenFixed && ! inPlainStruct && holdsValue (value, member.inlinedValue);
    // When both answers agree, editability makes no difference and the walk over the owners is
    // saved.
    if (inlinedWhenFixed == inlinedWhenEditable)
        return inlinedWhenFixed;
    // A number declared inlined at a value (mostly zero), at that value and driven by nothing, is
    // inlined even while editable: the code it gates (a radius, a noise, a shininess) or the
    // general form it feeds (a pow of a fixed exponent) then goes from the program, and an edit
    // away from it makes one other program, in which it is a uniform again. Opt-in: only where
    // the walked object holds the value its uniform would carry. Not in a plain struct member:
    // its owner's code reads its fields by name.
    if (member.inlinedAtValue && inlinedWhenFixed && ! inPlainStruct && holdsValue (value, member.inlinedValue))
        return true;
    // Take a number without a weak pointer view: read-only, it is inlined at its value; editable
    // at 0.5, it stays a uniform. For a choice with a weak pointer view it is the other way round
    // where editable choices are inlined: inlined while editable, not inlined once fixed.
    return (signature.isReadOnly() || ! value.isEditableIgnoringDependencies()) ? inlinedWhenFixed : inlinedWhenEditable;
}

bool ShaderChainVisitor::isInlinedTrueForGlobals (const ShaderStructMember& member, qel::Object& object, bool inPlainStruct) const
{
    // Decided by the values of the draw, never by a tag alone: a reader may draw an image at
    // another gamma than the one it was made for. Not in a plain struct member: its owner's code
    // reads its fields by name.
    if (globals == nullptr || inPlainStruct)
        return false;
    auto* globalsClass = globals->getClass();
    if (globalsClass == nullptr)
        return false;
    // The index of the global is remembered on the member together with the class it was found in,
    // and is looked up again only for globals of another class. A name that was not found is
    // remembered too, as a negative index.
    if (member.trueWhereEqualGlobalsClass != globalsClass)
    {
        member.trueWhereEqualGlobalsClass = globalsClass;
        member.trueWhereEqualGlobalIndex = globalsClass->findVariableIndex (member.trueWhereEqualGlobal);
    }
    if (member.trueWhereEqualGlobalIndex < 0)
        return false;
    // Both sides must be Reals of exactly equal value. With 2.2 on both the member is inlined as
    // true; with 2.2 and 1.8 traverse goes on to the remaining rules for the member.
    auto* own = qel::dynamicCast<qel::Real> (object.getVariable ((int) member.trueWhereEqualVariable));
    auto* global = qel::dynamicCast<qel::Real> (globals->getVariable (member.trueWhereEqualGlobalIndex));
    return own != nullptr && global != nullptr && own->getValue() == global->getValue();
}

bool ShaderChainVisitor::isInlinedTrueForLevelFreeSampler (const ShaderStructMember& member, qel::Object& object, bool inPlainStruct) const
{
    // Decided by the sampler's texture and state, which the binding of the draw follows: a texture
    // without mip maps is read through a sampler without mip-mapped minification. Anisotropic
    // filtering may widen the footprint, so a context that applies it keeps both reads.
    if (context == nullptr || inPlainStruct)
        return false;
    // The sampler is another variable of the same object, found by the index that findBinding took
    // from the attribute. An empty variable, or a sampler without a texture, gives false.
    auto* sampler = qel::dynamicCast<SamplerPixelBuffer> (object.getVariable ((int) member.levelFreeSamplerVariable));
    auto* texture = sampler != nullptr ? sampler->getPixelBuffer() : nullptr;
    // Normally a texture with mip maps is turned away here. When the context asks for programs for
    // the other state, the test is reversed: a texture that has mip maps passes and one without is
    // turned away, so the walk yields the key of the program the texture would need after changing
    // state.
    if (texture == nullptr || texture->hasMipmaps() != context->programsForOtherMipmapState)
        return false;
    const auto& parameters = sampler->samplingParameters;
    // With different filters for shrinking and enlarging, the result still depends on the level of
    // detail, even without mip maps. Depth comparison is excluded as well.
    if (parameters.getMinificationFilter() != parameters.getMagnificationFilter() || parameters.isComparingWithDepth())
        return false;
    // Without the GL functions it cannot be told whether anisotropic filtering is applied, so the
    // answer is false. An anisotropy above 1 is accepted only where the functions lack that
    // filtering.
    auto* functions = context->findFunctions();
    return functions != nullptr && (parameters.getAnisotropy() <= 1 || ! functions->hasAnisotropicFiltering());
}

// Finds the global whose value replaces the member's own. Only booleans and enumerations are
// accepted; for another type, an unknown name or a walk without globals the result is null, and
// traverse then inlines the member's own value.
qel::Object* ShaderChainVisitor::findInlinedGlobal (const ShaderStructMember& member) const
{
    auto* globalsClass = globals != nullptr ? globals->getClass() : nullptr;
    if (globalsClass == nullptr)
        return nullptr;
    if (member.inlinedGlobalsClass != globalsClass)
    {
        member.inlinedGlobalsClass = globalsClass;
        member.inlinedGlobalIndex = globalsClass->findVariableIndex (member.inlinedGlobal);
    }
    auto* global = member.inlinedGlobalIndex >= 0 ? globals->getVariable (member.inlinedGlobalIndex) : nullptr;
    return qel::dynamicCast<qel::Boolean> (global) != nullptr || qel::dynamicCast<qel::Enumeration> (global) != nullptr ? global : nullptr;
}

namespace
{
/** Whether the owner of an object held in place through outer may read member by name: any field of
    a plain struct type, only the interface's own fields under an interface type. */
bool isReadByOwner (const ShaderStructMember& outer, const ShaderStructBinding& binding, const ShaderStructMember& member)
{
    if (outer.declaredInterface == nullptr || binding.structDeclaration == nullptr)
        return true;
    // For example, if the interface declares only the field a and the held struct has a and b,
    // then a counts as read by name and b does not, so b may still be inlined under the special
    // rules.
    return outer.declaredInterface->findVariable (binding.structDeclaration->getVariableName ((int) member.memberIndex)) >= 0;
}
} // namespace

// Walks the members that the binding lists, in that order, and passes each to the visit method for
// its kind; then come the inputs and dynamic variables of a custom shader. The order is part of
// the result, since the keys combine values in sequence.
void ShaderChainVisitor::traverse (qel::Object& object, ShaderStructBinding& binding)
{
    // The flag marks objects on the current path, so meeting it again means the object contains
    // itself. An object shared by two members is no cycle, because the flag is cleared after the
    // first visit. This early return leaves the flag alone: it belongs to the outer walk of the
    // same object.
    if ((object.getFlags() & inWalkFlag) == inWalkFlag)
    {
        if (! toleratesCycles())
            sourceLibrary.reportError ("Cyclic shader signature (with " + object.getFriendlyName().toStdString() + ")");
        failed = true;
        return;
    }
    object.setFlag (inWalkFlag);

    // Kept so that it can be put back at the end, since the loop points via at this object's
    // members. It also tells how this object was reached: a kind of value means that it is stored
    // inside its owner rather than pointed to.
    const auto* outer = via;
    const bool heldInPlace = outer != nullptr && outer->kind == ShaderStructMember::value;
    // Every draw walks its stage objects: their class, once known (it stays), reads the members.
    const auto* cls = object.getStoredClass();
    // Visiting a member may add bindings for other classes while this loop runs. That does not
    // disturb the list, because each binding is allocated on its own and its members are complete
    // before findBinding returns it.
    for (const auto& member : binding.members)
    {
        // A member that no value or draw can inline adds nothing to a key or a signature.
        if (member.neverInlined)
            continue;
        // Set before the member is visited, so that visit can use the class, binding and address
        // remembered on this member.
        via = &member;
        const bool inPlainStruct = heldInPlace && isReadByOwner (*outer, binding, member);
        const int index = (int) member.variableIndex;
        auto* signature = object.getVariableSignature (index);
        auto* variable = signature == nullptr ? nullptr : cls != nullptr ? cls->readVariable (&object, index)
                                                                         : object.getVariable (index);
        if (variable == nullptr)
            continue;

        // The three pointer kinds go through visitMember, which drops null and converts the
        // target. A value held in place is visited as it is, without conversion.
        switch (member.kind)
        {
            case ShaderStructMember::weakPointer:
                if (auto* pointer = variableAs<qel::ObjectWeakPointer> (variable, member))
                    visitMember (*signature, pointer->get());
                break;
            case ShaderStructMember::ownedPointer:
                if (auto* pointer = variableAs<qel::ObjectOwnedPointer> (variable, member))
                    visitMember (*signature, pointer->get());
                break;
            case ShaderStructMember::sharedPointer:
                if (auto* pointer = variableAs<qel::ObjectSharedPointer> (variable, member))
                    visitMember (*signature, pointer->get());
                break;
            case ShaderStructMember::selection:
                if (auto* selection = variableAs<qel::ObjectSelection> (variable, member))
                    visitSelection (*signature, *selection);
                break;
            case ShaderStructMember::ownedVector:
                if (auto* vector = variableAs<qel::ObjectOwnedVector> (variable, member))
                    visitObjectVector (*signature, *vector);
                break;
            case ShaderStructMember::value:
                visitValue (*signature, *variable);
                break;
            case ShaderStructMember::inlinable:
                // The cases are tried in order and the first that applies wins. A member tied to a
                // global is inlined without asking isInlined. The two conditions for true come
                // before isInlined, so they override the member's own value; where they do not
                // hold, that value is judged like any other.
                if (member.inlinedGlobal.isNotEmpty())
                {
                    auto* global = findInlinedGlobal (member);
                    visitInlinedValue (*signature, global != nullptr ? *global : *variable);
                }
                else if (member.trueWhereEqualVariable >= 0 && isInlinedTrueForGlobals (member, object, inPlainStruct))
                {
                    // One shared constant serves all walks; the visitors only read its value.
                    static qel::Boolean inlinedTrue { true };
                    visitInlinedValue (*signature, inlinedTrue);
                }
                else if (member.levelFreeSamplerVariable >= 0 && isInlinedTrueForLevelFreeSampler (member, object, inPlainStruct))
                {
                    static qel::Boolean inlinedTrue { true };
                    visitInlinedValue (*signature, inlinedTrue);
                }
                else if (isInlined (member, *variable, *signature, inPlainStruct))
                    visitInlinedValue (*signature, *variable);
                break;
            default:
                break;
        }
    }

    // Objects reached from here on belong to no listed member. If via were left set, they would
    // overwrite what the last member remembers about its own object.
    via = nullptr;

    CustomShaderInterface* custom = nullptr;
    if (isCustomShader (object, binding, custom))
    {
        // An input takes part only if it has both an object and a signature, because visitMember
        // needs the signature by reference.
        for (int i = 0; i < custom->getNumShaderInputs(); ++i)
            if (auto* input = custom->getShaderInputObject (i); input != nullptr && custom->getShaderInput (i) != nullptr)
                visitMember (*custom->getShaderInput (i), input);

        if (auto* variables = custom->getDynamicVariables())
            for (int i = 0; i < variables->size(); ++i)
            {
                // Of the dynamic variables, only those that hold a weak or owned pointer are
                // followed; other values add nothing here.
                auto* variable = variables->get (i);
                if (variable == nullptr)
                    continue;
                if (auto* weak = qel::dynamicCast<qel::ObjectWeakPointer> (variable->getValue()))
                    visitMember (variable->getValueSignature(), weak->get());
                else if (auto* owned = qel::dynamicCast<qel::ObjectOwnedPointer> (variable->getValue()))
                    visitMember (variable->getValueSignature(), owned->get());
            }
    }

    // Restores the member through which the owner reached this object, as the owner's own walk is
    // still going on.
    via = outer;
    object.clearFlag (inWalkFlag);
}

//==============================================================================
namespace
{
/** Whether a variable of that class holds, in place, an object whose shader struct is typeName. */
bool isPlainStructValue (qel::Class* property, const std::string& typeName)
{
    if (property == nullptr)
        return false;
    // These hold their objects elsewhere or in a list, so they cannot be the struct itself. They
    // are ruled out before the struct names are compared.
    for (auto* pointerLike : { qel::classOf<qel::ObjectWeakPointer>(), qel::classOf<qel::ObjectOwnedPointer>(), qel::classOf<qel::ObjectSharedPointer>(),
                               qel::classOf<qel::ObjectSelection>(), qel::classOf<qel::ObjectOwnedVector>() })
        if (inherits (property, pointerLike))
            return false;
    auto* source = findShaderSourceClass (*property);
    return source != nullptr && source->getName().toStdString() == typeName;
}

/** The max_vertices a geometry stage object asks for; 0 for the source's own. */
int maximumOutputVerticesOf (qel::Object& stageObject)
{
    // Nearly every stage object of a draw is a vertex or fragment stage: its type, remembered,
    // says so without the class walk. Only an object of a GeometryShader type can pass the class
    // test, whose cast takes the object for one.
    if (cachedDynamicCast<GeometryShader> (&stageObject) == nullptr)
        return 0;
    auto* geometry = qel::dynamicCast<GeometryShader> (&stageObject);
    return geometry != nullptr ? geometry->getMaximumOutputVertices() : 0;
}

/** Folds a requested max_vertices into a key; keys without one stay as they were. */
void combineOutputRoom (std::uint64_t& seed, qel::Object& stageObject)
{
    // A count of 0 means that the source's own limit applies, and it adds nothing to the key.
    if (const int room = maximumOutputVerticesOf (stageObject); room > 0)
        combineShaderKey (seed, hashKeyValue (0x6d61785f76657274ull ^ (std::uint64_t) room));
}
} // namespace

// Finds the class whose name gives the source file and struct for cls. A template instance uses
// the source of its generic class, and the identity test keeps the search from calling itself
// forever on the same class.
qel::Class* findShaderSourceClass (qel::Class& cls)
{
    if (auto* expression = cls.getExpression(); expression != nullptr && expression->form == qel::ClassExpression::templateInstance)
    {
        auto* generic = qel::findClassByName (expression->name);
        return generic != nullptr && generic != &cls ? findShaderSourceClass (*generic) : nullptr;
    }

    const auto text = sourceTextOf (cls);
    if (text.isEmpty())
        return nullptr;

    auto* source = &cls;
    // Climbs as long as the base has exactly the same text. If C and its base B share a text and
    // B's base A has another, the result is B. The test against source itself ends the loop at a
    // class that is its own base.
    for (auto* base = source->getBaseClass(); base != nullptr && base != source && sourceTextOf (*base) == text; base = source->getBaseClass())
        source = base;
    return source;
}

// Returns the binding of a class, building it on first use. A finished binding is kept in the map
// under the class; a failed one is kept too, without a struct declaration, so the file is not
// looked for again and the stored error is reported on later lookups.
ShaderStructBinding* findBinding (qel::Class& cls, kglsl::SourceLibrary& library, ShaderStructBindings& bindings)
{
    if (auto found = bindings.find (&cls); found != bindings.end())
    {
        auto& binding = *found->second;
        if (binding.structDeclaration != nullptr)
            return &binding;
        if (binding.errorText.isNotEmpty())
            library.reportError (binding.errorText.toStdString());
        return nullptr;
    }

    // A class without shader source gets no entry in the map, so each lookup searches again and
    // reports again.
    auto* sourceClass = findShaderSourceClass (cls);
    if (sourceClass == nullptr)
    {
        library.reportError ("Class without shader source: " + cls.getName().toStdString());
        return nullptr;
    }

    // The entry is made before the file is read, so that a failure below can leave its text there.
    // The reference stays good through the recursive call for the base, since the map owns the
    // binding by pointer.
    auto& binding = *(bindings[&cls] = std::make_unique<ShaderStructBinding>());
    const auto fileName = sourceClass->getName() + ".kglsl";
    auto* file = library.getFile (fileName);
    if (file == nullptr)
    {
        binding.errorText = "Cannot create chain: could not parse file " + fileName;
        return nullptr;
    }

    auto* model = library.findStruct (sourceClass->getName().toStdString());
    if (model == nullptr)
    {
        binding.errorText = "Could not find kglsl struct " + cls.getName();
        return nullptr;
    }

    std::uint64_t baseHash = 0;
    // A base interface counts as any base: an edit of its file changes every key built on it.
    if (model->baseStruct != nullptr)
    {
        // The base struct is matched through the base of the source class, not of cls, because a
        // derived class may merely share the source text. A missing base class or base binding
        // leaves the base hash at 0 and does not stop the binding.
        auto* base = sourceClass->getBaseClass();
        auto* baseSource = base != nullptr && base != sourceClass ? findShaderSourceClass (*base) : nullptr;
        if (baseSource == nullptr)
            library.reportWarning ("Base struct of " + cls.getName().toStdString() + " has no qel class associated !");
        else if (auto* baseBinding = findBinding (*baseSource, library, bindings))
            baseHash = baseBinding->hash;
    }

    binding.structDeclaration = model;
    binding.hash = hashShaderText (model->name) ^ hashShaderText (file->getText()) ^ baseHash;
    binding.keyHash = hashKeyValue (binding.hash);
    // The check looks at the default object once per class. Abstract classes are ruled out before
    // that object is asked for.
    binding.hasCustomShaderInterface = ! cls.isAbstract() && dynamic_cast<CustomShaderInterface*> (cls.getDefaultObject()) != nullptr;

    for (int i = 0; i < model->getNumVariables(); ++i)
    {
        const auto category = model->getVariableTypeKind (i);
        // Variables of any other category take no part in keys or signatures.
        if (category != kglsl::basic && category != kglsl::structArrayOrInterface && category != kglsl::structure)
            continue;

        // The shader struct spells this name with an underscore because precision is a reserved
        // word in GLSL, while the class variable has the plain name.
        auto name = juce::String (model->getVariableName (i));
        if (name == "precision_")
            name = "precision";
        // A field of the struct without a variable of that name in the class is skipped, so the
        // member list may be shorter than the struct. That is why both indices are stored.
        const int variableIndex = cls.findVariableIndex (name);
        if (variableIndex < 0)
            continue;

        auto* signature = cls.getVariableSignature (variableIndex);
        auto* property = signature->getVariableClass();
        const bool basicValue = category == kglsl::basic;
        // A plain struct member is a node of its own when the object held is of a class whose
        // shader struct is the member's type: the choices in it are then inlined as any others.
        if (category == kglsl::structure && ! isPlainStructValue (property, model->getVariableTypeName (i)))
            continue;
        ShaderStructMember member;
        member.memberIndex = i;
        member.variableIndex = variableIndex;

        // The container classes are tested before the fallback, which would take them for plain
        // values. An owned pointer to a basic value becomes inlinable, but as it is no Boolean,
        // Enumeration or Number itself, it ends up marked neverInlined.
        if (inherits (property, qel::classOf<qel::ObjectWeakPointer>()))
            member.kind = ShaderStructMember::weakPointer;
        else if (inherits (property, qel::classOf<qel::ObjectOwnedPointer>()))
            member.kind = basicValue ? ShaderStructMember::inlinable : ShaderStructMember::ownedPointer;
        else if (inherits (property, qel::classOf<qel::ObjectSharedPointer>()))
            member.kind = ShaderStructMember::sharedPointer;
        else if (inherits (property, qel::classOf<qel::ObjectSelection>()))
            member.kind = ShaderStructMember::selection;
        else if (inherits (property, qel::classOf<qel::ObjectOwnedVector>()))
            member.kind = ShaderStructMember::ownedVector;
        else
            member.kind = basicValue ? ShaderStructMember::inlinable : ShaderStructMember::value;

        member.variableClass = exactClassOf (member.kind, property);
        // Set only for an object stored in place under an interface type. It stays null for a
        // plain struct, and isReadByOwner then treats every field as read by the owner.
        if (member.kind == ShaderStructMember::value && category == kglsl::structArrayOrInterface)
            member.declaredInterface = library.findStruct (model->getVariableTypeName (i));

        // The dynamic attribute is tested first and wins over the type. A dynamic Boolean is
        // therefore no choice, and the inlining attributes for choices below are not read for it.
        if (cls.getVariableBooleanAttribute (signature, "dynamic", false))
            member.mode = ShaderStructMember::dynamicValue;
        else if (member.kind == ShaderStructMember::inlinable && (inherits (property, qel::classOf<qel::Boolean>()) || inherits (property, qel::classOf<qel::Enumeration>())))
            member.mode = ShaderStructMember::choice;
        else if (member.kind == ShaderStructMember::inlinable && inherits (property, qel::classOf<qel::Number>()))
            member.mode = ShaderStructMember::number;
        else
            member.mode = ShaderStructMember::other;
        if (member.mode == ShaderStructMember::choice && signature->has ("inlinedTrueWhereEqual"))
        {
            // "<number variable> globals.<member>"
            const auto text = cls.getVariableStringAttribute (signature, "inlinedTrueWhereEqual", {});
            // The text is split at the first space: "a globals.b" compares the variable a with the
            // global b. Only the variable is looked up now; the global is found during a walk,
            // because the class of the globals is not known here.
            const auto compared = text.upToFirstOccurrenceOf (" ", false, false).trim();
            const auto global = text.fromFirstOccurrenceOf ("globals.", false, false).trim();
            member.trueWhereEqualVariable = cls.findVariableIndex (compared);
            member.trueWhereEqualGlobal = global;
            if (member.trueWhereEqualVariable < 0 || global.isEmpty() || ! inherits (property, qel::classOf<qel::Boolean>()))
            {
                library.reportError ("Bad inlinedTrueWhereEqual \"" + text.toStdString() + "\" of " + cls.getName().toStdString() + "::" + name.toStdString());
                // Back to the value that switches the rule off, so after the report the member is
                // handled as if it had no such attribute.
                member.trueWhereEqualVariable = -1;
            }
        }
        if (member.mode == ShaderStructMember::choice && signature->has ("inlinedTrueWhereLevelFree"))
        {
            const auto text = cls.getVariableStringAttribute (signature, "inlinedTrueWhereLevelFree", {}).trim();
            const int samplerIndex = cls.findVariableIndex (text);
            auto* samplerSignature = samplerIndex >= 0 ? cls.getVariableSignature (samplerIndex) : nullptr;
            // The named variable must be a SamplerPixelBuffer and the member itself a Boolean,
            // since it will be replaced by true. On an error the index is not set and the rule
            // does not apply.
            if (samplerSignature == nullptr || ! inherits (samplerSignature->getVariableClass(), qel::classOf<SamplerPixelBuffer>()) || ! inherits (property, qel::classOf<qel::Boolean>()))
                library.reportError ("Bad inlinedTrueWhereLevelFree \"" + text.toStdString() + "\" of " + cls.getName().toStdString() + "::" + name.toStdString());
            else
                member.levelFreeSamplerVariable = samplerIndex;
        }
        if (member.mode == ShaderStructMember::choice && signature->has ("inlinedAsGlobal"))
        {
            const auto text = cls.getVariableStringAttribute (signature, "inlinedAsGlobal", {}).trim();
            member.inlinedGlobal = text.fromFirstOccurrenceOf ("globals.", false, false).trim();
            // The prefix is required, so a bare name is reported instead of being taken for a
            // global. Clearing the name makes traverse treat the member by its own value.
            if (! text.startsWith ("globals.") || member.inlinedGlobal.isEmpty())
            {
                library.reportError ("Bad inlinedAsGlobal \"" + text.toStdString() + "\" of " + cls.getName().toStdString() + "::" + name.toStdString());
                member.inlinedGlobal = {};
            }
        }
        if (member.kind == ShaderStructMember::inlinable && inherits (property, qel::classOf<qel::Number>()))
        {
            // An explicit inlinedAt takes precedence over inlinedAtZero. With inlinedAt 1 the
            // wanted value is 1.0, with only inlinedAtZero it is 0.0, and with neither the value
            // is not used.
            const bool atValue = signature->has ("inlinedAt");
            member.inlinedAtValue = atValue || cls.getVariableBooleanAttribute (signature, "inlinedAtZero", false);
            member.inlinedValue = atValue ? cls.getVariableRealAttribute (signature, "inlinedAt", 0.0) : 0.0;
        }
        // As isInlined decides for them whatever the value and the draw.
        member.neverInlined = member.kind == ShaderStructMember::inlinable && member.inlinedGlobal.isEmpty() && member.trueWhereEqualVariable < 0 && member.levelFreeSamplerVariable < 0 && (member.mode == ShaderStructMember::other || (member.mode == ShaderStructMember::dynamicValue && ! member.inlinedAtValue));

        binding.members.push_back (member);
    }
    return &binding;
}

// Walks the stage object into a tree of nodes and wraps it in a signature. Any failure during the
// walk gives null, so a partly built tree is not returned.
std::unique_ptr<kglsl::ShaderSignature> createSignature (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings,
                                                         qel::Object& stageObject, bool vargs, qel::Object* globals)
{
    CreateSignatureShaderChainVisitor visitor (context, library, bindings);
    visitor.globals = globals;
    visitor.visit (&stageObject);
    if (visitor.failed || visitor.result == nullptr)
        return nullptr;

    // The globals are not part of the tree; only their struct is passed along. If their class has
    // no binding, the signature is still made, with a null struct.
    kglsl::StructModel* globalsStruct = nullptr;
    if (globals != nullptr && globals->getClass() != nullptr)
        if (auto* binding = findBinding (*globals->getClass(), library, bindings))
            globalsStruct = binding->structDeclaration;

    // Constant folding is on without a context and otherwise follows the configuration.
    const bool folding = context == nullptr || context->getConfiguration().shaderConstantFolding.getValue();
    auto signature = std::make_unique<kglsl::ShaderSignature> (std::move (visitor.result), vargs, globalsStruct, folding);
    signature->maximumOutputVertices = maximumOutputVerticesOf (stageObject);
    return signature;
}

std::uint64_t computeShaderKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject,
                                qel::Object* globals)
{
    // Starts from 0 and leaves addresses out, so different objects with the same structs and the
    // same inlined values get the same key and can share a program.
    std::uint64_t seed = 0;
    ShaderHashShaderChainVisitor visitor (context, library, bindings, seed, false);
    visitor.globals = globals;
    visitor.visit (&stageObject);
    combineOutputRoom (seed, stageObject);
    return seed;
}

// Adds the stage object to a seed the caller has already begun, so several stages can go into one
// key in turn. When it returns false, the seed may already hold part of the walk and is not a
// complete key.
bool combineInstanceKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject,
                         std::uint64_t& seed, qel::Object* globals, ShaderReachedBinding* reached)
{
    ShaderHashShaderChainVisitor visitor (context, library, bindings, seed, true);
    visitor.globals = globals;
    // Lets the outermost object reuse the class, binding and address hash from the caller's
    // previous walk, as members do for the objects below them. Null is accepted, and the lookup is
    // then made each time.
    visitor.firstReached = reached;
    visitor.visit (&stageObject);
    combineOutputRoom (seed, stageObject);
    return ! visitor.failed;
}

juce::String describeInstanceKey (GLGraphicsContext* context, kglsl::SourceLibrary& library, ShaderStructBindings& bindings, qel::Object& stageObject)
{
    // No globals are set for this walk, so a member tied to a global is written with its own
    // value, and the comparison with a global does not apply.
    InstanceStringShaderChainVisitor visitor (context, library, bindings);
    visitor.visit (&stageObject);
    return visitor.text;
}
} // namespace graphics
