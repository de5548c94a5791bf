// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
/** A name and a value describing something (class "Property"), such as "Width" = "1920". */
class Property : public Object
{
    QEL_OBJECT (Property, Object)

public:
    /** Declares name and value. */
    static void declareVariables (DeclarationContext& c);

    /** An empty name and value. */
    Property()
        : Property ({}, {}) {}
    /** The given name and value. */
    Property (const juce::String& name, const juce::String& value);

    /** The property's name. */
    StringObject name;
    /** The property's value. */
    StringObject value;
};

/** A report of memory use (class "MemoryBlockDescription"): a named block with a size in bytes,
    descriptive properties and the blocks it is made of.

    @code
    qel::MemoryBlockDescription gpu ("GPU Memory", 0);
    auto* texture = new qel::MemoryBlockDescription ("Texture", 4 * 1920 * 1080);
    texture->addProperty ("Width", "1920");
    gpu.addSubBlock (texture);   // gpu grows by the texture's size
    @endcode
*/
class MemoryBlockDescription : public Object
{
    QEL_OBJECT (MemoryBlockDescription, Object)

public:
    /** Declares identifier, sizeInBytes, properties and subBlocks. */
    static void declareVariables (DeclarationContext& c);

    /** An empty identifier and size 0. */
    MemoryBlockDescription()
        : MemoryBlockDescription ({}, 0) {}
    /** The given identifier and size, without properties or sub-blocks. */
    MemoryBlockDescription (const juce::String& identifier, std::uint64_t sizeInBytes);
    /** Clears the block before its members go. */
    ~MemoryBlockDescription() override;

    /** Appends a property, with notification. */
    void addProperty (const juce::String& name, const juce::String& value);
    /** Appends block (which the description takes over), with notification, and adds its size
        to this block's. */
    void addSubBlock (MemoryBlockDescription* block);
    /** The first sub-block of that identifier (exact text); a new one of size 0 is appended when none. */
    MemoryBlockDescription* findOrAddSubBlock (const juce::String& identifier);
    /** The size becomes the sum of the sub-blocks' sizes (0 without sub-blocks). */
    void updateSizeFromSubBlocks();
    /** No sub-blocks, no properties and size 0 afterwards, with notification. */
    void clear();

    /** The name of the block. */
    StringObject identifier;
    /** The size of the block in bytes. */
    MemorySize sizeInBytes;
    /** Descriptive names and values, in insertion order. */
    OwnedVector<Property> properties;
    /** The blocks this one is made of, in insertion order. */
    OwnedVector<MemoryBlockDescription> subBlocks;

private:
    void adoptMembers();
    void clearBlock (bool notify);
};

/** Declares the classes "Property" and "MemoryBlockDescription" (both with base Object) in the
    library; the framework's standard library calls it. */
void declareMemoryBlockClasses (Library& library);

} // namespace qel
