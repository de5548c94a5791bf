// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace qel
{
/**
    The framework library "Network": the classes that name hosts, adapters and ports, and the
    classes of the network layer (connections, their processors, the client and its hello, the
    server, and the server announcement and its broadcaster).

    The framework library creates it as its sixth child, after "Standard". It registers its classes
    in a fixed order and removes them in exactly the reverse order.
*/
class QelNetworkLibrary : public Library
{
public:
    /** Creates and declares the classes, in order. */
    QelNetworkLibrary();
    /** Removes them in reverse order. */
    ~QelNetworkLibrary() override;

    /** "Network". */
    juce::String getName() const override;
};

/** A new network library, for the framework library to add. */
Library* createQelNetworkLibrary();

} // namespace qel
