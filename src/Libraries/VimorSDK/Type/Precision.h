// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Subdivision counts per axis, optionally uniform.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"

namespace vimor
{
/**
    Two strictly positive subdivision counts x and y. While uniform, changing one count sets the
    other; switching uniform on sets both to their integer mean (at least 1). A declared integer
    "maximum" of the precision's declaration in its owner caps an edited count.

    @code
    vimor::Precision2d precision (3, 8);
    precision.uniform.setValue (true, true);   // (5, 5)
    @endcode
*/
class Precision2d : public qel::Object
{
    QEL_OBJECT (Precision2d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x, y and uniform (default True). */
    static void declareVariables (qel::DeclarationContext& c);

    /** 10 by 10, uniform. */
    Precision2d() : Precision2d (10) {}
    /** x = y = n, uniform. */
    explicit Precision2d (int n);
    /** The counts as given (no clamping); uniform when they are equal. */
    Precision2d (int x, int y);

    /** Sets uniform, then x, then y (notified) without propagation. */
    void setPrecision (int newX, int newY, bool newUniform);

    /** True for an IVector2d or Vector2d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** 2. */
    int getNumComponents() const override;
    /** x for 0, y otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Caps and propagates as described above. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into an IVector2d (integers) or a Vector2d (reals); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector2d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector2d: each count := max (1, its value rounded half up); uniform := counts equal. */
    void convertFrom (const qel::Object& source) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The counts. */
    qel::StrictlyPositiveInteger x, y;
    /** Whether the counts are kept equal. */
    qel::Boolean uniform;
};

/**
    Three strictly positive subdivision counts x, y and z; while uniform, changing one count sets
    the two others, and switching uniform on sets all three to their integer mean (at least 1).
    There is no maximum.
*/
class Precision3d : public qel::Object
{
    QEL_OBJECT (Precision3d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares x, y, z and uniform. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 10 by 10 by 10, uniform. */
    Precision3d();

    /** True for an IVector3d or Vector3d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** 3. */
    int getNumComponents() const override;
    /** x for 0, y for 1, z otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Propagates as described above. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into an IVector3d (integers) or a Vector3d (reals); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector3d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector3d: each count := max (1, its value rounded half up); uniform := all equal. */
    void convertFrom (const qel::Object& source) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The counts. */
    qel::StrictlyPositiveInteger x, y, z;
    /** Whether the counts are kept equal. */
    qel::Boolean uniform;
};

} // namespace vimor
