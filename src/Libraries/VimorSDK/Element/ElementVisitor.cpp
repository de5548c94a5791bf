// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementVisitor.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Element/Tool.h"

#include <cstring>
#include <vector>

namespace vimor
{
namespace
{
/** name as a string kept by the thread. Visitors name the same few variables ("tools",
    "elements", ...) on every element they pass, every frame: a string made anew each time costs an
    allocation, and the class's name-to-index memo, which knows a name by its text's address,
    never recognises it. A name is known by its address and its text, so a buffer reused for
    another name is not mistaken for the first. */
juce::String keptName (const char* name)
{
    // Pairs the pointer a caller passed with the text read from it. The lookup compares pointers
    // first, so a hit costs one text comparison and no new string.
    struct Kept
    {
        const char* address;
        juce::String text;
    };
    // Each thread has its own list, so lookups need no lock. A returned juce::String shares its
    // reference-counted text with the entry, which is what keeps the text's address the same from
    // call to call.
    thread_local std::vector<Kept> kept;
    for (auto& entry : kept)
        if (entry.address == name)
        {
            // The entry is overwritten in place, so one address never takes up two entries.
            if (std::strcmp (entry.text.toRawUTF8(), name) != 0)
                entry.text = juce::String::fromUTF8 (name);
            return entry.text;
        }
    // The names of the visiting code are few; anything beyond is looked up as before.
    if (kept.size() >= 64)
        return juce::String::fromUTF8 (name);
    // Nothing is ever evicted: once a thread holds 64 entries, later names get a fresh string on
    // each call.
    kept.push_back ({ name, juce::String::fromUTF8 (name) });
    return kept.back().text;
}
} // namespace

//==============================================================================
bool DefaultElementVisitor::shouldVisitInactiveElement (Element&)
{
    // An override that returns true lets visitChild enter that inactive child. The answer covers
    // one element only, and its children are asked about in turn.
    return false;
}

// The gate that visitVector and visitVariable pass through. The override is asked before the
// activation is read, so it is called for active children too and must not assume an inactive one.
// A skipped child takes its whole subtree out of the walk.
void DefaultElementVisitor::visitChild (Element* child)
{
    if (child != nullptr && (shouldVisitInactiveElement (*child) || child->activation.getValue() == qel::ActivationState::active))
        child->accept (*this);
}

// Only this child escapes the activation test. What lies below it is again tested by whichever
// operation its accept calls.
void DefaultElementVisitor::acceptChild (Element* child)
{
    if (child != nullptr)
        child->accept (*this);
}

// Null means there is nothing to visit, which visitChild and acceptChild both ignore, so callers
// pass the result on unchecked.
Element* DefaultElementVisitor::findChild (Element& element, const char* name)
{
    auto* variable = element.findVariable (keptName (name));
    // Once the variable is an owned pointer, its target alone decides: an empty pointer or a
    // target that is no element gives null, without falling back to the variable itself.
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
        return qel::dynamicCast<Element> (pointer->get());
    return qel::dynamicCast<Element> (variable);
}

// A name that leads to no owned vector is skipped silently, so a misspelt name shows up only as
// children that are never visited. The size is read again at each step because a visited child may
// change the vector.
void DefaultElementVisitor::visitVector (Element& element, const char* name)
{
    if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (element.findVariable (keptName (name))))
        for (int i = 0; i < vector->size(); ++i)
            visitChild (qel::dynamicCast<Element> (vector->getElement (i)));
}

void DefaultElementVisitor::visitVariable (Element& element, const char* name)
{
    visitChild (findChild (element, name));
}

// For children that must be walked whatever their activation; visitVariable is the tested
// counterpart.
void DefaultElementVisitor::acceptVariable (Element& element, const char* name)
{
    acceptChild (findChild (element, name));
}

// No names are given here: acceptChildren decides which children there are and in what order.
// Operations that need a fixed order or only some of the children list them by name instead.
void DefaultElementVisitor::visitAllChildren (Element& element)
{
    acceptChildren (element, *this);
}

void DefaultElementVisitor::visitElement (Element& element) { visitAllChildren (element); }
void DefaultElementVisitor::visitContentArea (Element& area) { visitVector (area, "areas"); }

// Tools come first and only when they pass the test, while the pipeline and the master scene are
// entered even when inactive.
void DefaultElementVisitor::visitProject (Element& project)
{
    visitVector (project, "tools");
    acceptVariable (project, "pipeline");
    acceptVariable (project, "masterScene");
}

