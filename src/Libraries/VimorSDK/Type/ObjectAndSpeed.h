// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/**
    A value with its rate of change per second, component by component, so that a consumer can
    predict the value between two updates: value + speed × elapsed seconds. The generator
    "ObjectAndSpeed" makes the class ObjectAndSpeed(T) for a value class T (variables value and
    speed of class T); five classes for the usual cases are registered.

    @code
    vimor::MetersAndSpeed distance;      // 0 m, 0 m/s
    distance.extrapolate (0.5, target);  // target := value + speed × 0.5
    @endcode
*/
class ObjectAndSpeed : public qel::Object
{
    QEL_OBJECT (ObjectAndSpeed, qel::Object)

public:
    /** Declares friendlyName and learnable. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Both parts empty. */
    ObjectAndSpeed() : ObjectAndSpeed (staticMetaClass, nullptr, nullptr) {}
    /** Takes both parts (either may be null). */
    ObjectAndSpeed (qel::Object* value, qel::Object* speed) : ObjectAndSpeed (staticMetaClass, value, speed) {}
    /** Destroys the parts. */
    ~ObjectAndSpeed() override;

    /** The value, or null. */
    qel::Object* getValue() const noexcept { return value; }
    /** The speed, or null. */
    qel::Object* getSpeed() const noexcept { return speed; }
    /** Replaces both parts (the old ones are destroyed); each new one is owned by this object. */
    void setParts (qel::Object* newValue, qel::Object* newSpeed);
    /** Whether both parts exist. */
    bool isComplete() const noexcept { return value != nullptr && speed != nullptr; }
    /** The value's class, else the class attribute "type" (null when absent). */
    qel::Class* getValueClass() const;
    /** When complete: the value and speed take their classes' default values. */
    void resetToDefaults();
    /** Writes value + speed × seconds, component by component, into target (or into target's
        value when it is a value with speed); the components of neither are otherwise touched. */
    void extrapolate (double seconds, qel::Object* target) const;

    /** Stores the class; when a part is missing, creates both anew from the attribute "type". */
    void setClass (qel::Class* cls) override;
    /** True for a target of exactly the value's class, another value with speed, or a target the
        value converts to; else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Equal values and equal speeds; false when either pair is incomplete. */
    bool equals (const qel::Object& other) const override;
    /** "value: " + the value's text + " - speed: " + the speed's text. */
    juce::String toString() const override;
    /** The value's class: a copy of the value; another pair: part by part, or clones of both;
        else the value's conversion, a registered converter, or the target's convertFrom. */
    void convertTo (qel::Object& target) const override;
    /** True for a source of exactly the value's class, another value with speed, or a source
        that converts to the value. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** The mirror of convertTo; other sources are ignored. */
    void convertFrom (const qel::Object& source) override;

protected:
    /** A pair of the given class taking both parts. */
    ObjectAndSpeed (qel::Class* cls, qel::Object* value, qel::Object* speed);

    /** The text of the speed with its sign: "+" before a positive or zero speed. */
    juce::String getSignedSpeedText() const;

private:
    qel::Object* value = nullptr;
    qel::Object* speed = nullptr;
};

/** A value with speed of the C++ value type T: its parts are new T objects. */
template <class T>
class ValueAndSpeed : public ObjectAndSpeed
{
protected:
    /** A pair of the given class, value and speed default T values. */
    explicit ValueAndSpeed (qel::Class* cls) : ObjectAndSpeed (cls, new T(), new T()) {}
};

/** A real and its speed. */
class RealAndSpeed : public ValueAndSpeed<qel::Real>
{
    QEL_OBJECT (RealAndSpeed, ObjectAndSpeed)
public:
    /** 0, 0. */
    RealAndSpeed() : ValueAndSpeed (staticMetaClass) {}
};

/** A length in metres and its speed. */
class MetersAndSpeed : public ValueAndSpeed<qel::Meters>
{
    QEL_OBJECT (MetersAndSpeed, ObjectAndSpeed)
public:
    /** 0 m, 0 m/s. */
    MetersAndSpeed() : ValueAndSpeed (staticMetaClass) {}
    /** The value's text + " m " + the signed speed + " m/s". */
    juce::String toString() const override;
};

/** An angle and its speed. */
class AngleAndSpeed : public ValueAndSpeed<qel::Angle>
{
    QEL_OBJECT (AngleAndSpeed, ObjectAndSpeed)
public:
    /** 0, 0. */
    AngleAndSpeed() : ValueAndSpeed (staticMetaClass) {}
    /** The value's text + " degrees " + the signed speed + " degrees/s". */
    juce::String toString() const override;
};

/** A position and its velocity. */
class Position3dAndSpeed : public ValueAndSpeed<Position3d>
{
    QEL_OBJECT (Position3dAndSpeed, ObjectAndSpeed)
public:
    /** (0, 0, 0), (0, 0, 0). */
    Position3dAndSpeed() : ValueAndSpeed (staticMetaClass) {}
};

/** A rotation and its angular speed per axis. */
class Rotation3dAndSpeed : public ValueAndSpeed<EulerAngles>
{
    QEL_OBJECT (Rotation3dAndSpeed, ObjectAndSpeed)
public:
    /** (0, 0, 0) in order xyz, twice. */
    Rotation3dAndSpeed() : ValueAndSpeed (staticMetaClass) {}
};

/** Makes the classes ObjectAndSpeed(T): base Object, variables value and speed of class T. */
class ObjectAndSpeedClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectAndSpeedClass;
    /** A new ObjectAndSpeedClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter type, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
