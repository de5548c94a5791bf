// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The per-frame update of 1 000 references, each driving a private copy of an element held in a
// slot elsewhere in the tree, against the per-frame update of the 1 000 referenced elements
// themselves; and, from outside the engine, a hand-written loop doing a reference's job on plain
// structs: each of 1 000 copies checks its target's version, copies the values when it changed,
// and takes the frame.
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using elementBench::BenchLibrary;
using elementBench::BenchProgram;
using elementBench::BenchService;
using elementBench::make;

// Sets the size of both trees and of the plain vectors, and scales the items processed, so the
// three benchmarks report comparable rates per element.
constexpr int numReferences = 1000;

/** A referenced element: a few values and a tool. */
class BenchTarget : public vimor::AnnotatedElement
{
    QEL_OBJECT (BenchTarget, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchTarget::opacity, "Percentage", "opacity");
        c.variable (&BenchTarget::value, "Real", "value");
    }
    BenchTarget()
    {
        opacity.setParent (this);
        value.setParent (this);
    }
    qel::Percentage opacity;
    qel::Real value;
};

/** A reference to a target, forwarding its element operations to its referencer. */
class ReferenceBenchTarget : public vimor::AnnotatedElement
{
    QEL_OBJECT (ReferenceBenchTarget, vimor::AnnotatedElement)

public:
    // The type text names BenchTarget, the class held by the BenchSlot that the referencer's
    // address is later pointed at.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ReferenceBenchTarget::referencer, "Referencer(BenchTarget)", "referencer"); }
    ReferenceBenchTarget() { referencer.setParent (this); }
    bool preload() override { return referencer.preloadReferencedElement(); }
    void unload() override { referencer.unloadReferencedElement(); }
    bool activate() override { return referencer.activateReferencedElement(); }
    void deactivate() override { referencer.deactivateReferencedElement(); }
    // The referenced element is updated before the base class finishes this element's own update
    // for the same frame.
    void postUpdate (vimor::FrameInformation& frame) override
    {
        referencer.updateReferencedElement (frame);
        AnnotatedElement::postUpdate (frame);
    }
    // Adding the two versions makes a step in either one visible: 5 and 2 give 7, and when the
    // referenced content moves to 6 the sum becomes 8.
    std::int64_t computeContentVersion() override { return referencer.computeReferencedContentVersion() + AnnotatedElement::computeContentVersion(); }
    // The base check runs only if the referencer's check succeeds, so a failing reference leaves
    // the base class's findings out of result.
    bool checkValidity (qel::SuccessStatus& result) override { return referencer.checkValidity (result, isActive()) && AnnotatedElement::checkValidity (result); }
    vimor::ElementReferencer referencer;
};

/** An element holding one target in a slot. */
class BenchSlot : public vimor::Element
{
    QEL_OBJECT (BenchSlot, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&BenchSlot::target, "OwnedPointer(BenchTarget)", "target"); }
    BenchSlot() { target.setParent (this); }
    // References address this pointer member rather than the element in it, so the slot has to
    // stay alive for as long as they use the address.
    qel::OwnedPointer<BenchTarget> target;
};

// One class plays each grouping role: the root uses both vectors, while the direct, references and
// stored groups fill only children.
class BenchGroup : public vimor::AnnotatedElement
{
    QEL_OBJECT (BenchGroup, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchGroup::opacity, "Percentage", "opacity");
        c.variable (&BenchGroup::children, "OwnedVector(Element)", "children");
        c.variable (&BenchGroup::store, "OwnedVector(Element)", "store");
    }
    BenchGroup()
    {
        opacity.setParent (this);
        children.setParent (this);
        store.setParent (this);
    }
    qel::Percentage opacity;
    qel::OwnedVector<vimor::Element> children;
    /** Elements kept out of the update: their group is switched off. */
    qel::OwnedVector<vimor::Element> store;
};

class BenchClasses : public qel::Library
{
public:
    // The base classes are given by name and come from the SDK libraries, which is why
    // ReferenceWorld adds this library after them.
    BenchClasses()
    {
        qel::declareClass<BenchTarget> (*this, "BenchTarget", "AnnotatedElement");
        qel::declareClass<ReferenceBenchTarget> (*this, "ReferenceBenchTarget", "AnnotatedElement");
        qel::declareClass<BenchSlot> (*this, "BenchSlot", "Element");
        qel::declareClass<BenchGroup> (*this, "BenchGroup", "AnnotatedElement");
        qel::declareClass<BenchService> (*this, "BenchService", "Service");
    }
    juce::String getName() const override { return "ElementBench"; }
};

/** Two trees in the rendering service's data space, initialised for rendering: one whose
    children are the 1 000 targets, one whose children are 1 000 references to targets held in
    slots of a switched-off group. */
struct ReferenceWorld
{
    BenchProgram program;
    BenchService* service = nullptr;
    vimor::Engine* engine = nullptr;
    BenchGroup* root = nullptr;
    BenchGroup* direct = nullptr;
    BenchGroup* references = nullptr;

