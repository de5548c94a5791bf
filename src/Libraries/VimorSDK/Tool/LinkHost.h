// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace vimor
{
/**
    The mix-in of elements that host links (a link, a parameter): one changed flag. A source,
    modifier or target that wants its host evaluated flags it with flagLinkHost; whoever evaluates
    the host clears the flag.

    @code
    class Link : public Element, public LinkHost { ... };
    flagLinkHost (source);            // the link is evaluated in the next update
    if (link.isLinkChanged()) link.update (frame);
    @endcode
*/
class LinkHost
{
public:
    /** Whether a value arrived since the last evaluation. */
    bool isLinkChanged() const noexcept { return linkChanged; }
    /** Sets or clears the changed flag. */
    void setLinkChanged (bool changed) noexcept { linkChanged = changed; }

private:
    bool linkChanged = false;
};

/** Sets the changed flag of the link host of object: its parent when that is a host, else its
    nearest ancestor that is one. Nothing when there is none. */
void flagLinkHost (const qel::Object& object);

/** The link host of object as flagLinkHost finds it; null when there is none. */
LinkHost* findLinkHost (const qel::Object& object);

} // namespace vimor
