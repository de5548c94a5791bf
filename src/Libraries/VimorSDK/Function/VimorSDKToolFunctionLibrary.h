// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/**
    The classes of functions and function shapes, "Function": shapes, the function families with
    their template class generators, sampled and colour functions, and SyncSpeed, registered in a
    fixed order and removed in exactly the reverse order. The tool library adds it as a child.
*/
class VimorSDKToolFunctionLibrary : public qel::Library
{
public:
    /** Declares the classes and generators in order. */
    VimorSDKToolFunctionLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKToolFunctionLibrary() override;
    /** "Function". */
    juce::String getName() const override;

    /** The names registered, in order; generators are marked with a trailing "*". */
    juce::StringArray getRegistrationNames() const;
    /** The template class generator registered under name ("Function", "Keyframe"...) while the
        library exists; null otherwise. The classes' meta-classes are qel::classOf<T>(). */
    static qel::ClassGenerator* getGenerator (const juce::String& name);

private:
    void declare (qel::Class* cls);
    void declareGenerator (const juce::String& name, qel::ClassGenerator* generator);

    // Each registration in order: a class, or the name of a generator.
    std::vector<std::pair<qel::Class*, juce::String>> registrations;
};

} // namespace vimor
