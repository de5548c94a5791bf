// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
// Registers the members of four texture nodes under string names with their type names, and sets
// how often a free-reading node counts its input. MaskMixedTexture, ModifyColorTexture and
// SimpleModifiedTexture pass their own staticMetaClass up to the base. ModifiedTexture instead
// takes the class from its subclass, and collectLookups() later reads that subclass's attribute
// through getClass().
void MaskMixedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaskMixedTexture::inputTexture1, "WeakPointer(Texture)", "inputTexture1");
    c.variable (&MaskMixedTexture::inputTexture2, "WeakPointer(Texture)", "inputTexture2");
    c.variable (&MaskMixedTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&MaskMixedTexture::sourceLevel, "Percentage", "sourceLevel");
}

MaskMixedTexture::MaskMixedTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ModifyColorTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ModifyColorTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ModifyColorTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&ModifyColorTexture::colorModifier, "WeakPointer(ColorModifier)", "colorModifier");
}

ModifyColorTexture::ModifyColorTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ModifiedTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ModifiedTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
}

ModifiedTexture::ModifiedTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

void ModifiedTexture::collectLookups()
{
    // Tested before the base call, so a repeated call leaves the collected list and its counts
    // alone.
    if (lookupsCollected)
        return;
    Texture::collectLookups();
    int numLookups = 1;
    // No class, no such attribute or one that is not an integer all leave the count at 1.
    if (auto* cls = getClass())
        if (auto state = cls->getState ("inputTextureNumLookups"); state != nullptr && state->getType() == qel::State::Type::integerType)
            numLookups = (int) state->getInteger();
    // Entries are matched by the address of the member, so only inputTexture is changed. With the
    // attribute at 9 its entry gets 9, while the maskTexture entry keeps the count the base gave
    // it.
    for (auto& lookup : lookups)
        if (lookup.variable == &inputTexture)
            lookup.numLookups = numLookups;
}

//==============================================================================
void SimpleModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleModifiedTexture::modifiedTexture, "WeakPointer(Texture)", "modifiedTexture");
}

SimpleModifiedTexture::SimpleModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
