// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Object trees for the remote-call and mirroring tests: items with a name, a value, an internal
// counter, two owned lists of items, so that elements can move between lists, and an internal
// list of items.
#pragma once

#include "../Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <functional>

namespace mirrorTestClasses
{
class MirrorItem : public qel::Object
{
    QEL_OBJECT (MirrorItem, qel::Object)

public:
    MirrorItem()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &name, &value, &internalCount, &left, &right, &hidden })
            member->setParent (this);
    }

    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&MirrorItem::name, "String", "name");
        c.variable (&MirrorItem::value, "Real", "value");
        c.variable (&MirrorItem::internalCount, "Integer", "internalCount", { { "internal", "True" } });
        c.variable (&MirrorItem::left, "OwnedVector(MirrorItem)", "left");
        c.variable (&MirrorItem::right, "OwnedVector(MirrorItem)", "right");
        c.variable (&MirrorItem::hidden, "OwnedVector(MirrorItem)", "hidden", { { "internal", "True" } });
    }

    /** A new counted item of that name and value. */
    static MirrorItem* make (const juce::String& itemName, double itemValue = 0.0)
    {
        auto* item = static_cast<MirrorItem*> (qel::classOf<MirrorItem>()->createObject (nullptr));
        item->name.setValue (itemName, false);
        item->value.setValue (itemValue, false);
        return item;
    }

    /** This item and every item below it, depth first. */
    void forEach (const std::function<void (MirrorItem&)>& visit)
    {
        visit (*this);
        for (auto* list : { &left, &right })
            for (int i = 0; i < list->size(); ++i)
                list->get (i)->forEach (visit);
    }

    qel::StringObject name;
    qel::Real value;
    qel::Integer internalCount;
    qel::OwnedVector<MirrorItem> left, right, hidden;
};

class MirrorTestLibrary : public qel::Library
{
public:
    MirrorTestLibrary() { qel::declareClass<MirrorItem> (*this, "MirrorItem", "Object"); }
    juce::String getName() const override { return "MirrorTests"; }
};

} // namespace mirrorTestClasses
