// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <utility>
#include <vector>

namespace vimor
{
/** The function library "Function": adds its child libraries "Shape", "Color" and "Noise", then
    declares the scalar, percentage, component and separate functions, each plain class followed by its
    generator of the same name. Removes them last first, then the children "Noise", "Color",
    "Shape". */
class ToolFunctionLibrary : public qel::Library
{
public:
    /** Adds the child libraries and declares the classes, in order. */
    ToolFunctionLibrary();
    /** Removes the generators and classes last first, then the child libraries. */
    ~ToolFunctionLibrary() override;
    /** "Function". */
    juce::String getName() const override;

private:
    void declare (qel::Class* cls);
    void declareGenerator (const juce::String& name, qel::ClassGenerator* generator);

    // In declaration order: a class, or null and a generator's name.
    std::vector<std::pair<qel::Class*, juce::String>> registrations;
};

} // namespace vimor
