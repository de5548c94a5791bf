// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"

#include <cstdint>

namespace vimor
{
class Canvas;

/** The units in which canvas values are shown and typed: percents ("%", extent 100), pixels
    ("px", the canvas resolution) and metres ("m", the canvas physical size). */
class CanvasUnit : public qel::Enumeration
{
    QEL_OBJECT (CanvasUnit, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        percents = 0,
        pixels = 1,
        meters = 2
    };
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** percents. */
    CanvasUnit() noexcept : Enumeration (staticMetaClass, percents) {}
    /** The value. */
    explicit CanvasUnit (Value value) noexcept : Enumeration (staticMetaClass, value) {}
};

/**
    A position or length along one axis of a canvas, stored as a fraction of the canvas extent on
    that axis (1 is the whole width for a horizontal value, the whole height for a vertical one)
    and shown and typed in the engine's current canvas unit when the canvas knows it.

    A value given in pixels or metres before its canvas can tell its resolution or size is kept in
    that unit (pending) and converted as soon as it can: each delivery of its trigger (the owning
    service's next step) tries again, at most 100 times after the last setValueInUnit.

    @code
    anchor.x.setValueInUnit (960.0, vimor::CanvasUnit::pixels);   // 0.5 on a 1920-pixel canvas
    double fraction = anchor.x.getValue();
    @endcode
*/
class CanvasValue : public qel::UnboundedPercentage
{
    QEL_OBJECT (CanvasValue, qel::UnboundedPercentage)

public:
    /** Declares allowedCharacters. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Conversions tried while the canvas extent stays 0. */
    static constexpr std::uint64_t maximumRetries = 100;

    /** Stores the fraction (notified as asked when it changes) and settles a pending conversion.
        False when the fraction was unchanged. */
    bool setValue (double fraction, bool notify = true);
    /** Keeps value in unit and converts it into a fraction now, or later when the canvas does
        not know its extent in that unit yet. */
    void setValueInUnit (double value, int unit);
    /** setValueInUnit (pixels, pixels). */
    void setPixelValue (double pixels);
    /** Converts the pending value into a fraction of the canvas extent, or fires the trigger to
        try again later (up to maximumRetries times). */
    void resolve();
    /** The fraction, after converting a pending value when possible. */
    double getValue();
    /** getValue times the canvas width (or height) in pixels. */
    double getPixelValue();
    /** The engine's current canvas unit when the value's canvas has it, else percents. */
    int getDisplayUnit() const;
    /** Whether a unit-expressed value waits for its canvas. */
    bool isPending() const noexcept { return resolveTrigger.isPending(); }
    /** The conversions attempted since the last setValueInUnit. */
    std::uint64_t getRetryCount() const noexcept { return retryCount; }
    /** The unit of the pending value. */
    int getPendingUnit() const noexcept { return unit; }
    /** The value as last given in its unit. */
    double getPendingValue() const noexcept { return pendingValue; }

    /** The extent of the canvas along the value's axis in unit: resolution or size, or 100. */
    virtual float getCanvasExtent (const Canvas* canvas, int unit) const = 0;

    /** Into another canvas value: a pending (or never converted) value goes over in its unit, so
        that the target converts it with its own canvas; a settled one as its fraction. */
    void copyTo (qel::Object& target) const override;
    /** True for a value of the same class or a Pixels target, else the number rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The value in the display unit (extent times fraction), without unit. */
    juce::String toString() const override;
    /** A delivered trigger: tries the conversion again. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Same class: copyTo; Pixels: the value times the target's canvas width (or height) in pixels. */
    void convertTo (qel::Object& target) const override;
    /** setValue (fraction, notify). */
    void setRealValue (double fraction) override;
    /** The fraction for 0.01 pixel, or 1e-6 metre or percent; 0 when the extent is unknown. */
    double getPrecision() const override;
    /** The fraction for 1 pixel, 1 centimetre or 0.1 percent; 0 when the extent is unknown. */
    double getStep() const override;
    /** In pixels and metres the nearest round value of a fixed table (ratio: to the next one);
        otherwise the power of ten nearest x (ratio 10). */
    double roundToNiceValue (double x, double& ratio) const override;
    /** "px", "m" or "%" after the display unit. */
    juce::String getUnit() const override;
    /** Reads a number followed by "%", "px" or "m" (else in the display unit) and sets it in that
        unit. A text without a number fails with "Could not parse CanvasValue value " + the text. */
    bool parseValue (const juce::String& text, juce::String& error, const qel::VariableSignature* signature = nullptr) override;

protected:
    /** A value of the given class holding fraction. */
    CanvasValue (qel::Class* cls, double fraction);

private:
    qel::AsyncTrigger resolveTrigger;
    std::uint64_t retryCount = 0;
    int unit = CanvasUnit::percents;
    double pendingValue = 0.0;

    float getDisplayExtent() const;
};

/** A canvas value along x: a fraction of the canvas width. */
class HorizontalCanvasValue : public CanvasValue
{
    QEL_OBJECT (HorizontalCanvasValue, CanvasValue)

public:
    /** 0. */
    HorizontalCanvasValue() : HorizontalCanvasValue (0.0) {}
    /** The fraction. */
    explicit HorizontalCanvasValue (double fraction) : CanvasValue (staticMetaClass, fraction) {}
    /** Pixels: the resolution's x; metres: the size's x; otherwise 100. */
    float getCanvasExtent (const Canvas* canvas, int unit) const override;

protected:
    /** A horizontal value of the given class. */
    HorizontalCanvasValue (qel::Class* cls, double fraction) : CanvasValue (cls, fraction) {}
};

/** A canvas value along y: a fraction of the canvas height. */
class VerticalCanvasValue : public CanvasValue
{
    QEL_OBJECT (VerticalCanvasValue, CanvasValue)

public:
    /** 0. */
    VerticalCanvasValue() : VerticalCanvasValue (0.0) {}
    /** The fraction. */
    explicit VerticalCanvasValue (double fraction) : CanvasValue (staticMetaClass, fraction) {}
    /** Pixels: the resolution's y; metres: the size's y; otherwise 100. */
    float getCanvasExtent (const Canvas* canvas, int unit) const override;

protected:
    /** A vertical value of the given class. */
    VerticalCanvasValue (qel::Class* cls, double fraction) : CanvasValue (cls, fraction) {}
};

/** A horizontal canvas value declared within [0, 1]; only constrainValue clamps, the setters
    store what they are given. */
class ClampedHorizontalCanvasValue : public HorizontalCanvasValue
{
    QEL_OBJECT (ClampedHorizontalCanvasValue, HorizontalCanvasValue)

public:
    /** Declares minimum 0 and maximum 1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** 0. */
    ClampedHorizontalCanvasValue() : HorizontalCanvasValue (staticMetaClass, 0.0) {}
    /** The value clamped to [0, 1]. */
    double constrainValue (double value) const override;
};

/** A vertical canvas value declared within [0, 1]; only constrainValue clamps. */
class ClampedVerticalCanvasValue : public VerticalCanvasValue
{
    QEL_OBJECT (ClampedVerticalCanvasValue, VerticalCanvasValue)

public:
    /** Declares minimum 0 and maximum 1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** 0. */
    ClampedVerticalCanvasValue() : VerticalCanvasValue (staticMetaClass, 0.0) {}
    /** The value clamped to [0, 1]. */
    double constrainValue (double value) const override;
};

} // namespace vimor
