// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace qel
{
class ObjectImporter;
class ObjectOwnedPointer;
} // namespace qel

namespace vimor
{
/** The base of the colour selectors: the shader interface that gives a colour its mask value.
    The kinds come from plugins. */
class ColorSelector : public Element
{
    QEL_OBJECT (ColorSelector, Element)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A selector. */
    ColorSelector() = default;
};

/** Converts an older state's colour-key mask: when name is "mask" and the importer's current
    state is an owned pointer to a "ColorKeyMask" (or a "ChannelMask"), a new "KeyColorSelector"
    (or "ChannelColorSelector") is set into target with notification, with every variable of the
    old state that the selector also has; true then. False, with nothing changed, for any other
    name, kind of state or class, or when the selector class is not registered. */
bool loadLegacyMaskColorSelector (qel::ObjectImporter& importer, const juce::String& name, qel::ObjectOwnedPointer& target);

} // namespace vimor
