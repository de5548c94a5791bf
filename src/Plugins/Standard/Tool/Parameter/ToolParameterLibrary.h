// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <utility>
#include <vector>

namespace vimor
{
/** The library "Parameter": parameter bank presets, parameters and curves (each plain class then
    its generator), the ".mat" curve files and their parameter, and the parameter bank. Removes
    them last first. */
class ToolParameterLibrary : public qel::Library
{
public:
    /** Declares the classes and generators, in order. */
    ToolParameterLibrary();
    /** Removes them, last first. */
    ~ToolParameterLibrary() override;
    /** "Parameter". */
    juce::String getName() const override;

private:
    void declare (qel::Class* cls);
    void declareGenerator (const juce::String& name, qel::ClassGenerator* generator);

    // In declaration order: a class, or null and a generator's name.
    std::vector<std::pair<qel::Class*, juce::String>> registrations;
};

} // namespace vimor
