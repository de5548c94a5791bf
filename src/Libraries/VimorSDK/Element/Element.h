// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/BuiltinHelpersRenderer.h"
#include "Libraries/VimorSDK/Element/ElementPresetSelector.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
class ElementChildIndex;
class ElementProfilingTimer;
class ElementSelection;
class ElementVisitor;
class Engine;
class FrameInformation;
class RenderingContext;

/**
    The base of every scene object: layers, generators, modifiers, renderers, compositions,
    scenes, nodes, tools, cues and stage elements.

    An element carries two three-state switches, loading (is its content loaded) and activation
    (is it running), which the element tree propagates: a child loads only while its parent lets
    it, runs only while its parent runs, and among the elements of a vector the soloed ones run
    alone. On the rendering service's thread the element is bound to the engine, preloaded,
    activated, updated once per frame while active, and deactivated and unloaded again; the data
    service's copy of an element is edited and saved but never loaded or activated. The element's
    children are found through its child index (the properties that hold elements).

    @code
    composition.initializeForRendering (engine, true);   // bind, preload, activate
    composition.update (engine->renderingContext.frameInformation);   // every frame
    composition.deinitializeForRendering();              // deactivate, unload, unbind
    @endcode

    Threads: the loading and activation machinery, the change handling and the per-frame update
    run on the rendering service's thread only; automatic writes of loading, activation and
    editable are volatile (mirrored, never undoable).
*/
class Element : public qel::Object, public BuiltinHelpersRenderer
{
    QEL_OBJECT (Element, qel::Object)
    QEL_ANCESTRAL_CLASS (Element, qel::ancestralElement)

    // What the per-frame update reads of every element comes first, close to the object's header.
    double preloadIndicator = -1.0;
    double activationTime = -1.0;
    int lastUpdateFrame = -1;
    // Set once the update has read the variable; cleared by any change of it.
    std::atomic<bool> activationKnownOn { false };
    std::atomic<bool> statusKnownPlain { false };
    bool childIndexEmpty = false;
    bool classStatusPlainSuccess = true;
    std::unique_ptr<ElementChildIndex> childIndex;
    Engine* engine = nullptr;
    int profilingDepth = 0;
    bool preloadFailureReported = false;
    RenderingContext* renderingContext = nullptr;
    graphics::GraphicsContext* graphicsContext = nullptr;
    std::int64_t cachedContentVersion = -1;
    std::int64_t contentVersionFrame = -1;
    std::unique_ptr<ElementProfilingTimer> profilingTimer;

public:
    /** Declares heightWhenUsedInParameterRow and dynamicLabelColourTableRow. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares loading, activation, label, colorLabel, solo, editable, preset, status,
        frameProfileTime and frameProfileRendered. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Loaded and active wanted, editable, unbound. */
    Element();
    /** Frees the child index. */
    ~Element() override;

    //==============================================================================
    // Element virtual operations, in slot order

