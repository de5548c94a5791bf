// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Fraction.h"

namespace qel
{
// Implements a fraction and three pixel types as objects whose parts are themselves value objects.
// Each constructor fills its members and then calls parentDeclaredMembers, while declareVariables
// gives the same members their names and classes. Changes to a Rational are computed by Fraction
// first and then stored part by part, p before q.
Rational::Rational (int numerator, int denominator) : Rational (staticMetaClass, numerator, denominator) {}

Rational::Rational (Class* cls, int numerator, int denominator)
    : Object (cls), p (numerator), q (denominator)
{
    // Has to run in the body, when p and q have been constructed.
    parentDeclaredMembers (*this);
}

void Rational::declareVariables (DeclarationContext& c)
{
    c.variable (&Rational::p, "PositiveInteger", "p");
    c.variable (&Rational::q, "StrictlyPositiveInteger", "q");
}

float Rational::getFrameRate() const noexcept
{
    // The guard avoids a division by zero. 30000/1001 gives about 29.97.
    return q.getValue() == 0 ? 0.0f : (float) p.getValue() / (float) q.getValue();
}

void Rational::getReduced (int& numerator, int& denominator) const noexcept
{
    const auto reduced = Fraction { p.getValue(), q.getValue() }.reduced();
    numerator = reduced.p;
    denominator = reduced.q;
}

void Rational::reduce (bool notify)
{
    // Both parts are worked out before either is stored, since storing p first would change the
    // fraction that q is derived from. 100/50 becomes 2/1.
    int numerator = 0, denominator = 1;
    getReduced (numerator, denominator);
    p.setValue (numerator, notify);
    q.setValue (denominator, notify);
}

void Rational::setValue (int numerator, int denominator)
{
    const auto reduced = Fraction { numerator, denominator }.reduced();
    // Between the two stores the object holds the new p over the old q, so code reacting to p
    // should not rely on the pair.
    p.setValue (reduced.p, true);
    q.setValue (reduced.q, true);
}

void Rational::setFromReal (double x)
{
    const auto fraction = Fraction::fromReal (x);
    p.setValue (fraction.p, true);
    q.setValue (fraction.q, true);
}

juce::String Rational::toString() const
{
    return p.toString() + "/" + q.toString();
}

bool Rational::load (ObjectImporter& importer)
{
    // Only a bare real is turned into a fraction here; every other kind, an integer included, goes
    // to Object::load.
    if (importer.getCurrentKind() == State::Type::realType)
    {
        double read = 0.0;
        importer.readReal (read);
        setFromReal (read);
        return true;
    }

    return Object::load (importer);
}

//==============================================================================
PixelPoint::PixelPoint (int xValue, int yValue) : Object (staticMetaClass), x (xValue), y (yValue)
{
    parentDeclaredMembers (*this);
}

void PixelPoint::declareVariables (DeclarationContext& c)
{
    c.variable (&PixelPoint::x, "Integer", "x");
    c.variable (&PixelPoint::y, "Integer", "y");
}

juce::String PixelPoint::toString() const
{
    return x.toString() + " " + y.toString();
}

PixelSize::PixelSize (int widthValue, int heightValue) : Object (staticMetaClass), width (widthValue), height (heightValue)
{
    parentDeclaredMembers (*this);
}

void PixelSize::declareVariables (DeclarationContext& c)
{
    // Both sides are PositiveInteger, whereas the coordinates of PixelPoint are plain Integer and
    // may be negative.
    c.variable (&PixelSize::width, "PositiveInteger", "width");
    c.variable (&PixelSize::height, "PositiveInteger", "height");
}

bool PixelSize::loadVariable (ObjectImporter& importer, const juce::String& name)
{
    // The nested value is loaded into this same object, not into a child; other names take the
    // usual path.
    if (name == "size")
        return load (importer);

    return Object::loadVariable (importer, name);
}

juce::String PixelSize::toString() const
{
    return width.toString() + "x" + height.toString();
}

PixelRectangle::PixelRectangle (int x, int y, int width, int height)
    : Object (staticMetaClass), position (x, y), size (width, height)
{
    parentDeclaredMembers (*this);
}

void PixelRectangle::declareVariables (DeclarationContext& c)
{
    c.variable (&PixelRectangle::position, "PixelPoint", "position");
    c.variable (&PixelRectangle::size, "PixelSize", "size");
}

juce::String PixelRectangle::toString() const
{
    // Written from the plain numbers because the text of PixelSize would put an x between them: "0
    // 0 1280 720", not "0 0 1280x720".
    return position.toString() + " " + juce::String (size.getWidth()) + " " + juce::String (size.getHeight());
}

} // namespace qel
