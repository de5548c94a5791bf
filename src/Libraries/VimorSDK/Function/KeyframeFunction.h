// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/BufferisableFunction.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"

namespace vimor
{
/**
    The animation curve: keys at positions along the input with interpolators shaping each segment.
    Concrete classes are generated per pair of value classes: KeyframeFunction({input=Seconds,output=Real}).
    Keys are read in sorted order (position, priority, stored index); before the first key the curve
    holds the first key's value (false for Booleans), after the last the last key's value. At a
    position shared by several keys the highest-priority key's value holds exactly there.

    Evaluation writes only into the caller's output and allocates nothing once the sorted order is
    cached. A Trigger output counts the keys passed instead: playing forward fires once per key,
    jumping back re-arms silently.

    @code
    qel::Real y;
    if (curve.evaluate (seconds, y))
        use (y.getValue());
    @endcode
*/
class KeyframeFunction : public BufferisableFunction, public PositionedKeyContainer
{
    QEL_OBJECT (KeyframeFunction, BufferisableFunction)

public:
    /** The base of the trigger counts a keyframe function owns. */
    static constexpr std::uint64_t triggerBase = 0x16641664;

    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares keyframes (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** No keys; value classes from the class. */
    KeyframeFunction();
    /** Fixed value classes. */
    KeyframeFunction (qel::Class* inputClass, qel::Class* outputClass);
    /** Removes the keys. */
    ~KeyframeFunction() override;

    /** The keyframes vector. */
    qel::ObjectOwnedVector& getKeys() override { return keyframes; }

    /** Invalidates the sorted order when keys or their positions or priorities change. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Reads keys from the current form, a legacy "trackPoints" list or a list of unnamed entries;
        refuses keys whose position is not finite. */
    bool load (qel::ObjectImporter& importer) override;

    /** [first key, last key] within the input class's bounds; false without keys. */
    bool getInputBounds (double& min, double& max) override;
    /** The curve at x; false without keys. */
    bool evaluate (double x, qel::Object& output) override;
    /** Every key's position. */
    void collectKeyPositions (std::set<double>& positions) override;
    /** The smallest and largest key value of a number output; false otherwise or without keys. */
    bool computeValueRange (double& min, double& max) override;
    /** Keeps the keys before x, adds one at x unless there is one, and moves the keys from x on
        into secondPart (an empty keyframe function), shifted by -x and starting with a key at 0.
        Nothing without keys or when x is at or beyond the last key. */
    void splitAt (double x, Function& secondPart) override;

    /** True for a function of the same input and output classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Replaces the keys by keys sampling source at each of its key positions. */
    void convertFrom (const qel::Object& source) override;
    /** The display colour of the nearest ancestor element, else the element default. */
    std::uint32_t getDisplayColour() const override;
    /** Keys of a multi-point output with differing point counts give a warning; otherwise the
        element's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** A new keyframe of this function's value classes with default (or Step) interpolators. */
    Keyframe* createKeyframe (bool withDefaults);
    /** A new keyframe at x holding value (converted), added; returns it. */
    Keyframe* createKeyframeAt (double x, const qel::Object& value, bool notify, bool withDefaults);
    /** Appends key, first raising its priority until no key at its position shares it. */
    void addKeyframe (Keyframe* key, bool notify);

    /** The key's sorted index, or the key count when absent. */
    int getSortedKeyIndex (const Keyframe* key);
    /** The first sorted index at position x, or the key count. */
    int findKeyIndexAt (double x);
    /** The first sorted index after x (or at x when inclusive), or the key count. */
    int findKeyIndexAfter (double x, bool inclusive);
    /** The last sorted index before x (or at x when inclusive), or the key count. */
    int findKeyIndexBefore (double x, bool inclusive);
    /** The last sorted key's position, or the negative largest double without keys. */
    double getLastKeyPosition();
    /** The generated keyframe class of the value classes, else Keyframe; cached. */
    qel::Class* getKeyframeClass();
    /** A new keyframe function of component componentIndex of the output: every key's
        extractComponent, in stored order; null when the output has no such component class. */
    KeyframeFunction* extractComponentFunction (int componentIndex);
    /** Whether cls is or derives from Canvas2dPosition or Position3d, or declares a variable
        "position" of such a class. */
    static bool isPositionClass (qel::Class* cls);

    /** The keys. */
    qel::ObjectOwnedVector keyframes;

private:
    bool evaluateTrigger (double x, qel::Object& output);
    bool loadKeyList (qel::ObjectImporter& importer);
    qel::Class* keyframeClass = nullptr;
};

} // namespace vimor
