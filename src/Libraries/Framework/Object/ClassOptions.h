// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace qel
{
class DeclarationContext;

/** One attribute of a declaration: its name and its value in the object text language. */
struct AttributeText
{
    juce::String name;
    juce::String text;
};

/** How a class is declared, beyond its name and base class: what qel::declareClass receives.

    A class's constant attributes stand here, where the class is registered, so that the class
    itself needs no declareAttributes:

    @code
    qel::declareClass<Linear2dGradient> (*this, "Linear2dGradient", "Gradient2d", { .attributes = { { "canHavePresets", "False" } } });
    @endcode
*/
struct ClassOptions
{
    /** The state version of the class's saved States. */
    int version = 0;
    /** Instances cannot be created (C++ abstract classes are abstract anyway). */
    bool isAbstract = false;
    /** Description text. */
    juce::String description {};
    /** Class attributes holding strings, set as they are rather than parsed (a shader's source
        text, for example): declared first, in this order. */
    std::vector<AttributeText> strings {};
    /** Class attributes as object text: declared after strings, in this order, and before the
        class's own declareAttributes runs. */
    std::vector<AttributeText> attributes {};
};

/** Declares the strings, then the attributes, of options as class attributes of c's class.
    An attribute text that does not parse is reported to c's context and skipped. */
void declareClassOptionAttributes (DeclarationContext& c, const ClassOptions& options);
} // namespace qel