    /** The colour the element is shown with, as ARGB: the parent element's unless the element
        sits in a vector; opaque white otherwise. */
    virtual std::uint32_t getDisplayColour() const;
    /** Whether child, of this element's space, may load: not while this element's loading is not
        active or isChildLoadingSuspended holds for it; children outside the space always may. */
    virtual bool shouldLoadChild (Element& child) const;
    /** Whether the loading of child is suspended (a baked proxy shows instead); false here. Also
        locks the child's editability. */
    virtual bool isChildLoadingSuspended (const Element& child) const;
    /** Whether the element can be switched off on its own: it sits in a vector or a map, is the
        root of a space, or is the root element of a document. A fixed variable of another object
        is dependent. */
    virtual bool isIndependent() const;
    /** The first of the percentage variables named "opacity", "intensity" and "value"; null. */
    virtual qel::Percentage* getIntensityVariable() const;
    /** The cue transport of the element's time-based content: the main sub-element's, else the
        first own variable that is a cue transport or an owned pointer to an element that has one;
        null when none. */
    virtual qel::Object* findCueTransport();
    /** The element that stands for this one in names (itself here). */
    virtual Element* getMainSubElement();
    /** Declares label, the document's name for a document's root element, and the preset
        selector's dependencies. */
    virtual void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator);
    /** The visitor's visitElement. */
    virtual void accept (ElementVisitor& visitor);
    /** Whether the element's updates and renders are timed when the engine profiles frames; false. */
    virtual bool isFrameProfiled() const;
    /** The version of the element's content: its change count without the switching and
        profiling variables, plus its child elements' versions (see getContentVersion). */
    virtual std::int64_t computeContentVersion();
    /** First step of the per-frame update: publishes the profiled time when profiling. */
    virtual void preUpdate (FrameInformation& frame);
    /** Last step of the per-frame update: refreshes status through checkValidity. */
    virtual void postUpdate (FrameInformation& frame);
    /** Writes the element's validity into status (the class's deprecation notice here); true
        when it is a success. */
    virtual bool checkValidity (qel::SuccessStatus& result);
    /** The label shown when none is set: the selected preset's name unless it is "Default",
        else the class's friendly name. */
    virtual juce::String getDefaultLabel() const;
    /** Loads the element's content; false refuses (reported by the caller). True here. */
    virtual bool preload();
    /** Releases what preload loaded. Nothing here. */
    virtual void unload();
    /** Starts the element; false refuses. True here. */
    virtual bool activate();
    /** Stops the element. Nothing here. */
    virtual void deactivate();

    //==============================================================================
    // Object operations overridden

    /** The label; else the document's name for a document's root; else the name of the
        variable it is; else the default label (see Element names). */
    juce::String getFriendlyName() const override;
    /** Reads the legacy "standalonePlayer" into the player of a standalone-playable transport. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Propagates loading, activation, solo, editability and profiling; prepares elements added
        while the tree runs; reports status messages. Rendering thread only. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Deactivates and unloads the element (not its children) first. */
    void destroy() override;
    /** Deactivates and unloads the element (not its children) first. */
    void deinitializeVariables() override;
    /** loading, activation, solo and editable follow the parent element's editable; the others
        this element's editable (and that of an element an owned pointer holds). */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    //==============================================================================
    // Rendering life cycle (rendering service thread)

    /** The per-frame update of the element and its active subtree: preUpdate, the updatable
        variables, the active children, postUpdate. An element not yet preloaded initialises
        itself first; an inactive one does nothing. */
    void update (FrameInformation& frame);
    /** Binds the element to engine (and its contexts), applies the loading state, then the
        activation state; with registerInContext, registers it in its rendering context. */
    void initializeForRendering (Engine* engine, bool registerInContext);
    /** Unregisters the element, deactivates and unloads it with its subtree and unbinds it. */
    void deinitializeForRendering();

    /** The bound engine, else the parent element's, else the one found from the element; cached. */
    Engine* getEngine();
    /** The rendering context, resolved for the element and its engine; cached. */
    RenderingContext* getRenderingContext();
    /** The rendering service's graphics context, cached once the engine is known; may be null. */
    graphics::GraphicsContext* getGraphicsContext();
    /** The frame of the rendering context; null without one. */
    FrameInformation* getFrameInformation();
    /** The frame number of the rendering context; -1 without one. */
    int getFrameNumber();

    /** computeContentVersion, computed at most once per frame and otherwise served from cache. */
    std::int64_t getContentVersion();

    /** Opens a profiled render of the element (nested ones count): marks it rendered and starts
        its timer. Nothing while the engine does not profile frames. */
    void beginProfiling();
    /** Closes a profiled render; the outermost stops the timer. */
    void endProfiling();
    /** renderHelpers on every variable declared below Element that draws helpers. */
    void renderVariableHelpers (GraphicsRenderer& renderer, bool active);

    //==============================================================================
    // Loading and activation

    /** Whether the ancestors allow the element to load. */
    bool canLoad() const;
    /** Sets loading to what the ancestors allow, unless it is inactive (volatile). */
    void syncLoadingState();
    /** syncLoadingState, then preloads or unloads the element with its subtree. */
    void applyLoadingState();
    /** Binds the element, preloads its loadable children, then itself. */
    void preloadRecursively();
    /** Deactivates and unloads the element; withChildren asks its loaded children to unload;
        the bindings are cleared. */
    void unloadRecursively (bool withChildren);
    /** Stores the engine, the rendering context and the graphics context where none is stored. */
    void bindToEngine (Engine* engine);
    /** Whether the element may run now (preloaded, not switched off, parent running, soloed
        when its vector has solo elements). */
    bool canActivate() const;
    /** Activates or deactivates the element as canActivate says. */
    void applyActivationState();
    /** Loads and activates the element, then its eligible children; false when activate refused. */
    bool activateRecursively();
    /** Deactivates the element (its children first when recurse); notify updates activation. */
    void deactivateRecursively (bool notify, bool recurse);
    /** Sets activation to reflect whether the element runs (volatile). */
    void updateActivationVariable (bool activated);
    /** Passes the element's editability down to its children (volatile). */
    void propagateEditable();

    /** Sets activation. */
    void setActivation (qel::ActivationState::Value value);
    /** On: active. Off: inactive for an independent element; for a dependent one activation
        requested while its parent is not active, active otherwise. */
    void setActive (bool on);
    /** On: loading active when allowed, else requested. Off: inactive, unless an on-screen
        helper points at the element's main sub-element. */
    void setLoaded (bool on);

    /** Whether preload succeeded and unload has not run since. */
    bool isPreloaded() const noexcept { return preloadIndicator == 1.0; }
    /** Whether the element runs. */
    bool isActive() const noexcept { return activationTime != -1.0; }
    /** The time of the frame the element was activated in; -1 while not active. */
    double getActivationTime() const noexcept { return activationTime; }
    /** The number of the frame of the last update; -1 when none or after deactivation. */
    int getLastUpdateFrame() const noexcept { return lastUpdateFrame; }
    /** The deprecation notice of the element's class. */
    const qel::SuccessStatus& getClassStatus();

    //==============================================================================
    // Tree queries and names

    /** The nearest ancestor that is an element; null. */
    Element* getParentElement() const;
    /** The index of the element's child properties, built on first use. */
    ElementChildIndex& getChildIndex();
    /** The full name: the parent's full name and this element's friendly name joined by " -> "
        (the parent's main sub-element adds no segment). */
    juce::String getFullName() const;
    /** getFullName, or "[" + document name + "]" for an unnamed document root; when maxLength is
        0 or more, leading segments are cut up to their "->" until the text fits. */
    juce::String getDisplayName (int maxLength) const;
    /** The enclosing virtual screen, content map, root stage node or processor composition; else
        the master scene of the document's project that holds the element; else the element's
        top-level annotated element. */
    qel::Object* findScopeElement();
    /** Appends, once each, the elements that hold weak pointers to this element or to one of its
        element variables, except timeline cues and elements inside this one. */
    void collectReferencingElements (std::vector<Element*>& result);

    //==============================================================================
    // Properties

    // The members are laid out in the order the per-frame update reads them; the variables are
    // declared (and saved) in the order of declareVariables. reactToChildChange tells its own
    // variables by their addresses, from activation to frameProfileRendered: keep them first and
    // last.

    /** Whether the element is to run. */
    qel::ActivationState activation;
    /** The element's validity after its last update. */
    qel::SuccessStatus status;
    /** Whether the content is to be loaded. */
    qel::ActivationState loading;
    /** The user's name for the element. */
    qel::StringObject label;
    /** The user's colour for the element. */
    qel::Color colorLabel;
    /** Whether the element runs alone among the elements of its vector. */
    qel::Boolean solo;
    /** Whether the element can be edited (requested: locked by its parent; inactive: by the user). */
    qel::ActivationState editable;
    /** The element's presets. */
    ElementPresetSelector preset;
    /** The last measured duration of the element's frame, in milliseconds. */
    qel::PositiveReal frameProfileTime;
    /** Whether the element was rendered in the profiled frame. */
    qel::Boolean frameProfileRendered;

    //==============================================================================
    /** Bits of the loading and activation variables' flags that guard the change handling. */
    enum GuardFlag : std::uint32_t
    {
        applyingFlag = 0x10000,      ///< loading: applyLoadingState runs; activation: applyActivationState runs
        failedPreloadFlag = 0x20000, ///< loading: the write after a failed preload
        unloadRequestFlag = 0x40000  ///< loading: the parent asks the element to unload
    };
    /** The element's own flag guarding getFullName against re-entry. */
    static constexpr std::uint32_t namingFlag = 0x10000;

