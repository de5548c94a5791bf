// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test suites with the class system as the player loads it.
#pragma once

#include "ShowProgramSupport.h"

#include <gtest/gtest.h>

namespace demoPlayerTestSupport
{
/** A suite with the player's libraries loaded. */
class PlayerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensurePlayerClasses(); }
};

} // namespace demoPlayerTestSupport
