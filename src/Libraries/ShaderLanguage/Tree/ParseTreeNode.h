// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <vector>

namespace kglsl
{
/**
    Base of the syntax-tree nodes of both shader grammars (the GLSL tree and the
    preprocessor tree). A node owns its children and the tokens it keeps.

    Class tests are bit tests (no RTTI): every node class has a `classBit` and its
    `classMask` holds the bits of the class and its bases.
    @code
    if (auto* list = node->as<GLSLDeclarationList>())
        ...
    @endcode
    The GLSL node classes use bits 0 to 47; other trees use the bits above.

    Deleting a node deletes its whole subtree without recursion, so trees of any depth
    (shaders from media files included) cannot exhaust the stack when they are destroyed.
*/
class ParseTreeNode
{
public:
    /** Class bits of this class (none: every node is a ParseTreeNode). */
    static constexpr std::uint64_t classMask = 0;

    /** A node of the given grammar symbol, without children. */
    explicit ParseTreeNode (int symbolToUse) noexcept : symbol (symbolToUse) {}

    /** Deletes every non-null entry of `children` and, through the derived classes, every owned node. */
    virtual ~ParseTreeNode();

    ParseTreeNode (const ParseTreeNode&) = delete;
    ParseTreeNode& operator= (const ParseTreeNode&) = delete;

    /** The node class's type code. */
    virtual int getNodeType() const = 0;

    /** The class bits of the node's dynamic class; see as(). */
    virtual std::uint64_t getClassMask() const noexcept { return classMask; }

    /** This node as a T, or null when it is of another class. */
    template <typename T>
    T* as() noexcept
    {
        return (getClassMask() & T::classBit) != 0 ? static_cast<T*> (this) : nullptr;
    }

    /** This node as a T, or null when it is of another class. */
    template <typename T>
    const T* as() const noexcept
    {
        return (getClassMask() & T::classBit) != 0 ? static_cast<const T*> (this) : nullptr;
    }

    /** Appends a node to `children`, taking ownership; null is ignored. */
    void addChild (ParseTreeNode* child);

    /**
        Moves every owned child node of this node into `out` and leaves the node without
        children. Used by iterative destruction; derived classes with child fields add theirs
        and call the base.
    */
    virtual void detachChildren (std::vector<ParseTreeNode*>& out) noexcept;

    /** The grammar symbol the node was created with. */
    int symbol;

    /** The generic child list (the preprocessor tree's children; empty in GLSL nodes but for parser chaining). */
    std::vector<ParseTreeNode*> children;

protected:
    /**
        Deletes the owned nodes of this node without recursion. Every class that owns child
        nodes calls it from its destructor, so that the most derived class detaches them all.
    */
    void destroyChildren() noexcept;
};
} // namespace kglsl
