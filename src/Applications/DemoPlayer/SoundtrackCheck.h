// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace vimor
{
class Element;

/** Why the show will be silent: one text per active music element of show that names a file it
    could not load ("soundtrack.ogg could not be read: Could not parse ogg file"), in visiting
    order; empty when every one has its music. Ask once the elements are preloaded (the show
    has started): before that, music still to be loaded reads as unreadable. Rendering thread. */
juce::StringArray findUnreadableSoundtracks (Element& show);

} // namespace vimor