void DefaultElementVisitor::visitSetup (Element& setup)
{
    visitVector (setup, "virtualScreens");
    visitVector (setup, "contentMaps");
    visitVector (setup, "compos");
    acceptVariable (setup, "stage");
}

// The rasterizer is accepted untested here, whereas visitCompo tests its own.
void DefaultElementVisitor::visitContentMap (Element& map)
{
    visitVector (map, "tools");
    acceptVariable (map, "rasterizer");
    acceptVariable (map, "rootArea");
}

void DefaultElementVisitor::visitVideoRasterizer (Element& rasterizer) { visitAllChildren (rasterizer); }
void DefaultElementVisitor::visitSharedElement (Element& shared) { visitVariable (shared, "content"); }
void DefaultElementVisitor::visitTool (Tool& tool) { visitAllChildren (tool); }
void DefaultElementVisitor::visitCue (Element& cue) { visitAllChildren (cue); }
void DefaultElementVisitor::visitAnimation (Element& animation) { visitAllChildren (animation); }
void DefaultElementVisitor::visitStageElement (Element& element) { visitVector (element, "tools"); }

// PlacementAwareElementVisitor wraps this whole body in one push and pop, so a child list added
// here is walked under the node's matrix there too.
void DefaultElementVisitor::visitStageNode (Element& node)
{
    visitVector (node, "tools");
    visitVector (node, "elements");
    visitVector (node, "cameras");
}

void DefaultElementVisitor::visitTrackingSystem (Element& system) { visitVector (system, "tools"); }
void DefaultElementVisitor::visitLocator (Element& locator) { visitVector (locator, "tools"); }
void DefaultElementVisitor::visitMappingStageElement (Element& element) { visitVector (element, "tools"); }
void DefaultElementVisitor::visitFixtureStageElement (Element& element) { visitVector (element, "tools"); }

void DefaultElementVisitor::visitVideoProjector (Element& projector)
{
    visitVector (projector, "tools");
    acceptVariable (projector, "processor");
}

// The order is fixed: tools, then geometry and renderer, then locators. The placement-aware walk
// reuses this body.
void DefaultElementVisitor::visitSurface (Element& surface)
{
    visitVector (surface, "tools");
    visitVariable (surface, "geometry");
    visitVariable (surface, "renderer");
    visitVector (surface, "locators");
}

void DefaultElementVisitor::visitLedScreen (Element& screen) { visitAllChildren (screen); }
void DefaultElementVisitor::visitRenderable (Element& renderable) { visitAllChildren (renderable); }
void DefaultElementVisitor::visitLight (Element& light) { visitAllChildren (light); }

void DefaultElementVisitor::visitGroupRenderable (Element& group)
{
    visitVector (group, "tools");
    visitVector (group, "renderables");
}

// PlacementAwareElementVisitor::visitGroup3d repeats this list instead of calling it, so a child
// added here must be added there as well.
void DefaultElementVisitor::visitGroup3d (Element& group)
{
    visitVector (group, "tools");
    visitVector (group, "fields");
    visitVector (group, "cameras");
    visitVector (group, "renderables");
}

// The placement-aware walk has its own list for scenes, which leaves out the main animation.
void DefaultElementVisitor::visitScene (Element& scene)
{
    visitVector (scene, "tools");
    visitVariable (scene, "mainAnimation");
    visitVector (scene, "renderables");
}

void DefaultElementVisitor::visitDirectionalMapGenerator (Element& generator) { visitAllChildren (generator); }
void DefaultElementVisitor::visitField (Element& field) { visitAllChildren (field); }
void DefaultElementVisitor::visitCamera (Element& camera) { visitVector (camera, "tools"); }

// The placement-aware walk lists these children itself and takes the generator before the tools.
void DefaultElementVisitor::visitNode (Element& node)
{
    visitVector (node, "tools");
    visitVariable (node, "generator");
    visitVariable (node, "renderer");
}

void DefaultElementVisitor::visitSurfaceComponent (Element& component) { visitAllChildren (component); }
void DefaultElementVisitor::visitNodeUser (Element& user) { visitAllChildren (user); }
void DefaultElementVisitor::visitVertexMask (Element& mask) { visitAllChildren (mask); }
void DefaultElementVisitor::visitNodeModifier (Element& modifier) { visitAllChildren (modifier); }
void DefaultElementVisitor::visitNodeGenerator (Element& generator) { visitAllChildren (generator); }

