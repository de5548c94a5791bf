// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

namespace vimor
{
// Finds the main animation of an element through its variable named "mainAnimation" and derives
// the other lookups from it. The steps narrow one after another: visible pointer, Animation, then
// Cue, whose transport supplies the "transport" alias and the time base. A step that finds nothing
// makes the result null.
void MainAnimationOwnedPointer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("displayInElementTree", "True");
    c.attribute ("displayTypeSelector", "False");
}

qel::ObjectOwnedPointer* findMainAnimationPointer (const qel::Object& object)
{
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (object.findVariable ("mainAnimation"));
    return pointer != nullptr && pointer->isVisibleInParent() ? pointer : nullptr;
}

Animation* getMainAnimation (const qel::Object& object)
{
    // An object that is no Element gives null even if it has a variable called "mainAnimation".
    if (qel::dynamicCast<Element> (const_cast<qel::Object*> (&object)) == nullptr)
        return nullptr;
    auto* pointer = findMainAnimationPointer (object);
    return pointer != nullptr ? qel::dynamicCast<Animation> (pointer->get()) : nullptr;
}

qel::Object* findMainAnimationAlias (const qel::Object& object, const juce::String& name)
{
    auto* animation = getMainAnimation (object);
    if (animation == nullptr)
        return nullptr;
    // When the main animation is no Cue, "transport" fails the next test as well and ends in null.
    if (name == "transport")
        if (auto* cue = qel::dynamicCast<Cue> (animation))
            return &cue->transport;
    if (name == "timeline" && namedClasses::isOfClass (animation, "TimelineCue"))
        return animation;
    return nullptr;
}

qel::Rational* getMainAnimationTimeBase (const qel::Object& object)
{
    auto* cue = qel::dynamicCast<Cue> (getMainAnimation (object));
    return cue != nullptr ? cue->transport.timeBase.get() : nullptr;
}

} // namespace vimor
