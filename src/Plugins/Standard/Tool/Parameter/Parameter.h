// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A user-made value of any class that drives other things: when its value changes (or applyNow
    fires) it is pushed, in that frame's update, through the modifiers to the targets. The
    generated classes Parameter(T) declare the value object, of class T, as their variable
    "value"; it is created once, when the class is set.

    @code
    auto* parameter = qel::findClassByName ("Parameter(Real)")->createObject (nullptr);
    static_cast<Parameter*> (parameter)->targets.append (opacityTarget, true);
    @endcode

    Threads: pushes are flagged on the rendering service's thread only, once the parameter is
    preloaded; legacy "value" States are unwrapped on the data service's thread.
*/
class Parameter : public Element, public ExposableElementInterface, public LinkHost
{
    /** Declares modifiers, targets, applyNow and expose. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Parameter, Element);
    /** mainValue "value" (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares value, of the class bound to "value" (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: value. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** No value until the class is set; exposed. */
    Parameter();
    /** Deletes the modifiers, the targets and the value. */
    ~Parameter() override;

    /** The class bound to "value"; null for the plain class. */
    qel::Class* getValueClass() const;
    /** The value object; null until a generated class was set. */
    qel::Object* getValue() const noexcept { return value; }

    /** Applies the class, then creates the value object when there is none. */
    void setClass (qel::Class* cls) override;
    /** On the rendering thread, a change of the value (or inside it) or of the targets list
        flags the loaded parameter; applyNow flags it. Then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The element's post-update; then, when flagged, the push. */
    void postUpdate (FrameInformation& frame) override;
    /** The element's check, the modifier chain for the value's class, then the targets. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The active targets' names ("a, b and c") or "<Disconnected " + value class + ">", then
        " = " + the first active Set modifier's value. */
    juce::String getDefaultLabel() const override;
    /** Opaque RGB 145, 255, 100. */
    std::uint32_t getDisplayColour() const override;
    /** The marker of a Position3d value: a point of 5 pixels at the position, in the display
        colour; nothing for other values or when the renderer has no colour shader. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** "actions" loads into modifiers; on the data thread, an owned-pointer "value" of the value
        object's class loads into the value object; other names as for an element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** expose shows only in a list whose element class declares "expose". */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The targets and modifiers with what their labels show, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The value object. */
    qel::Object* getExposedObject() override { return value; }

    /** Pushes the value now through the modifiers to the targets and clears the flag. */
    void push();

    /** Applied to the value before the targets. */
    qel::OwnedVector<LinkModifier> modifiers;
    /** Where the value goes. */
    qel::OwnedVector<LinkTarget> targets;
    /** Pushes the value again when fired. */
    qel::Trigger applyNow;
    /** Whether the value is exposed to the parent. */
    qel::Boolean expose { true };

private:
    bool isInsideValue (const qel::Object* object) const;

    qel::Object* value = nullptr;
    ResolvedModifiers resolvedModifiers;
};

} // namespace vimor
