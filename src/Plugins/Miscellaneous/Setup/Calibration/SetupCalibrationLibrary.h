// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <utility>
#include <vector>

namespace vimor
{
/**
    The calibration component "Calibration" of the set-up plugin: the locators, the calibration
    variables, the constraint base and its class generator, the logger and the optimiser base,
    with the child libraries "Constraint" and "Functor". Everything is registered in order at
    construction and removed in the reverse order at destruction, which clears every class's
    static meta-class pointer.
*/
class SetupCalibrationLibrary : public qel::Library
{
public:
    /** Registers the classes, the generator and the children in order. */
    SetupCalibrationLibrary();
    /** Removes them in the reverse order. */
    ~SetupCalibrationLibrary() override;

    /** "Calibration". */
    juce::String getName() const override;

private:
    enum class Kind
    {
        cls,
        generator,
        child
    };
    void declare (qel::Class* cls);
    void declareGenerator (const juce::String& name, qel::ClassGenerator* generator);
    void declareChild (qel::Library* child);

    struct Registration
    {
        Kind kind;
        qel::Class* cls;
        juce::String name;
    };
    std::vector<Registration> registrations;
};

} // namespace vimor
