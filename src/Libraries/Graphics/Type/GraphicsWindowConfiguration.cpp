// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

namespace graphics
{
// Describes one output window as a set of reflected variables and decides when its bounds may be
// edited. The declarations tie the C++ members to class names, variable names and attributes, and
// the constructor attaches those members to the object. The editing rule looks outwards from the
// window to the engine's general settings, so its answer depends on where the window is held.
void GraphicsWindowConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsWindowConfiguration::graphicsCard, "GraphicsCardChoice", "graphicsCard");
    c.variable (&GraphicsWindowConfiguration::verticalSynchronization, "VerticalSynchronizationInterval", "verticalSynchronization");
    c.variable (&GraphicsWindowConfiguration::bounds, "PixelRectangle", "bounds", { { "default", "{ size={width=1, height=1} }" } });
    c.variable (&GraphicsWindowConfiguration::enableOutput, "Boolean", "enableOutput");
    c.variable (&GraphicsWindowConfiguration::restoreOutputAtBoot, "Boolean", "restoreOutputAtBoot");
    c.variable (&GraphicsWindowConfiguration::graphicsDeviceParameters, "GraphicsDeviceParameters", "graphicsDeviceParameters");
    c.variable (&GraphicsWindowConfiguration::ejectMouseCursor, "Boolean", "ejectMouseCursor");
    // The default stands in two places, here and as the member's initialiser in the class; change
    // both together.
    c.variable (&GraphicsWindowConfiguration::topMost, "Boolean", "topMost", { { "default", "True" } });
    c.readOnlyVariable (&GraphicsWindowConfiguration::parentWindow, "NativeHandle", "parentWindow", { { "visible", "False" } });
}

// The members are attached in the body because they are all constructed by then.
GraphicsWindowConfiguration::GraphicsWindowConfiguration() : NameableObject (staticMetaClass, {})
{
    qel::parentDeclaredMembers (*this);
}

// Each of the three lookups may give null, and then the inherited rule decides alone.
bool GraphicsWindowConfiguration::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The engine's classes are looked up by name: the graphics layer does not depend on the engine.
    if (auto* generalClass = qel::findClassByName ("EngineGeneralConfiguration"))
        if (auto* general = findAncestorVariable ("general", generalClass))
            if (auto* automatic = dynamic_cast<qel::Boolean*> (general->findVariable ("autoWindowGlobalBounds")))
            {
                // Declared whichever variable is asked about, and before the setting is read.
                declarator.declareDependency (automatic);
                // With the setting on, bounds gives false; with it off, it gives true without
                // asking the inherited rule.
                if (variable == &bounds)
                    return ! automatic->getValue();
            }

    return NameableObject::isVariableEditable (variable, declarator);
}

} // namespace graphics
