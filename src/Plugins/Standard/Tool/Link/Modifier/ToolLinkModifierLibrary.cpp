// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/ToolLinkModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"

namespace vimor
{
ToolLinkModifierLibrary::ToolLinkModifierLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    classes = {
        qel::declareClass<NumberBasedLinkModifier> (*this, "NumberBasedLinkModifier", "LinkModifier", abstract),
        qel::declareClass<ToPercentageLinkModifier> (*this, "ToPercentageLinkModifier", "LinkModifier"),
        qel::declareClass<ToRealLinkModifier> (*this, "ToRealLinkModifier", "LinkModifier"),
        qel::declareClass<OffsetLinkModifier> (*this, "OffsetLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<MultiplyLinkModifier> (*this, "MultiplyLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<DivideLinkModifier> (*this, "DivideLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<ModuloLinkModifier> (*this, "ModuloLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<InvertLinkModifier> (*this, "InvertLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<FloorLinkModifier> (*this, "FloorLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<PowerLinkModifier> (*this, "PowerLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<AbsoluteLinkModifier> (*this, "AbsoluteLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<MinimumLinkModifier> (*this, "MinimumLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<MaximumLinkModifier> (*this, "MaximumLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<ClampLinkModifier> (*this, "ClampLinkModifier", "NumberBasedLinkModifier"),
        qel::declareClass<RemapLinkModifier> (*this, "RemapLinkModifier", "NumberBasedLinkModifier"),
    };
}

ToolLinkModifierLibrary::~ToolLinkModifierLibrary()
{
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String ToolLinkModifierLibrary::getName() const
{
    return "Modifier";
}

} // namespace vimor
