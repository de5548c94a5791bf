// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/ToolLinkModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Modifier/DynamicLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Modifier/FunctionLinkModifier.h"
#include "Plugins/Standard/Tool/Link/Modifier/LinkConditions.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Modifier/SwitchingLinkModifiers.h"
#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
// Registers the link modifier, condition and dynamic modifier classes with the library, all of it
// while the library object is being constructed. Each declaration ties a C++ type to a class name
// and to the name of its base class, and some add attributes that name the class's principal
// variables. The order matters to anyone adding a class: the three abstract bases stand before the
// classes that name them, and an enumeration stands before the condition that follows it. Nothing
// is evaluated here; the work on values is done by the declared classes themselves.
ToolLinkModifierLibrary::ToolLinkModifierLibrary()
{
    // Shared by the three abstract bases below. Only isAbstract is set, so the other options keep
    // their defaults.
    const qel::ClassOptions abstract { .isAbstract = true };
    // Handed the library itself, so the function modifier classes are added ahead of the ones
    // declared below.
    declareFunctionLinkModifierClasses (*this);
    // Base of the arithmetic group from OffsetLinkModifier to RemapLinkModifier. It must stay
    // ahead of them, since they refer to it by its name as text.
    qel::declareClass<NumberBasedLinkModifier> (*this, "NumberBasedLinkModifier", "LinkModifier", abstract);
    qel::declareClass<TrigLinkModifier> (*this, "TrigLinkModifier", "LinkModifier");
    qel::declareClass<ToggleLinkModifier> (*this, "ToggleLinkModifier", "LinkModifier");
    qel::declareClass<EnableLinkModifier> (*this, "EnableLinkModifier", "LinkModifier");
    qel::declareClass<DisableLinkModifier> (*this, "DisableLinkModifier", "LinkModifier");
    qel::declareClass<ToStringLinkModifier> (*this, "ToStringLinkModifier", "LinkModifier");
    // Attribute values carry their own quotation marks: the text stored for mainValue is "value"
    // with the quotes included. It names the variable value of SetConstantLinkModifier, and as it
    // is plain text the compiler does not notice when the field is renamed and this is not.
    qel::declareClass<SetConstantLinkModifier> (*this, "SetConstantLinkModifier", "LinkModifier", { .attributes = { { "friendlyName", "\"Set\"" }, { "mainValue", "\"value\"" } } });
    // Derives from LinkModifier directly and not from NumberBasedLinkModifier, as does
    // ToRealLinkModifier below.
    qel::declareClass<ToPercentageLinkModifier> (*this, "ToPercentageLinkModifier", "LinkModifier", { .attributes = { { "mainValue", "\"minimum\"" }, { "secondValue", "\"maximum\"" } } });
    qel::declareClass<ToRealLinkModifier> (*this, "ToRealLinkModifier", "LinkModifier");
    qel::declareClass<OffsetLinkModifier> (*this, "OffsetLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<MultiplyLinkModifier> (*this, "MultiplyLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<DivideLinkModifier> (*this, "DivideLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<ModuloLinkModifier> (*this, "ModuloLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<InvertLinkModifier> (*this, "InvertLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<FloorLinkModifier> (*this, "FloorLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<PowerLinkModifier> (*this, "PowerLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<AbsoluteLinkModifier> (*this, "AbsoluteLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<MinimumLinkModifier> (*this, "MinimumLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<MaximumLinkModifier> (*this, "MaximumLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<ClampLinkModifier> (*this, "ClampLinkModifier", "NumberBasedLinkModifier");
    qel::declareClass<RemapLinkModifier> (*this, "RemapLinkModifier", "NumberBasedLinkModifier");
    // Both names repeat fields of AppendStringLinkModifier, string and appendBefore, so a change
    // to either field name has to be made here too.
    qel::declareClass<AppendStringLinkModifier> (*this, "AppendStringLinkModifier", "LinkModifier", { .attributes = { { "mainValue", "\"string\"" }, { "secondValue", "\"appendBefore\"" } } });
    // Abstract base of the If conditions. It is a LinkModifier itself, so conditions and value
    // modifiers share one root class.
    qel::declareClass<LinkCondition> (*this, "LinkCondition", "LinkModifier", abstract);
    qel::declareClass<IfEqualLinkCondition> (*this, "IfEqualLinkCondition", "LinkCondition");
    qel::declareClass<IfNotEqualLinkCondition> (*this, "IfNotEqualLinkCondition", "LinkCondition");
    qel::declareClass<IfLessThanLinkCondition> (*this, "IfLessThanLinkCondition", "LinkCondition");
    qel::declareClass<IfLessThanOrEqualLinkCondition> (*this, "IfLessThanOrEqualLinkCondition", "LinkCondition");
    qel::declareClass<IfGreaterThanLinkCondition> (*this, "IfGreaterThanLinkCondition", "LinkCondition");
    qel::declareClass<IfGreaterThanOrEqualLinkCondition> (*this, "IfGreaterThanOrEqualLinkCondition", "LinkCondition");
    // Declared just before IfCrossedThresholdLinkCondition; keep an enumeration ahead of a class
    // whose variables use it.
    qel::declareEnumeration<EdgeDirection> (*this, "EdgeDirection");
    qel::declareClass<IfCrossedThresholdLinkCondition> (*this, "IfCrossedThresholdLinkCondition", "LinkCondition");
    // Base of the group from DerivativeLinkModifier to ExtrapolateLinkModifier.
    // InterpretSpeedLinkModifier, although it follows them, names LinkModifier as its base.
    qel::declareClass<DynamicLinkModifier> (*this, "DynamicLinkModifier", "LinkModifier", abstract);
    qel::declareClass<DerivativeLinkModifier> (*this, "DerivativeLinkModifier", "DynamicLinkModifier", { .attributes = { { "mainValue", "\"gain\"" } } });
    qel::declareClass<SmoothLinkModifier> (*this, "SmoothLinkModifier", "DynamicLinkModifier", { .attributes = { { "mainValue", "\"positiveSpeed\"" }, { "secondValue", "\"negativeSpeed\"" } } });
    qel::declareClass<BounceLinkModifier> (*this, "BounceLinkModifier", "DynamicLinkModifier", { .attributes = { { "mainValue", "\"speed\"" }, { "secondValue", "\"adaptationSpeed\"" } } });
    // The one declaration here with a thirdValue; the others with attributes name one or two
    // variables, or a friendlyName.
    qel::declareClass<InertiaLinkModifier> (*this, "InertiaLinkModifier", "DynamicLinkModifier", { .attributes = { { "mainValue", "\"acceleration\"" }, { "secondValue", "\"maxSpeed\"" }, { "thirdValue", "\"currentSpeed\"" } } });
    qel::declareClass<ExtrapolateLinkModifier> (*this, "ExtrapolateLinkModifier", "DynamicLinkModifier", { .attributes = { { "mainValue", "\"extrapolationDuration\"" } } });
    qel::declareClass<InterpretSpeedLinkModifier> (*this, "InterpretSpeedLinkModifier", "LinkModifier", { .attributes = { { "mainValue", "\"smoothingTime\"" } } });
}

juce::String ToolLinkModifierLibrary::getName() const
{
    return "Modifier";
}

} // namespace vimor
