// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/NativeHandle.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Type/GraphicsCardChoice.h"
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
/**
    One output window: its name, graphics card, vertical synchronisation, desktop bounds, output
    switches, device parameters, top-most flag and a hidden, read-only parent window handle.

    Inside the engine's configuration the bounds are editable only while the engine's general
    setting autoWindowGlobalBounds is off.
*/
class GraphicsWindowConfiguration : public qel::NameableObject
{
    QEL_OBJECT (GraphicsWindowConfiguration, qel::NameableObject)

public:
    /** Declares the variables after the inherited name, in save order, with their defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Empty name and card, active synchronisation, empty bounds, top-most, default device parameters. */
    GraphicsWindowConfiguration();

    /** bounds is editable exactly when autoWindowGlobalBounds is off, when the window is held
        (at any depth) under a variable "general" of class EngineGeneralConfiguration that has that
        setting; the setting is declared as a dependency. Everything else follows the object rule. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    GraphicsCardChoice graphicsCard;
    VerticalSynchronizationInterval verticalSynchronization;
    qel::PixelRectangle bounds;
    qel::Boolean enableOutput { false };
    qel::Boolean restoreOutputAtBoot { false };
    GraphicsDeviceParameters graphicsDeviceParameters;
    qel::Boolean ejectMouseCursor { false };
    qel::Boolean topMost { true };
    qel::NativeHandle parentWindow;
};

} // namespace graphics
