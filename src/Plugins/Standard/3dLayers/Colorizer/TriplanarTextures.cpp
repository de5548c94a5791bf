// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
namespace
{
// Builds the sets of one, three and six pictures and converts one kind into another. Declaring a
// set's variables gives each picture the white default, and the constructors make the set the
// parent of its pictures. The set with more pictures carries the conversion code for both
// directions: its convertTo hands pictures down to a smaller set, and its convertFrom fills itself
// from one. The single set therefore appears here only as the other party. Front is the picture
// that stands in for the rest, so it is handled first in each direction.
const char* const whiteGenerator = "=> 'UniformLayerGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}";

/** Declares a picture member with the white generator as default. */
template <class Set>
void declarePicture (qel::DeclarationContext& c, qel::OwnedPointer<LayerGenerator> Set::*member, const char* name)
{
    // Set is deduced from the member pointer, so one helper serves the three classes and keeps
    // their type, default and tree display alike.
    c.variable (member, "OwnedPointer(LayerGenerator)", name, { { "default", whiteGenerator }, { "displayInElementTree", "True" } });
}

/** target takes source's class and a copy of its value (nothing when they are the same pointer). */
void copyPicture (const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target)
{
    source.copyTo (target);
}

/** target = a new clone of source's generator; unchanged when source is empty. */
void clonePicture (const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target)
{
    if (auto* generator = source.get())
        target.set (generator->clone (nullptr), true);
}
} // namespace

//==============================================================================
void SingleTriplanarTextures::declareVariables (qel::DeclarationContext& c)
{
    declarePicture (c, &SingleTriplanarTextures::texture, "texture");
}

SingleTriplanarTextures::SingleTriplanarTextures()
{
    texture.setParent (this);
}

//==============================================================================
void ThreeTriplanarTextures::declareVariables (qel::DeclarationContext& c)
{
    declarePicture (c, &ThreeTriplanarTextures::front, "front");
    declarePicture (c, &ThreeTriplanarTextures::left, "left");
    declarePicture (c, &ThreeTriplanarTextures::top, "top");
}

ThreeTriplanarTextures::ThreeTriplanarTextures()
{
    // The pictures are listed by hand, so a picture added to the class has to be added here as
    // well as in declareVariables.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &front, &left, &top })
        member->setParent (this);
}

bool ThreeTriplanarTextures::canConvertTo (const qel::Object& target) const
{
    // A six set is not tested for, because that direction belongs to
    // SixTriplanarTextures::convertFrom, which accepts a three set.
    return qel::dynamicCast<SingleTriplanarTextures> (&target) != nullptr || TriplanarTextures::canConvertTo (target);
}

void ThreeTriplanarTextures::convertTo (qel::Object& target) const
{
    // Left and top are lost on this path. Pictures A, B, C (front, left, top) become A in the
    // single set, and converting that back gives A on all three.
    if (auto* single = qel::dynamicCast<SingleTriplanarTextures> (&target))
        copyPicture (front, single->texture);
    else
        TriplanarTextures::convertTo (target);
}

bool ThreeTriplanarTextures::canConvertFrom (const qel::Object& source) const
{
    // Keep this test in step with convertFrom, which handles the same single type. The base class
    // is not asked, unlike in canConvertTo.
    return qel::dynamicCast<SingleTriplanarTextures> (&source) != nullptr;
}

void ThreeTriplanarTextures::convertFrom (const qel::Object& source)
{
    auto* single = qel::dynamicCast<SingleTriplanarTextures> (&source);
    // A source of another type leaves the set as it was and reports nothing, so callers ask
    // canConvertFrom first.
    if (single == nullptr)
        return;
    copyPicture (single->texture, front);
    // Front must be filled before this point, since left and top are cloned from it and not from
    // the source. With an empty front both keep the generators they had.
    clonePicture (front, left);
    clonePicture (front, top);
}

//==============================================================================
void SixTriplanarTextures::declareVariables (qel::DeclarationContext& c)
{
    declarePicture (c, &SixTriplanarTextures::front, "front");
    declarePicture (c, &SixTriplanarTextures::left, "left");
    declarePicture (c, &SixTriplanarTextures::top, "top");
    declarePicture (c, &SixTriplanarTextures::back, "back");
    declarePicture (c, &SixTriplanarTextures::right, "right");
    declarePicture (c, &SixTriplanarTextures::bottom, "bottom");
}

SixTriplanarTextures::SixTriplanarTextures()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &front, &left, &top, &back, &right, &bottom })
        member->setParent (this);
}

bool SixTriplanarTextures::canConvertTo (const qel::Object& target) const
{
    // The same two set types are handled by convertTo, and the rest goes to the base class in both
    // methods, so a new target type needs a branch in each.
    return qel::dynamicCast<SingleTriplanarTextures> (&target) != nullptr || qel::dynamicCast<ThreeTriplanarTextures> (&target) != nullptr || TriplanarTextures::canConvertTo (target);
}

void SixTriplanarTextures::convertTo (qel::Object& target) const
{
    if (auto* single = qel::dynamicCast<SingleTriplanarTextures> (&target))
        copyPicture (front, single->texture);
    else if (auto* three = qel::dynamicCast<ThreeTriplanarTextures> (&target))
    {
        // Back, right and bottom have no place in a three set and are dropped. If front, left and
        // top are A, B, C, a later conversion back to six yields A, B, C again for back, right and
        // bottom.
        copyPicture (front, three->front);
        copyPicture (left, three->left);
        copyPicture (top, three->top);
    }
    else
        TriplanarTextures::convertTo (target);
}

bool SixTriplanarTextures::canConvertFrom (const qel::Object& source) const
{
    return qel::dynamicCast<SingleTriplanarTextures> (&source) != nullptr || qel::dynamicCast<ThreeTriplanarTextures> (&source) != nullptr;
}

void SixTriplanarTextures::convertFrom (const qel::Object& source)
{
    if (auto* single = qel::dynamicCast<SingleTriplanarTextures> (&source))
    {
        // A copy, not the single set's own generator: the source of a conversion keeps its picture.
        copyPicture (single->texture, front);
        // With an empty front the other five sides are left as they are instead of being
        // overwritten from it.
        if (front.get() != nullptr)
            for (auto* side : { &back, &left, &right, &top, &bottom })
                copyPicture (front, *side);
    }
    else if (auto* three = qel::dynamicCast<ThreeTriplanarTextures> (&source))
    {
        copyPicture (three->front, front);
        copyPicture (three->left, left);
        copyPicture (three->top, top);
        // Each opposite side is guarded separately. For a source with front A, no left and top C,
        // back becomes A and bottom C, while right keeps what it had.
        if (front.get() != nullptr)
            copyPicture (front, back);
        if (left.get() != nullptr)
            copyPicture (left, right);
        if (top.get() != nullptr)
            copyPicture (top, bottom);
    }
}

} // namespace vimor
