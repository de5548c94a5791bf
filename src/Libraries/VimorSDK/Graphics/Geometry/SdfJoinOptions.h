// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// How signed-distance shapes are combined two at a time: the seam of a union or intersection
// (joiner) and the operation adding a distance to an existing one (merger).
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
/** The shape of the seam of a signed-distance union or intersection. */
class SdfJoiner : public qel::Enumeration
{
    QEL_OBJECT (SdfJoiner, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        fillet,
        chamfer,
        smoothPolynomial,
        smoothExponential,
        columns,
        stairs
    };

    /** fillet. */
    SdfJoiner() noexcept : Enumeration (staticMetaClass, fillet) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values, two of them with labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** The operation that adds a new distance to an existing one. */
class SdfMerger : public qel::Enumeration
{
    QEL_OBJECT (SdfMerger, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        passThrough,
        replace,
        add,
        subtract,
        intersect,
        exclude,
        pipe,
        engrave,
        groove,
        tongue
    };

    /** passThrough. */
    SdfMerger() noexcept : Enumeration (staticMetaClass, passThrough) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values, without labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The user's optional joiner settings, embedded in shapes and generators. exponent applies to
    the exponential smooth joiner only, count to columns and stairs only.
*/
class SdfJoinerOptions : public qel::Optional
{
    QEL_OBJECT (SdfJoinerOptions, qel::Optional)

public:
    /** Declares shape, exponent and count. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Also makes exponent and count depend on shape. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The seam. */
    SdfJoiner shape;
    /** The sharpness of the exponential seam. */
    qel::PositiveReal exponent;
    /** The number of columns or steps. */
    qel::StrictlyPositiveInteger count;

protected:
    /** Disabled options of the given class: fillet, exponent 2, count 5. */
    explicit SdfJoinerOptions (qel::Class* cls);
};

/** The joiner settings as the shader sees them, with the joining functions in its shader struct. */
class SdfJoinOptions : public qel::Object
{
    QEL_OBJECT (SdfJoinOptions, qel::Object)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares joiner, joinerRadius, joinerExponent and joinerCount. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Hard edges: fillet of radius 0, exponent 2, count 5. */
    SdfJoinOptions() : SdfJoinOptions (staticMetaClass) {}

    /** Copies the user's options (or none) and radius into the shader-facing values, notified:
        disabled or missing options give a fillet of radius 0; exponent and count come from any
        given options, else 2 and 5. */
    void setJoiner (const SdfJoinerOptions* options, double radius);

    /** The seam. */
    SdfJoiner joiner;
    /** The seam's radius; 0 makes hard edges. */
    qel::PositiveReal joinerRadius;
    /** The sharpness of the exponential seam. */
    qel::PositiveReal joinerExponent;
    /** The number of columns or steps. */
    qel::PositiveInteger joinerCount;

protected:
    /** Hard-edged options of the given class. */
    explicit SdfJoinOptions (qel::Class* cls);
};

/** Join options with a merger and its opacity, with the merging function in its shader struct. */
class SdfMergeOptions : public SdfJoinOptions
{
    QEL_OBJECT (SdfMergeOptions, SdfJoinOptions)

public:
    /** Declares the shader source of the class. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mergeOpacity and merger. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Pass-through at opacity 0. */
    SdfMergeOptions();

    /** merger, then the opacity clamped to [0, 1], then setJoiner. */
    void set (SdfMerger::Value newMerger, double opacity, const SdfJoinerOptions* options, double radius);

    /** How far the operation is faded in: 0 leaves the existing distance. */
    qel::Percentage mergeOpacity;
    /** The operation. */
    SdfMerger merger;
};

} // namespace vimor
