// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ownership check of registry sweeps: each member a class declares has its object as parent
// once the object is built in C++, made by its class, copied into, cloned and loaded from text.
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

namespace testSupport
{
/** The name of variable in object's class, or "?". */
inline juce::String nameOfVariable (const qel::Object& object, const qel::Object* variable)
{
    const int index = object.getVariableIndex (variable);
    return index >= 0 ? object.getVariableSignature (index)->name : juce::String ("?");
}

/** Appends where + "." + name for each member without object as parent: the variables object's
    class and its bases declare as members (not views of other objects' variables), then theirs
    in turn. A member's member that an owner further up also shows as a variable of its own may
    have that owner as parent (the meta-class parents every variable it shows). */
inline void collectUnparentedMembers (qel::Object& object, const juce::String& where, juce::StringArray& faults, int depth = 0)
{
    for (auto* cls = object.getClass(); cls != nullptr; cls = cls->getInitializedBaseClass())
    {
        for (const auto& accessor : cls->getMemberAccessors())
        {
            auto* member = accessor (object);
            if (member == nullptr)
                continue;
            const auto name = where + "." + nameOfVariable (object, member);
            auto* owner = member->getParent();
            const bool shownByAnOwner = owner != nullptr && owner != &object && qel::isDescendantOf (&object, owner, true) && owner->getVariableIndex (member) >= 0;
            if (owner != &object && ! shownByAnOwner)
                faults.add (name);
            else if (depth < 16)
                collectUnparentedMembers (*member, name, faults, depth + 1);
        }
        if (cls->getInitializedBaseClass() == cls)
            break;
    }
}

/** Each declared member of a cls object whose parent is not its owner, as "Class step.member",
    after the object is built in C++, made by the class, copied into, cloned, and made and loaded
    from its saved text. None for an abstract class. */
inline juce::StringArray findUnparentedDeclaredMembers (qel::Class& cls)
{
    juce::StringArray faults;
    if (cls.isAbstract())
        return faults;
    const auto name = cls.getName();
    if (auto* built = cls.createInstance())
    {
        collectUnparentedMembers (*built, name + " built", faults);
        delete built;
    }
    auto* made = cls.createObject (nullptr);
    if (made == nullptr)
        return faults;
    made->addReference();
    collectUnparentedMembers (*made, name + " made", faults);

    auto* copy = cls.createObject (nullptr);
    copy->addReference();
    made->copyTo (*copy);
    collectUnparentedMembers (*copy, name + " copied", faults);
    if (auto* clone = made->clone (nullptr))
    {
        clone->addReference();
        collectUnparentedMembers (*clone, name + " cloned", faults);
        clone->releaseReference();
    }

    juce::String ignored;
    qel::ToStringExecutionContext context (&ignored);
    if (auto fromText = qel::State::parse (context, qel::toText (*qel::saveObjectToState (*made, false)), "members"))
    {
        if (auto* loaded = qel::createObjectFromState (context, fromText, 0, nullptr))
        {
            loaded->addReference();
            collectUnparentedMembers (*loaded, name + " loaded", faults);
            loaded->releaseReference();
        }
        qel::loadObjectFromState (*copy, context, fromText, 0);
        collectUnparentedMembers (*copy, name + " reloaded", faults);
    }
    copy->releaseReference();
    made->releaseReference();
    return faults;
}

/** Expects findUnparentedDeclaredMembers to find nothing for cls. */
inline void expectDeclaredMembersParented (qel::Class& cls)
{
    const auto faults = findUnparentedDeclaredMembers (cls);
    EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
}
} // namespace testSupport
