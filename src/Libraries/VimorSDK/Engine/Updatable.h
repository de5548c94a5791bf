// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
/**
    A variable of an element that needs work every frame while its element runs (a transport
    advancing its time base, for example). The element's per-frame update calls update on each
    of its updatable variables, after its pre-update and before its children.
*/
class Updatable
{
public:
    /** Destructor. */
    virtual ~Updatable() = default;
    /** The per-frame work. */
    virtual void update() = 0;
};

} // namespace vimor
