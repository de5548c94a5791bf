// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Function/KeyframeInterpolator.h"
#include "Libraries/VimorSDK/Function/PositionedKey.h"

namespace vimor
{
/**
    One key of a keyframe function: a position of the input class, a value of the output class,
    a priority ordering keys at the same position, and the interpolators of the segments arriving
    at and leaving the key. The concrete classes are generated, one per pair of value classes:
    Keyframe({input=Seconds,output=Real}).

    @code
    auto* key = function.createKeyframeAt (2.0, value, true, true);
    @endcode
*/
class Keyframe : public PositionedKey
{
    QEL_OBJECT (Keyframe, PositionedKey)

public:
    /** Declares canHavePresets. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares friendlyName (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares position, priority, key, linkInterpolators and both interpolators (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** Step interpolators; position and key come with the class. */
    Keyframe();
    /** Destroys position and key. */
    ~Keyframe() override;

    /** Applies the class, then creates the position (input class) and key (output class) when missing. */
    void setClass (qel::Class* cls) override;
    /** "Position: <position>\nKey: <key>". */
    juce::String toString() const override;
    /** Converts a legacy "interpolator" variable; other names as for any element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Converts legacy interpolator texts, loads, then unlinks unequal linked interpolators. */
    bool load (qel::ObjectImporter& importer) override;

    /** Interpolator linking: a change of the output interpolator is copied to the input one, a
        change of the input interpolator or of linkInterpolators the other way. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The interpolators and their link only for interpolable output classes. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True: a keyframe is recorded as one value. */
    bool recordsChangesAsWhole() const override { return true; }
    /** The element's version plus the interpolators' change counters. */
    std::int64_t computeContentVersion() override;
    /** The automated parameter's friendly name (else "Keyframe"), "@" and the position. */
    juce::String getFriendlyName() const override;
    /** The display colour of the nearest ancestor element, else the element default. */
    std::uint32_t getDisplayColour() const override;

    /** position. */
    qel::Object* getPositionVariable() override { return position; }
    /** None. */
    qel::Object* getLengthVariable() override { return nullptr; }
    /** key when it is a number. */
    qel::Object* getValueVariable() override;
    /** priority. */
    std::int64_t getSortPriority() const override { return priority.getValue(); }

    /** Linear (Smooth for multi-point values) interpolators on both sides for interpolable output
        classes, Step ones otherwise. */
    void setDefaultInterpolators();
    /** Whether values of cls have numeric components (or are owned vectors of such values). */
    static bool isInterpolableClass (qel::Class* cls);
    /** A new keyframe of value class valueClass holding component componentIndex of the key, at the
        same position and priority, with interpolators cloned for that component; null when no
        keyframe class exists for the pair of classes. */
    Keyframe* extractComponent (int componentIndex, qel::Class* valueClass) const;

    /** The input value class, from the class attribute "input". */
    qel::Class* getInputClass() const noexcept { return inputClass; }
    /** The output value class, from the class attribute "output". */
    qel::Class* getOutputClass() const noexcept { return outputClass; }

    /** The key's position, an object of the input class. */
    qel::Object* position = nullptr;
    /** Order among keys at the same position. */
    qel::PositiveInteger priority;
    /** The key's value, an object of the output class. */
    qel::Object* key = nullptr;
    /** Whether a change of one interpolator is copied to the other. */
    qel::Boolean linkInterpolators;
    /** Shapes the segment ending at this key. */
    qel::OwnedPointer<KeyframeInterpolator> inputInterpolator;
    /** Shapes the segment starting at this key. */
    qel::OwnedPointer<KeyframeInterpolator> outputInterpolator;

private:
    void convertLegacyInterpolators (qel::ObjectImporter& importer);
    bool adjusting = false;
    qel::Class* inputClass = nullptr;
    qel::Class* outputClass = nullptr;
};

} // namespace vimor
