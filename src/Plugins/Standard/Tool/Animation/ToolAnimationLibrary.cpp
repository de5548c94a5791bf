// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/ToolAnimationLibrary.h"

#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFileClasses.h"

namespace vimor
{
ToolAnimationLibrary::ToolAnimationLibrary()
{
    for (auto* cls : declareMidiFileClasses (*this))
        declare (cls);
}

ToolAnimationLibrary::~ToolAnimationLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        if (it->first != nullptr)
            removeClass (it->first);
        else
            removeClassGenerator (it->second);
    }
}

juce::String ToolAnimationLibrary::getName() const
{
    return "Animation";
}

void ToolAnimationLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ cls, {} });
}

} // namespace vimor
