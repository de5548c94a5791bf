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

    /** The card the window opens on; empty lets the system choose. */
    GraphicsCardChoice graphicsCard;
    /** How buffer swaps wait for the display. */
    VerticalSynchronizationInterval verticalSynchronization;
    /** The window's rectangle in desktop pixels. */
    qel::PixelRectangle bounds;
    /** Whether the window outputs. */
    qel::Boolean enableOutput { false };
    /** Whether output resumes when the program starts. */
    qel::Boolean restoreOutputAtBoot { false };
    /** What the window asks of its pixel format and context. */
    GraphicsDeviceParameters graphicsDeviceParameters;
    /** Keeps the mouse cursor off the window. */
    qel::Boolean ejectMouseCursor { false };
    /** Keeps the window above the others. */
    qel::Boolean topMost { true };
    /** A native parent window, hidden and read-only. */
    qel::NativeHandle parentWindow;
};

} // namespace graphics
