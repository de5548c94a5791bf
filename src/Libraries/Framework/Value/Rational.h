// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"

namespace qel
{
/**
    An exact fraction p/q, for frame rates and time bases; declared defaults read "{p=50,q=1}".
    Loads from a bare real too (29.97 becomes 2997/100).

    @code
    qel::Rational rate;
    rate.setFromReal (59.94);
    rate.toString();   // "2997/50"
    @endcode
*/
class Rational : public Object
{
    QEL_OBJECT (Rational, Object)

public:
    /** Declares the variables p and q. */
    static void declareVariables (DeclarationContext& c);

    /** 0/1. */
    Rational() : Rational (0, 1) {}
    /** The fraction as passed, not reduced. */
    Rational (int numerator, int denominator);

    /** The numerator. */
    int getNumerator() const noexcept { return p.getValue(); }
    /** The denominator. */
    int getDenominator() const noexcept { return q.getValue(); }
    /** p / q in single precision; 0 when q is 0. */
    float getFrameRate() const noexcept;

    /** The reduced parts; 0 and 1 when either part is 0. */
    void getReduced (int& numerator, int& denominator) const noexcept;
    /** Stores the reduced parts (each notifying when asked and changed). */
    void reduce (bool notify);
    /** Stores the fraction reduced, notifying; a denominator of 0 stores 0/1. */
    void setValue (int numerator, int denominator);
    /** Stores the fraction nearest a real: n/1 for integers from 1 on, else four decimals. */
    void setFromReal (double x);

    /** "p/q", such as "50/1" or "2997/100". */
    juce::String toString() const override;
    /** Also reads a bare real (59.94 gives 2997/50). */
    bool load (ObjectImporter& importer) override;

protected:
    /** A rational of the given class. */
    Rational (Class* cls, int numerator, int denominator);

private:
    PositiveInteger p;
    StrictlyPositiveInteger q;
};

/** A position in whole pixels, shown "x y". */
class PixelPoint : public Object
{
    QEL_OBJECT (PixelPoint, Object)

public:
    /** Declares the variables x and y. */
    static void declareVariables (DeclarationContext& c);
    /** (0, 0). */
    PixelPoint() : PixelPoint (0, 0) {}
    /** (x, y). */
    PixelPoint (int x, int y);

    /** x. */
    int getX() const noexcept { return x.getValue(); }
    /** y. */
    int getY() const noexcept { return y.getValue(); }
    /** "-5 12". */
    juce::String toString() const override;

private:
    Integer x, y;
};

/** A size in whole pixels, shown "1920x1080". */
class PixelSize : public Object
{
    QEL_OBJECT (PixelSize, Object)

public:
    /** Declares the variables width and height. */
    static void declareVariables (DeclarationContext& c);
    /** 0x0. */
    PixelSize() : PixelSize (0, 0) {}
    /** width x height. */
    PixelSize (int width, int height);

    /** The width. */
    int getWidth() const noexcept { return width.getValue(); }
    /** The height. */
    int getHeight() const noexcept { return height.getValue(); }
    /** (width, height). */
    std::pair<int, int> getDimensions() const noexcept { return { width.getValue(), height.getValue() }; }
    /** "1920x1080". */
    juce::String toString() const override;
    /** A variable named size holds a whole pixel size (older documents nest it once more). */
    bool loadVariable (ObjectImporter& importer, const juce::String& name) override;

private:
    PositiveInteger width, height;
};

/** A position and a size in whole pixels, shown "x y width height". */
class PixelRectangle : public Object
{
    QEL_OBJECT (PixelRectangle, Object)

public:
    /** Declares the variables position and size. */
    static void declareVariables (DeclarationContext& c);
    /** (0, 0, 0, 0). */
    PixelRectangle() : PixelRectangle (0, 0, 0, 0) {}
    /** The rectangle. */
    PixelRectangle (int x, int y, int width, int height);

    /** The position. */
    const PixelPoint& getPosition() const noexcept { return position; }
    /** The size. */
    const PixelSize& getSize() const noexcept { return size; }
    /** "0 0 1280 720". */
    juce::String toString() const override;

private:
    PixelPoint position;
    PixelSize size;
};

} // namespace qel