void DefaultElementVisitor::visitLayer (Element& layer)
{
    visitVector (layer, "tools");
    visitVariable (layer, "generator");
    visitVariable (layer, "renderer");
}

void DefaultElementVisitor::visitLayerRenderer (Element& renderer) { visitAllChildren (renderer); }

void DefaultElementVisitor::visitSingleLayerRenderer (Element& renderer)
{
    visitVector (renderer, "tools");
    visitVector (renderer, "modifiers");
}

void DefaultElementVisitor::visitMask (Element& mask) { visitAllChildren (mask); }
void DefaultElementVisitor::visitLayerModifier (Element& modifier) { visitAllChildren (modifier); }
void DefaultElementVisitor::visitLayerGenerator (Element& generator) { visitAllChildren (generator); }

// The main animation is visited before the cameras, renderables and modifiers, and the rasterizer
// last.
void DefaultElementVisitor::visitCompo (Element& compo)
{
    visitVector (compo, "tools");
    visitVariable (compo, "mainAnimation");
    visitVector (compo, "cameras");
    visitVector (compo, "renderables");
    visitVector (compo, "modifiers");
    visitVariable (compo, "rasterizer");
}

//==============================================================================
// Every kind tells visitAnyElement first; content areas and shared elements do not.
#define VIMOR_VISIT_ANY(Operation, Type)           \
    void AllElementVisitor::Operation (Type& item) \
    {                                              \
        visitAnyElement (item);                    \
        DefaultElementVisitor::Operation (item);   \
    }

// Each expansion reports the element before its children, so parents are seen before descendants.
// The qualified call to the default body bypasses virtual dispatch; an unqualified one would call
// the same override again without end. A subclass that overrides one of these operations must call
// this class's version to keep the report.
VIMOR_VISIT_ANY (visitElement, Element)
VIMOR_VISIT_ANY (visitProject, Element)
VIMOR_VISIT_ANY (visitSetup, Element)
VIMOR_VISIT_ANY (visitContentMap, Element)
VIMOR_VISIT_ANY (visitVideoRasterizer, Element)
VIMOR_VISIT_ANY (visitTool, Tool)
VIMOR_VISIT_ANY (visitCue, Element)
VIMOR_VISIT_ANY (visitAnimation, Element)
VIMOR_VISIT_ANY (visitStageElement, Element)
VIMOR_VISIT_ANY (visitStageNode, Element)
VIMOR_VISIT_ANY (visitTrackingSystem, Element)
VIMOR_VISIT_ANY (visitLocator, Element)
VIMOR_VISIT_ANY (visitMappingStageElement, Element)
VIMOR_VISIT_ANY (visitFixtureStageElement, Element)
VIMOR_VISIT_ANY (visitVideoProjector, Element)
VIMOR_VISIT_ANY (visitSurface, Element)
VIMOR_VISIT_ANY (visitLedScreen, Element)
VIMOR_VISIT_ANY (visitRenderable, Element)
VIMOR_VISIT_ANY (visitLight, Element)
VIMOR_VISIT_ANY (visitGroupRenderable, Element)
VIMOR_VISIT_ANY (visitGroup3d, Element)
VIMOR_VISIT_ANY (visitScene, Element)
VIMOR_VISIT_ANY (visitDirectionalMapGenerator, Element)
VIMOR_VISIT_ANY (visitField, Element)
VIMOR_VISIT_ANY (visitCamera, Element)
VIMOR_VISIT_ANY (visitNode, Element)
VIMOR_VISIT_ANY (visitSurfaceComponent, Element)
VIMOR_VISIT_ANY (visitNodeUser, Element)
VIMOR_VISIT_ANY (visitVertexMask, Element)
VIMOR_VISIT_ANY (visitNodeModifier, Element)
VIMOR_VISIT_ANY (visitNodeGenerator, Element)
VIMOR_VISIT_ANY (visitLayer, Element)
VIMOR_VISIT_ANY (visitLayerRenderer, Element)
VIMOR_VISIT_ANY (visitSingleLayerRenderer, Element)
VIMOR_VISIT_ANY (visitMask, Element)
VIMOR_VISIT_ANY (visitLayerModifier, Element)
VIMOR_VISIT_ANY (visitLayerGenerator, Element)
VIMOR_VISIT_ANY (visitCompo, Element)

