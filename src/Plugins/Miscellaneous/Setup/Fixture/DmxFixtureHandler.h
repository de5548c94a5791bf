// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Object;
}

namespace vimor
{
/** What fixtures and fixture types tell the bank that sends them: each call only marks work for
    the bank's next frame. */
class DmxFixtureHandler
{
public:
    /** Destructor. */
    virtual ~DmxFixtureHandler() = default;

    /** Whether the universes are being sent. */
    virtual bool isSendingThroughDmx() = 0;
    /** Automatic addresses must be assigned again. */
    virtual void invalidateDmxAddresses() = 0;
    /** Automatic pixel rectangles must be laid out again. */
    virtual void invalidateUvLayout() = 0;
    /** The point geometries must be rebuilt. */
    virtual void invalidateFixtureGeometry() = 0;

    /** The handler responsible for object: object itself or its nearest ancestor that is one;
        null when none. */
    static DmxFixtureHandler* find (qel::Object* object);
};

} // namespace vimor
