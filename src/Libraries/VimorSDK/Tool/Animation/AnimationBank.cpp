// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Boolean.h"

namespace vimor
{
void AnimationBank::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Animations\"");
}

void AnimationBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnimationBank::animations, "OwnedVector(Animation)", "animations");
}

AnimationBank::AnimationBank()
{
    animations.setParent (this);
}

AnimationBank::~AnimationBank()
{
    animations.clear (false);
}

qel::ObjectOwnedVector& AnimationBank::getItems()
{
    return animations;
}

bool AnimationBank::canHavePresets() const
{
    return false;
}

std::uint32_t AnimationBank::getDisplayColour() const
{
    return 0xffff9a7cu;
}

qel::Percentage* AnimationBank::getIntensityVariable() const
{
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* element = qel::dynamicCast<Element> (object))
            return element->getIntensityVariable();
    return nullptr;
}

void AnimationBank::childChanged (qel::Object* child, qel::Object* origin)
{
    if (origin == &animations)
    {
        if (auto* timelineClass = qel::findClassByName ("TimelineCue"))
        {
            for (int i = 0; i < animations.size(); ++i)
            {
                auto* animation = animations.get (i);
                if (animation == nullptr || ! animation->isInstanceOf (timelineClass))
                    continue;
                if (auto* frozen = qel::dynamicCast<qel::Boolean> (animation->findVariable ("frozen")); frozen != nullptr && frozen->getValue())
                {
                    qel::VolatileTransactionBuilder transaction (*animation);
                    frozen->setValue (false, true);
                }
            }
        }
    }
    Bank::childChanged (child, origin);
}

} // namespace vimor
