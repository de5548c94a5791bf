// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace qel
{
class ObjectOwnedPointer;
}

namespace vimor
{
class Transform2d;

/**
    Places a 2D content (a layer's image, an extracted texture) on its target canvas. A concrete
    placement names its transform class and fills the transform from its properties; the base
    holds the transform and its 4 × 4 matrix and recomputes them only after a writable property
    or one of the two canvases (the target, and the content the anchor is measured on) changed.
    It keeps the two canvases it found between frames while its owners stay the same, no canvas
    provider announced a change and every provider above it announces its changes; their sizes
    and resolutions are compared at every update.

    @code
    glm::mat4 m = placement.getMatrix();         // content unit square -> target unit square
    bool inside = placement.hitTest (nullptr, { 0.5f, 0.5f, 0.0f });
    @endcode
*/
class Placement2d : public Element, public CanvasProvider
{
    QEL_OBJECT (Placement2d, Element)

public:
    /** Declares friendlyName "2D Placement" and nameForFriendlyNames "2dPlacement". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares anchor. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Anchor (0.5, 0.5), dirty, no transform, identity matrix. */
    Placement2d();

    //==============================================================================
    // Placement operations, in slot order

    /** Sets the properties so that the matrix becomes matrix. */
    virtual void setFromMatrix (const glm::mat4& matrix) = 0;
    /** Moves the placement's control points; nothing here. */
    virtual void transformControlPoints (Transform2d& transform);
    /** Whether a point of the target falls on the placed content (the unit square of the source
        space). */
    virtual bool hitTest (qel::Object* ignored, const glm::vec3& point);
    /** Fills transform from the properties. */
    virtual void updateTransform (Transform2d& transform) = 0;
    /** The class of transform object this placement uses. */
    virtual qel::Class* getTransformClass() const = 0;

    //==============================================================================
    /** Recomputes the transform and matrix when a property or a canvas changed. */
    void updateCache();
    /** updateCache, then the transform object (null when none could be made). */
    Transform2d* getTransform2d();
    /** updateCache, then the matrix (identity until a transform was computed). */
    glm::mat4 getMatrix();
    /** Marks the transform for recomputation. */
    void setDirty() noexcept { dirty = true; }
    /** Forgets the canvases found and marks the transform for recomputation; then fires the
        trigger. */
    void notifyCanvasChanged() override;

    /** Sets dirty when a writable variable of the placement changed; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True for another placement. */
    bool canConvertFrom (const qel::Object& object) const override;
    /** True for a placement or a 4 × 4 matrix; else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A placement takes this matrix (setFromMatrix); a matrix is written; else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** Copies the other placement's anchor, then takes its matrix. */
    void convertFrom (const qel::Object& object) override;
    /** The content canvas for anchor, the target canvas for every other child. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The parent provider's canvas of descendants, asked for this placement. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: its answers follow its owners. */
    bool announcesCanvasChanges() const override;

    /** Fills pointer with a "Parametric2dPlacement" (kept when it already holds one) with anchor,
        position and a new scale object ("SizePlacement2dScale" when sizeBased, else
        "ScaleFactorPlacement2dScale"). False with an error when a class is not registered. */
    static bool setParametricPlacement (qel::ObjectOwnedPointer& pointer, glm::vec2 anchor, glm::vec2 position, glm::vec2 scale, bool sizeBased);
    /** size rounded to whole pixels of the canvas of object; unchanged without a resolution. */
    static glm::vec2 snapSizeToPixels (qel::Object* object, glm::vec2 size);

    /** The point of the content that the position refers to, on the content canvas. */
    Canvas2dPosition anchor { glm::vec2 (0.5f, 0.5f) };

private:
    qel::ObjectReference transform;
    glm::mat4 matrix { 1.0f };
    std::array<float, 10> cacheKey {};
    bool dirty = true;

    /** The canvases last found, kept while keptCanvases says so. */
    Canvas* targetCanvas = nullptr;
    Canvas* contentCanvas = nullptr;
    /** Whether the canvases may be kept: every provider above announces its changes. */
    bool keptCanvases = false;
    /** The canvas generation when they were found. */
    std::uint64_t keptGeneration = 0;
    /** The owners, from the parent up, when they were found. */
    std::vector<qel::Object*> keptOwners;

    CanvasProvider* findParentProvider (qel::Object*& asked) const;
    void findCanvases();
    bool canKeepCanvases() const;
};

/** The four quarter-turn orientations of placed content: "normal", "rotated90Cw", "rotated180"
    and "rotated90Ccw". */
class Placement2dOrientation : public qel::Enumeration
{
    QEL_OBJECT (Placement2dOrientation, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        normal,
        rotated90Cw,
        rotated180,
        rotated90Ccw
    };

    /** normal. */
    Placement2dOrientation() noexcept : Placement2dOrientation (normal) {}
    /** The value. */
    explicit Placement2dOrientation (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** Declares friendlyName "2D Placement Orientation". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Adds the values with their "us-en" labels ("Normal", "+90 deg", "+180 deg", "-90 deg"). */
    static void addValues (qel::EnumerationClass& cls);
};

} // namespace vimor