#undef VIMOR_VISIT_ANY

//==============================================================================
PlacementAwareElementVisitor::PlacementAwareElementVisitor (const PlacementMatrix& initial)
{
    // The stack holds this matrix from the start and never becomes empty, which getWorldMatrix and
    // pushPlacement rely on when they read its top.
    stack.push_back (initial);
}

PlacementMatrix PlacementAwareElementVisitor::identity() noexcept
{
    PlacementMatrix m {};
    // In column-major order an entry sits at column * 4 + row, so the diagonal is 0, 5, 10 and 15.
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

// The product applies b first, then a. If a moves x by 2 (a[12] = 2) and b scales x by 3 (b[0] =
// 3), the result has 3 at index 0 and 2 at index 12, so x = 1 becomes 3 * 1 + 2 = 5.
PlacementMatrix PlacementAwareElementVisitor::multiply (const PlacementMatrix& a, const PlacementMatrix& b) noexcept
{
    PlacementMatrix result {};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            // Row of a times column of b: k steps through the columns of a and the rows of b.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[(size_t) (k * 4 + row)] * b[(size_t) (column * 4 + k)];
            result[(size_t) (column * 4 + row)] = sum;
        }
    return result;
}

// Pushes exactly one matrix in every case, so a caller can pair it with popPlacement without
// asking whether a placement was found.
void PlacementAwareElementVisitor::pushPlacement (Element& element)
{
    auto matrix = identity();
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (element.findVariable ("placement")))
        if (auto* placement = dynamic_cast<PlacementMatrixProvider*> (pointer->get()))
            matrix = placement->getPlacementMatrix();
    // The local matrix stands on the right so that it acts before those of the ancestors. The
    // product is complete before the vector grows, but a reference obtained earlier from
    // getWorldMatrix may dangle afterwards.
    stack.push_back (multiply (stack.back(), matrix));
}

// The initial matrix stays: with a depth of 1 the call does nothing.
void PlacementAwareElementVisitor::popPlacement()
{
    if (stack.size() > 1)
        stack.pop_back();
}

// The node's tools, elements and cameras all see the node's own matrix.
void PlacementAwareElementVisitor::visitStageNode (Element& node)
{
    pushPlacement (node);
    DefaultElementVisitor::visitStageNode (node);
    popPlacement();
}

void PlacementAwareElementVisitor::visitSurface (Element& surface)
{
    pushPlacement (surface);
    DefaultElementVisitor::visitSurface (surface);
    popPlacement();
}

// Pushes nothing, so the renderables keep the matrix of whatever encloses the group.
void PlacementAwareElementVisitor::visitGroupRenderable (Element& group)
{
    DefaultElementVisitor::visitGroupRenderable (group);
}

// Tools are walked before the push and so see the parent's matrix. Entered at depth 1, the group
// walks its tools at depth 1 and its fields, cameras and renderables at depth 2, then returns to
// 1.
void PlacementAwareElementVisitor::visitGroup3d (Element& group)
{
    visitVector (group, "tools");
    pushPlacement (group);
    visitVector (group, "fields");
    visitVector (group, "cameras");
    visitVector (group, "renderables");
    popPlacement();
}

// A scene adds no matrix of its own.
void PlacementAwareElementVisitor::visitScene (Element& scene)
{
    visitVector (scene, "tools");
    visitVector (scene, "renderables");
}

// Unlike in a 3D group, the tools here are walked under the element's own matrix.
void PlacementAwareElementVisitor::visitNode (Element& node)
{
    pushPlacement (node);
    visitVariable (node, "generator");
    visitVector (node, "tools");
    visitVariable (node, "renderer");
    popPlacement();
}

void PlacementAwareElementVisitor::visitNodeUser (Element& user)
{
    auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (user.findVariable ("placement"));
    // Decided once, before the children are walked, so the pop matches the push even if a child
    // changes the placement. Without a placement the depth stays unchanged, where pushPlacement
    // alone would add a copy of the top.
    const bool placed = pointer != nullptr && dynamic_cast<PlacementMatrixProvider*> (pointer->get()) != nullptr;
    if (placed)
        pushPlacement (user);
    visitAllChildren (user);
    if (placed)
        popPlacement();
}

} // namespace vimor
