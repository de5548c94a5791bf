// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Buffer/BufferTestLibrary.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/State.h"

namespace memoryBlockDescriptionTest
{
using MemoryBlockTest = bufferTestLibrary::StandardClassesTest;

TEST_F (MemoryBlockTest, SubBlocksAddTheirSizeUntilRecomputed)
{
    qel::MemoryBlockDescription block ("Window Frame Buffer", 20);
    block.addSubBlock (new qel::MemoryBlockDescription ("Colour", 100));
    EXPECT_EQ (block.sizeInBytes.getValue(), 120u);
    block.updateSizeFromSubBlocks();
    EXPECT_EQ (block.sizeInBytes.getValue(), 100u);
    EXPECT_EQ (qel::MemoryBlockDescription().sizeInBytes.getValue(), 0u);
}

TEST_F (MemoryBlockTest, FindOrAddMakesOneBlockPerIdentifier)
{
    qel::MemoryBlockDescription gpu ("GPU Memory", 0);
    auto* textures = gpu.findOrAddSubBlock ("Textures");
    EXPECT_EQ (gpu.findOrAddSubBlock ("Textures"), textures);
    EXPECT_NE (gpu.findOrAddSubBlock ("textures"), textures);
    EXPECT_EQ (gpu.subBlocks.size(), 2);
    textures->addSubBlock (new qel::MemoryBlockDescription ("Logo", 4096));
    textures->addProperty ("Width", "32");
    EXPECT_EQ (textures->properties.get (0)->value.getValue(), "32");

    gpu.clear();
    EXPECT_EQ (gpu.sizeInBytes.getValue(), 0u);
    EXPECT_EQ (gpu.subBlocks.size(), 0);
    EXPECT_EQ (gpu.properties.size(), 0);
}

TEST_F (MemoryBlockTest, TheTreeIsItsState)
{
    auto& root = create<qel::MemoryBlockDescription> ("MemoryBlockDescription");
    root.identifier.setValue ("GPU Memory");
    auto* texture = new qel::MemoryBlockDescription ("Texture", 8294400);
    texture->addProperty ("Width", "1920");
    texture->addProperty ("Height", "1080");
    root.addSubBlock (texture);
    EXPECT_EQ (root.subBlocks.getClassName(), "OwnedVector(MemoryBlockDescription)");

    auto state = qel::saveObjectToState (root, false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto* copy = qel::createObjectFromState (context, state, 0, nullptr);
    ASSERT_NE (copy, nullptr) << errors;
    qel::ObjectReference keep (copy);
    EXPECT_TRUE (copy->equals (root));
    EXPECT_EQ (static_cast<qel::MemoryBlockDescription*> (copy)->subBlocks.get (0)->properties.get (1)->name.getValue(), "Height");
    EXPECT_EQ (root.sizeInBytes.toString(), "7.9 Mb");
}

} // namespace memoryBlockDescriptionTest
