// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

namespace elementChildIndexTest
{
using namespace elementTestSupport;
using vimor::ElementChildIndex;

/** Collects the labels of the elements a default visitor reaches. */
struct LabelCollector : vimor::DefaultElementVisitor
{
    // Notes the label before descending, so parents come before their children. The call to the
    // base class does the descending; without it only the first element would be recorded.
    void visitElement (vimor::Element& element) override
    {
        labels.add (element.label.getValue());
        DefaultElementVisitor::visitElement (element);
    }
    juce::StringArray labels;
};

/** An indexed element in the rendering service with a child in each of its places: "held" in
    place, "stray" in a pointer to any object, "mapped" in the map, "item" in the vector and
    "dynamic" in a dynamic variable. */
class ElementChildIndexTraversals : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        indexed = &adopt (static_cast<IndexedElement*> (qel::classOf<IndexedElement>()->createObject (nullptr)));
        indexed->label.setValue ("root", false);
        indexed->anything.set (RecordingElement::make ("stray"), false);
        indexed->byName.set (new qel::StringObject ("m"), RecordingElement::make ("mapped"), false);
        indexed->items.append (RecordingElement::make ("item"), false);
        // Fills the dynamic list, which has to happen before find() or a test asks for its
        // entries. The first one holds the "dynamic" element, the second a number.
        qel::updateDynamicVariables (indexed->dynamic);
        // Everything above was placed unannounced, so the tree is brought up here in one go, with
        // all its children already in place.
        indexed->initializeForRendering (engine, false);
    }

    // The casts are unchecked and rely on what SetUp() put in each place.
    RecordingElement& find (const juce::String& label)
    {
        if (label == "stray")
            return *static_cast<RecordingElement*> (indexed->anything.get());
        if (label == "mapped")
            return *indexed->byName.find ("m");
        if (label == "held")
            return indexed->held;
        // This child is reached through the index, which maps a dynamic variable to the element it
        // holds.
        if (label == "dynamic")
            return *static_cast<RecordingElement*> (indexed->getChildIndex().findDynamicVariableChild (*indexed->dynamic.get (0)));
        // Reached for "item", and also for a label that matches no branch, so a misspelt label
        // returns the first item instead of failing.
        return *indexed->items.get (0);
    }

    IndexedElement* indexed = nullptr;
};

TEST_F (ElementChildIndexTraversals, RecordsTheDeclaredKindsInDeclarationOrder)
{
    auto& index = indexed->getChildIndex();
    std::vector<int> kinds;
    for (auto& entry : index.getEntries())
        kinds.push_back (entry.kind);
    // Four entries for five children: the pointer that holds "stray" is not among the declared
    // kinds, which is why the traversals below pass it by.
    EXPECT_EQ (kinds, (std::vector<int> { ElementChildIndex::elementVariable, ElementChildIndex::elementMap, ElementChildIndex::ownedVector, ElementChildIndex::dynamicVariables }));
    EXPECT_EQ (index.getEntries()[0].property, &indexed->held);

    // The number's dynamic variable holds no element.
    ASSERT_EQ (indexed->dynamic.size(), 2);
    EXPECT_EQ (index.findDynamicVariableChild (*indexed->dynamic.get (1)), nullptr);
}

TEST_F (ElementChildIndexTraversals, LoadsRunsAndUpdatesEveryDeclaredChildButNotAnUndeclaredTarget)
{
    for (const char* label : { "held", "mapped", "item", "dynamic" })
        EXPECT_TRUE (find (label).isActive()) << label;
    EXPECT_FALSE (find ("stray").isPreloaded());

    step (*indexed);
    for (const char* label : { "held", "mapped", "item", "dynamic" })
        EXPECT_EQ (find (label).numUpdates, 1) << label;
    EXPECT_EQ (find ("stray").numUpdates, 0);
}

// Indexed does not mean visited: "mapped" is loaded and updated like the others, but the visitor
// and the content version ignore it.
TEST_F (ElementChildIndexTraversals, MapValuesAreNeitherVisitedNorCountedInTheContentVersion)
{
    LabelCollector visitor;
    indexed->accept (visitor);
    EXPECT_EQ (visitor.labels, juce::StringArray ({ "root", "held", "item" }));

    // Settles the version first, so that a later difference can only come from the value written
    // in between.
    step (*indexed);
    const auto before = indexed->getContentVersion();
    find ("mapped").opacity.setValue (0.5, true);
    step (*indexed);
    EXPECT_EQ (indexed->getContentVersion(), before);
    // The counter-check: the same write on a vector item does change the version, so the equality
    // above is not just a version that stands still.
    find ("item").opacity.setValue (0.5, true);
    step (*indexed);
    EXPECT_NE (indexed->getContentVersion(), before);
}

TEST_F (ElementChildIndexTraversals, ItemsAppendedLaterAreTraversed)
{
    // Asks for the index before appending, so that it exists without the new item and later
    // traversals have to find that item all the same.
    indexed->getChildIndex();
    auto* late = RecordingElement::make ("late");
    indexed->items.append (late, true);
    EXPECT_TRUE (late->isActive());
    step (*indexed);
    EXPECT_EQ (late->numUpdates, 1);

    LabelCollector visitor;
    indexed->accept (visitor);
    EXPECT_TRUE (visitor.labels.contains ("late"));
}

TEST_F (ElementChildIndexTraversals, RebindingBindsTheChildrenWithoutPreloading)
{
    auto* late = RecordingElement::make ("unbound");
    indexed->items.append (late, false); // not announced: nothing prepares it
    EXPECT_EQ (late->getRenderingContext(), &engine->renderingContext);
    // Removes the entries from the set-up, so that an empty log afterwards shows that rebinding
    // preloaded and activated nothing.
    callLog().clear();
    vimor::rebindChildren (*indexed);
    EXPECT_TRUE (callLog().isEmpty());
    EXPECT_FALSE (late->isPreloaded());
    // The loading value is the wish, isPreloaded() the fact. After rebinding, the first can be
    // active while the second is still false.
    EXPECT_EQ (late->loading.getValue(), qel::ActivationState::active);
}

} // namespace elementChildIndexTest
