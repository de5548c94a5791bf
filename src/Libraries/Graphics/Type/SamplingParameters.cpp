// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/SamplingParameters.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
void SamplingParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SamplingParameters::minificationFilter, "Boolean", "minificationFilter", { { "default", "True" } });
    c.variable (&SamplingParameters::magnificationFilter, "Boolean", "magnificationFilter", { { "default", "True" } });
    c.variable (&SamplingParameters::bindFilters, "Boolean", "bindFilters", { { "default", "True" } });
    c.variable (&SamplingParameters::horizontalWrapMode, "TextureWrapMode", "horizontalWrapMode", { { "default", "\"clampToEdge\"" }, { "displayInParameters", "False" } });
    c.variable (&SamplingParameters::verticalWrapMode, "TextureWrapMode", "verticalWrapMode", { { "default", "\"clampToEdge\"" }, { "displayInParameters", "False" } });
    c.variable (&SamplingParameters::depthWrapMode, "TextureWrapMode", "depthWrapMode", { { "default", "\"clampToEdge\"" }, { "displayInParameters", "False" } });
    c.variable (&SamplingParameters::bindWrapModes, "Boolean", "bindWrapModes", { { "default", "True" }, { "displayInParameters", "False" } });
    c.variable (&SamplingParameters::anisotropy, "PositiveInteger", "anisotropy", { { "default", "16" } });
    c.variable (&SamplingParameters::compareWithDepth, "Boolean", "compareWithDepth", { { "displayInParameters", "False" } });
}

SamplingParameters::SamplingParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void SamplingParameters::setFilters (bool minification, bool magnification)
{
    qel::ScopedVisitedFlag guard (*this); // the change guard
    if (minification != magnification)
        bindFilters.setValue (false, true);
    minificationFilter.setValue (minification, true);
    magnificationFilter.setValue (magnification, true);
}

void SamplingParameters::setWrapMode (TextureWrapMode::Value mode)
{
    qel::ScopedVisitedFlag guard (*this); // the change guard
    horizontalWrapMode.setValue (mode);
    verticalWrapMode.setValue (mode);
}

void SamplingParameters::setWrapModes (TextureWrapMode::Value horizontal, TextureWrapMode::Value vertical)
{
    qel::ScopedVisitedFlag guard (*this); // the change guard
    if (horizontal != vertical)
        bindWrapModes.setValue (false, true);
    horizontalWrapMode.setValue (horizontal);
    verticalWrapMode.setValue (vertical);
}

void SamplingParameters::childChanged (qel::Object* child, qel::Object*)
{
    if (hasFlag (flagVisited))
        return;

    // The change guard (the visited flag, which loading sets too) is held for the whole reaction,
    // so the changes made here do not propagate again.
    setFlag (flagVisited);

    if (bindFilters.getValue())
    {
        if (child == &minificationFilter)
            magnificationFilter.setValue (minificationFilter.getValue(), true);
        else if (child == &magnificationFilter)
            minificationFilter.setValue (magnificationFilter.getValue(), true);
        else if (child == &bindFilters)
        {
            const bool either = minificationFilter.getValue() || magnificationFilter.getValue();
            minificationFilter.setValue (either, true);
            magnificationFilter.setValue (either, true);
        }
    }

    if (bindWrapModes.getValue())
    {
        if (child == &horizontalWrapMode || child == &bindWrapModes)
        {
            horizontalWrapMode.copyTo (verticalWrapMode);
            horizontalWrapMode.copyTo (depthWrapMode);
        }
        else if (child == &verticalWrapMode)
        {
            verticalWrapMode.copyTo (horizontalWrapMode);
            verticalWrapMode.copyTo (depthWrapMode);
        }
        else if (child == &depthWrapMode)
        {
            depthWrapMode.copyTo (horizontalWrapMode);
            depthWrapMode.copyTo (verticalWrapMode);
        }
    }

    clearFlag (flagVisited);
}

bool SamplingParameters::recordsChangesAsWhole() const
{
    return true;
}

} // namespace graphics
