// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"

namespace qel
{
/** The seed of an element's randomness: a non-negative value and whether the element increments
    it at each activation. Converts into an integer as its value. */
class Seed : public Object
{
    QEL_OBJECT (Seed, Object)

public:
    /** Declares the variables value and incrementAtActivation. */
    static void declareVariables (DeclarationContext& c);

    /** Value 0, no increment. */
    Seed();
    /** The given value. */
    explicit Seed (int value);

    /** The seed. */
    int getValue() const noexcept { return value.getValue(); }
    /** Sets the seed, notifying when it changes. */
    void setValue (int newValue) { value.setValue (newValue, true); }
    /** Whether the holder increments the seed at activation. */
    bool getIncrementAtActivation() const noexcept { return incrementAtActivation.getValue(); }

    bool canConvertTo (const Object& target) const override;
    void convertTo (Object& target) const override;

private:
    PositiveInteger value;
    Boolean incrementAtActivation;
};

} // namespace qel