    // The steps build on each other: class libraries before any make, service and engine before
    // the trees, the data space before the addresses, and the addresses before the initialisation
    // for rendering, which is expected to leave each reference with its copy.
    ReferenceWorld()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new BenchLibrary());
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
        top.addChildLibrary (new vimor::VimorSDKElementLibrary());
        top.addChildLibrary (new BenchClasses());

        service = new BenchService();
        program.service = service;
        service->recordThreadId();
        engine = make<vimor::Engine>();
        service->engineSpace.setRootObject (*engine, false);

        root = make<BenchGroup>();
        direct = make<BenchGroup>();
        references = make<BenchGroup>();
        auto* stored = make<BenchGroup>();
        root->children.append (direct, false);
        root->children.append (references, false);
        root->store.append (stored, false);
        // Each pass adds one directly updated target, one slot with a target of its own, and one
        // reference. Both groups thus have equal length, and index i of the slots belongs to index
        // i of the references, which the second loop relies on.
        for (int i = 0; i < numReferences; ++i)
        {
            direct->children.append (make<BenchTarget>(), false);
            auto* slot = make<BenchSlot>();
            slot->target.set (make<BenchTarget>(), false);
            stored->children.append (slot, false);
            references->children.append (make<ReferenceBenchTarget>(), false);
        }
        stored->setActivation (qel::ActivationState::inactive);
        service->dataSpace.setRootObject (*root, false);
        // A second pass, run once slots and references both hang in the tree under the data
        // space's root. Reference 0 gets slot 0, reference 999 gets slot 999, so no target is
        // shared.
        for (int i = 0; i < numReferences; ++i)
        {
            auto* slot = static_cast<BenchSlot*> (stored->children.getElement (i));
            static_cast<ReferenceBenchTarget*> (references->children.getElement (i))->referencer.address.setIndirectTarget (&slot->target);
        }
        // Starts from the root, so both measured groups are prepared by the same call.
        root->initializeForRendering (engine, false);
        // The first reference stands for all, since they are built alike. Without a copy the
        // benchmark would time something other than its name says, so the process stops instead of
        // reporting a figure.
        if (references->children.size() > 0)
            if (static_cast<ReferenceBenchTarget*> (references->children.getElement (0))->referencer.getCopy() == nullptr)
                std::abort(); // the references must run private copies
    }
};

ReferenceWorld& referenceWorld()
{
    // Allocated once and not deleted, so no destructor of the engine, service or trees runs during
    // static destruction at exit. The first caller builds it outside the timed loop.
    static ReferenceWorld* instance = new ReferenceWorld(); // lives to the end of the process
    return *instance;
}

void run (benchmark::State& state, BenchGroup& group)
{
    auto& frame = referenceWorld().engine->renderingContext.frameInformation;
    // Static, so that numbering continues across both benchmarks and across repeated calls by the
    // benchmark library: if one call ends at frame 500, the next starts at 501. A local counter
    // would hand the same trees frame numbers they have already seen.
    static int number = 0;
    for (auto _ : state)
    {
        frame.setFrame (++number, 60.0);
        // Only the given group is updated, not the root, so the other group's elements add nothing
        // to the time.
        group.update (frame);
    }
    // One iteration updates the whole group, hence 1 000 items for each.
    state.SetItemsProcessed (state.iterations() * numReferences);
}

void PrivateCopyReferencesUpdate (benchmark::State& state)
{
    run (state, *referenceWorld().references);
}

void ReferencedElementsUpdate (benchmark::State& state)
{
    run (state, *referenceWorld().direct);
}

struct PlainTarget
{
    // The version starts at 1 here and therefore also in the copy inside a PlainReference, so a
    // fresh pair already counts as equal.
    double opacity = 1.0, value = 0.0;
    std::int64_t version = 1;
};

struct PlainReference
{
    // Not owned; it points into the vector of targets, which must be neither resized nor destroyed
    // while references use it.
    const PlainTarget* target = nullptr;
    PlainTarget copy;
    int frame = 0;
};

void HandWrittenReferencesUpdate (benchmark::State& state)
{
    // Sized once up front and left at that size, which keeps the addresses taken below valid.
    std::vector<PlainTarget> targets (numReferences);
    std::vector<PlainReference> references (numReferences);
    for (int i = 0; i < numReferences; ++i)
        references[(size_t) i].target = &targets[(size_t) i];
    // A local counter is enough here because the references are rebuilt on each call.
    int number = 0;
    for (auto _ : state)
    {
        ++number;
        for (auto& r : references)
        {
            // Assigning the whole struct carries the version along: with the target at 2 and the
            // copy at 1, one pass copies and the next finds them equal. Nothing in this loop
            // changes a target, so what is timed is the comparison and the frame store.
            if (r.copy.version != r.target->version)
                r.copy = *r.target;
            r.frame = number;
        }
        // Makes the compiler assume that memory is read here, so it cannot fold the frame stores
        // of successive iterations into one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * numReferences);
}
} // namespace

BENCHMARK (PrivateCopyReferencesUpdate);
BENCHMARK (ReferencedElementsUpdate);
BENCHMARK (HandWrittenReferencesUpdate);
BENCHMARK_MAIN();
