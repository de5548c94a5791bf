// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace vimor
{
class RenderingParameters;

/**
    A rectangular surface that 2D values are expressed relative to: it may know its physical size
    in metres and its resolution in pixels (a component of 0 means unknown), and it gives its
    bounds and the rendering parameters of what is drawn into it. A mixin of elements that are
    canvases (layer generators, compositions, screens); findCanvas finds the canvas of any value.

    Canvas units are used by value: 0 percents, 1 pixels, 2 metres.

    @code
    vimor::Canvas& canvas = *vimor::findCanvas (&anchor);
    glm::vec2 metresPerPixel = canvas.getMetersPerPixel();
    @endcode
*/
class Canvas
{
public:
    /** Nothing to release. */
    virtual ~Canvas() = default;

    /** The physical size in metres; 0 for an unknown component. */
    virtual glm::vec2 getSize() const = 0;
    /** The resolution in pixels; 0 for an unknown component. */
    virtual glm::vec2 getResolution() const = 0;
    /** Size x / y when both are known, else resolution x / y when both are known, else 1. */
    virtual float getAspectRatio() const;
    /** The unit box (0, 0)–(1, 1) here. */
    virtual BoundingBox2d getBounds() const;
    /** The parameters that apply to rendering into this canvas; null here. */
    virtual RenderingParameters* getRenderingParameters() const;

    /** Whether both size components are non-zero (a NaN counts as non-zero). */
    bool hasSize() const;
    /** Whether both resolution components are non-zero (a NaN counts as non-zero). */
    bool hasResolution() const;
    /** Percents: always; pixels: hasResolution; metres: hasSize; any other unit: false. */
    bool hasUnit (int unit) const;
    /** Metres when the size is known, else pixels when the resolution is, else percents. */
    int getBestUnit() const;
    /** Percents (100, 100), pixels the resolution, metres the size; (0, 0) for any other unit. */
    glm::vec2 getSizeInUnit (int unit) const;
    /** Size / resolution per component when both are known, else (0.001, 0.001). */
    glm::vec2 getMetersPerPixel() const;
    /** The size when known; else the resolution at one millimetre per pixel when known; else (1, 1). */
    glm::vec2 getPhysicalSize() const;
};

/**
    A mixin of elements that hold children: tells in which canvas a child's values are expressed.
    Providers that simply pass their canvas through answer by asking the provider above them (with
    themselves as the child); providers that own a canvas answer with it.
*/
class CanvasProvider
{
public:
    /** Destroys the trigger. */
    virtual ~CanvasProvider() = default;

    /** The canvas in which the values of that direct child (and of everything below it, unless a
        deeper provider says otherwise) are expressed; null here. */
    virtual Canvas* getCanvasOf (qel::Object* child);
    /** The canvas the provider gives to what lies inside that child (for example the content
        canvas a placement maps into the canvas of getCanvasOf); null here. */
    virtual Canvas* getCanvasOfDescendant (qel::Object* child);
    /** Advances the canvas generation, then fires the trigger. */
    virtual void notifyCanvasChanged();
    /** Whether the provider's answers change only with its ancestors, or when it announces
        (notifyCanvasChanged): then what lies under it may keep the canvases it found while the
        generation stays the same. False here. */
    virtual bool announcesCanvasChanges() const;

    /** A number every announcement of any provider advances (safe to read from any thread). */
    static std::uint64_t getCanvasGeneration() noexcept;

    /** Fired whenever the provider's canvases change. */
    qel::Trigger canvasChanged;
};

/** The default canvas: no size, no resolution, aspect ratio 1, unit-box bounds, no rendering
    parameters. One instance serves the whole process (getInstance). */
class EmptyCanvas : public Canvas
{
public:
    /** (0, 0). */
    glm::vec2 getSize() const override;
    /** (0, 0). */
    glm::vec2 getResolution() const override;

    /** The process-wide instance, made on first use (safe against concurrent first calls) and
        destroyed at exit. */
    static EmptyCanvas& getInstance();
};

/**
    The canvas in which object's values are expressed: the answer of the nearest CanvasProvider
    above the object to getCanvasOf (the node just below it on the way up), or the default canvas
    when there is no provider or it answers null; never null. An object that is itself a provider
    is not asked about itself: the walk starts at its owner.

    When descendantCanvas is given it receives the provider's getCanvasOfDescendant for the same
    node, or the default canvas.
*/
Canvas* findCanvas (qel::Object* object, Canvas** descendantCanvas = nullptr);

} // namespace vimor
