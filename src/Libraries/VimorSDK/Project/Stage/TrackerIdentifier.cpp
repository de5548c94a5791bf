// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/TrackerIdentifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the name by which TrackingSystem matches an event to its tracker.
void TrackerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TrackerIdentifier::name, "String", "name");
}

TrackerIdentifier::TrackerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
