// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

namespace vimor
{
/**
    The value of an ISF "event" input: a trigger that remembers the frame of its last firing, and
    reads as true (converted to a Boolean) only during that frame.
*/
class IsfEvent : public qel::Trigger
{
    QEL_OBJECT (IsfEvent, qel::Trigger)

public:
    /** Never fired. */
    IsfEvent();

    /** Stores the current frame number (0 off the rendering thread). */
    void onChanged() override;
    /** True for a Boolean target, else the trigger's rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Boolean: whether the current frame is the one stored; else the trigger's rule. */
    void convertTo (qel::Object& target) const override;

    /** The frame of the last firing; -1 when none is pending. */
    int getTriggerFrame() const noexcept { return triggerFrame; }
    /** Sets the frame of the last firing (-1 forgets it). */
    void setTriggerFrame (int frame) noexcept { triggerFrame = frame; }

    /** The frame number of the object's rendering context on the rendering thread, else 0. */
    static int currentFrameNumber (qel::Object& object);

private:
    int triggerFrame = -1;
};

/** The value of a "point2D" input with bounds other than the unit square: each component is kept
    inside the "minimum" and "maximum" attributes of the variable holding the vector. */
class IsfVector2d : public graphics::Vector2d
{
    QEL_OBJECT (IsfVector2d, graphics::Vector2d)

public:
    /** (0, 0). */
    IsfVector2d();
    /** Clamps a changed component to the holder's bounds. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

private:
    bool clamping = false;
};

/** The value of a "point2D" input bounded by [0, 0] and [1, 1]: canvas fractions with y down,
    read by the shader with y up. */
class IsfCanvas2dPosition : public Canvas2dPosition
{
    QEL_OBJECT (IsfCanvas2dPosition, Canvas2dPosition)

public:
    /** (0, 0). */
    IsfCanvas2dPosition();
    /** Into a Vector2d: (x, 1 − y); else the position's rule. */
    void convertTo (qel::Object& target) const override;
    /** From a Vector2d (x, y): stores (x, 1 − y); else the position's rule. */
    void convertFrom (const qel::Object& source) override;
};

/** The value of an unbounded "point2D" input: a position in pixels. On the canvas y runs down;
    the shader receives (x, H − y) in pixels, y measured up from the bottom as the file means. */
class IsfPixelsCanvas2dPosition : public Canvas2dPosition
{
    QEL_OBJECT (IsfPixelsCanvas2dPosition, Canvas2dPosition)

public:
    /** (0, 0). */
    IsfPixelsCanvas2dPosition();
    /** Into a Vector2d: pixels, y measured up; else the position's rule. */
    void convertTo (qel::Object& target) const override;
    /** From a Vector2d in pixels with y up; else the position's rule. */
    void convertFrom (const qel::Object& source) override;
    /** The position and the default as written. */
    void copyTo (qel::Object& target) const override;

    /** Sets the position from pixels measured up from the bottom, as a file writes them; kept in
        that form until the holder's canvas tells its height. */
    void setFilePixels (const glm::vec2& pixels);
    /** The pixels given to setFilePixels, y measured up. */
    glm::vec2 getFilePixels() const noexcept { return filePixels; }
    /** Whether setFilePixels was called. */
    bool hasFilePixels() const noexcept { return filePixelsSet; }

private:
    glm::vec2 filePixels { 0.0f };
    bool filePixelsSet = false;
};

/** The kind of an ISF file: "unknown" (0), "generator" (1) or "modifier" (2). */
class IsfShaderType : public qel::Enumeration
{
    QEL_OBJECT (IsfShaderType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        unknown,
        generator,
        modifier
    };
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
    /** unknown. */
    IsfShaderType() noexcept : Enumeration (staticMetaClass, unknown) {}
};

} // namespace vimor
