// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Builds a tree of memory blocks, each with a size, descriptive properties and owned sub-blocks.
// Sizes are stored, not computed on reading: addSubBlock adds the new block's size to its parent
// once, and later changes below do not travel up. After such changes updateSizeFromSubBlocks has
// to be called, on the deepest blocks first, because it sums only one level.
void Property::declareVariables (DeclarationContext& c)
{
    c.variable (&Property::name, "String", "name");
    c.variable (&Property::value, "String", "value");
}

Property::Property (const juce::String& propertyName, const juce::String& propertyValue)
    : Object (staticMetaClass), name (propertyName), value (propertyValue)
{
    parentDeclaredMembers (*this);
}

//==============================================================================
void MemoryBlockDescription::declareVariables (DeclarationContext& c)
{
    c.variable (&MemoryBlockDescription::identifier, "String", "identifier");
    c.variable (&MemoryBlockDescription::sizeInBytes, "MemorySize", "sizeInBytes");
    c.variable (&MemoryBlockDescription::properties, "OwnedVector(Property)", "properties");
    c.variable (&MemoryBlockDescription::subBlocks, "OwnedVector(MemoryBlockDescription)", "subBlocks");
}

MemoryBlockDescription::MemoryBlockDescription (const juce::String& blockIdentifier, std::uint64_t bytes)
    : Object (staticMetaClass), identifier (blockIdentifier), sizeInBytes (bytes)
{
    adoptMembers();
}

MemoryBlockDescription::~MemoryBlockDescription()
{
    // Quietly: nobody is to hear from a block that is going away.
    clearBlock (false);
}

void MemoryBlockDescription::adoptMembers()
{
    parentDeclaredMembers (*this);
}

void MemoryBlockDescription::addProperty (const juce::String& propertyName, const juce::String& propertyValue)
{
    properties.append (new Property (propertyName, propertyValue), true);
}

// Null is ignored. The block must not already belong to another parent, as both would own it. A
// block of 100 bytes given a sub-block of 30 becomes 130.
void MemoryBlockDescription::addSubBlock (MemoryBlockDescription* block)
{
    if (block == nullptr)
        return;
    subBlocks.append (block, true);
    sizeInBytes.setValue (sizeInBytes.getValue() + block->sizeInBytes.getValue());
}

// A linear search where the first match wins, as addSubBlock does not prevent duplicate
// identifiers. The list keeps ownership of the returned block. Setting a size on it leaves this
// block's total unchanged until updateSizeFromSubBlocks runs.
MemoryBlockDescription* MemoryBlockDescription::findOrAddSubBlock (const juce::String& blockIdentifier)
{
    for (int i = 0; i < subBlocks.size(); ++i)
        if (auto* block = subBlocks.get (i); block->identifier.getValue() == blockIdentifier)
            return block;
    auto* block = new MemoryBlockDescription (blockIdentifier, 0);
    subBlocks.append (block, true);
    return block;
}

// Replaces the size instead of adding to it, so bytes this block was given for itself are lost:
// 100 bytes with sub-blocks of 30 and 20 becomes 50.
void MemoryBlockDescription::updateSizeFromSubBlocks()
{
    std::uint64_t total = 0;
    for (int i = 0; i < subBlocks.size(); ++i)
        total += subBlocks.get (i)->sizeInBytes.getValue();
    sizeInBytes.setValue (total);
}

void MemoryBlockDescription::clear()
{
    clearBlock (true);
}

// Shared by clear, which notifies, and the destructor, which does not.
void MemoryBlockDescription::clearBlock (bool notify)
{
    subBlocks.clear (notify);
    properties.clear (notify);
    sizeInBytes.setValue (0, notify);
}

void declareMemoryBlockClasses (Library& library)
{
    declareClass<Property> (library, "Property", "Object");
    declareClass<MemoryBlockDescription> (library, "MemoryBlockDescription", "Object");
}

} // namespace qel