protected:
    /** What childChanged does, for an override that has already asked whether it runs on the
        rendering service thread (the answer is onRenderingThread). */
    void reactToChildChange (qel::Object* child, qel::Object* origin, bool onRenderingThread);

private:
    // Made when the class has a notice or someone asks for it: most elements never need one.
    std::unique_ptr<qel::SuccessStatus> classStatus;

    void handleLoadingChanged();
    void handleActivationChanged();
    void handleStatusMessageChanged();
    void initializeAddedElements (qel::Object& property);
    void reactToOwnVariableChange (qel::Object* child, qel::Object* origin, bool onRenderingThread);
    void reactToPropertyChange (qel::Object& origin);
    void releaseForDestruction();
    void clearBindings() noexcept;
    bool isRenderingProfiled();
    bool checkValiditySlow (qel::SuccessStatus& result);
    void refreshStatusSlow();
    void computeClassStatus();
    bool isRootOfDocument() const;
};

/**
    A scope that brackets the render of a profiled element: beginProfiling on entry and
    endProfiling on exit, also when the render leaves by an exception.

    @code
    {
        vimor::ElementUpdateScope profiled (layer);
        layer.render (...);
    }
    @endcode
*/
class ElementUpdateScope
{
public:
    /** beginProfiling on element. */
    explicit ElementUpdateScope (Element& element);
    /** endProfiling on the element. */
    ~ElementUpdateScope();
    ElementUpdateScope (const ElementUpdateScope&) = delete;
    ElementUpdateScope& operator= (const ElementUpdateScope&) = delete;

private:
    Element& element;
};

/** Whether object is an element (null is not). */
bool isElement (const qel::Object* object);

/** A copy of source under parent whose objects get new identifiers (weak pointers among them
    follow), drawn from the current service's generator; errors go to the current service's
    context. Null when the copy cannot be made. */
Element* cloneElement (Element& source, qel::Object* parent);

} // namespace vimor
