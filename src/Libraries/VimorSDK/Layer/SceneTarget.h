// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <set>

namespace graphics
{
class GammaValue;
}

namespace qel
{
class SuccessStatus;
}

namespace vimor
{
class DepthMap;
class GraphicsRenderer;
class LayerInterpreter;
class SingleLayerRenderer;
class Texture;

/**
    An element that layers of a scene are drawn into (a virtual screen, a content area): a canvas
    with a name, a rendering gamma, perhaps a camera of its own, and a way to draw one layer into
    itself.
*/
class SceneTarget : public Canvas
{
public:
    /** The display name of the target (the element's friendly name), written into out. */
    virtual juce::String& getTargetName (juce::String& out) = 0;
    /** The gamma setting the target renders with. */
    virtual const graphics::GammaValue& getRenderingGamma() = 0;
    /** The target's own camera; null unless it has one. */
    virtual qel::Object* getCamera() { return nullptr; }
    /** Whether the target belongs to element. */
    virtual bool isTargetOf (Element* element) = 0;
    /** Adds the content maps the target finally shows. */
    virtual void collectTargetedElements (std::set<Element*>& elements) = 0;
    /** Draws a layer into the target. */
    virtual bool renderInto (GraphicsRenderer& renderer, Element* element, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity,
                             DepthMap* depthMap) = 0;
};

/** A set of scene targets. */
using SceneTargetSet = std::set<SceneTarget*>;

/**
    A weak pointer to an element that implements SceneTarget: the type of every "target"
    property. An unset pointer, a deleted target or an element that is no SceneTarget all read as
    no target.

    @code
    if (auto* target = renderer.target.getSceneTarget())
        target->renderInto (...);
    @endcode
*/
class SceneTargetWeakPointer : public qel::WeakPointer<Element>
{
    QEL_OBJECT (SceneTargetWeakPointer, qel::WeakPointer<Element>)

public:
    /** Unset. */
    SceneTargetWeakPointer() = default;

    /** The pointed element as a scene target; null when unset, gone or not a target. */
    SceneTarget* getSceneTarget();
    /** Points at the element that implements target (null clears), with notification. */
    void setSceneTarget (SceneTarget* target);
    /** With a target, the interpreter's isTarget for it; without, whether the pointer's owner is
        a composition or lies below one. */
    bool acceptsInterpreter (const LayerInterpreter& interpreter);
    /** The target rule of the single-layer renderer's validity check (see the class comment of
        SingleLayerRenderer); false with "Target is not specified" in status for a renderer
        inside a scene without target; a target outside a scene is cleared. */
    bool validate (Element& owner, qel::SuccessStatus& status);
};

/** Walks from object up through its parents: the first composition found is stored in container
    and gives false; the first scene gives true; neither leaves container null and gives false. */
bool findRenderContainer (qel::Object* object, Element*& container);
/** The container findRenderContainer finds, or null. */
Element* findRenderContainer (qel::Object* object);
/** Whether object is an instance of the class named "Compo". */
bool isCompo (const qel::Object* object);
/** Whether object is an instance of the class named "Scene". */
bool isScene (const qel::Object* object);
/** Whether object is a composition or lies below one. */
bool isInsideCompo (const qel::Object* object);

/** Whether elements under element load per server: its engine runs a networked server whose
    per-server loading is not disabled. */
bool isPerServerLoadingOn (const Element& element);
/** Whether what is drawn into targets is needed on this machine: there are no targets, or one of
    the elements they finally show is required here (its in-use flag). */
bool targetsReachRequiredElement (const SceneTargetSet& targets);

/** The gamma that every target of the non-empty set reports, when they agree; otherwise that of
    the nearest set-up at or above owner; otherwise the standard 2.2. Never null. */
const graphics::GammaValue& getCommonRenderingGamma (const SceneTargetSet& targets, qel::Object* owner);

} // namespace vimor
