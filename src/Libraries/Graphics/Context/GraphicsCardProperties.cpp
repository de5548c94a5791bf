// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Context/GraphicsCardProperties.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
void GraphicsCardProperties::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsCardProperties::cardName, "String", "cardName");
    c.variable (&GraphicsCardProperties::vendorName, "String", "vendorName");
    c.variable (&GraphicsCardProperties::renderName, "String", "renderName");
    c.variable (&GraphicsCardProperties::renderVersion, "String", "renderVersion");
    c.variable (&GraphicsCardProperties::shadingLanguageVersion, "String", "shadingLanguageVersion");
    c.variable (&GraphicsCardProperties::videoRamUsage, "BoundedMemorySize", "videoRamUsage");
}

GraphicsCardProperties::GraphicsCardProperties() : Object (staticMetaClass)
{
    // Called in the body because the declared members are constructed by then.
    qel::parentDeclaredMembers (*this);
}

juce::String GraphicsCardProperties::toString() const
{
    // videoRamUsage is declared but not part of this text. The renderer and its version share the
    // third line, and the labels remain when the values are empty: a new object gives "OpenGL
    // render: " directly followed by " version: ". The last line also ends with a newline, so
    // callers need not add one.
    return "Graphics Card name: " + cardName.getValue() + "\n" + "OpenGL vendor: " + vendorName.getValue() + "\n" + "OpenGL render: " + renderName.getValue() + " version: " + renderVersion.getValue() + "\n" + "OpenGL shading language version: " + shadingLanguageVersion.getValue() + "\n";
}

} // namespace graphics
