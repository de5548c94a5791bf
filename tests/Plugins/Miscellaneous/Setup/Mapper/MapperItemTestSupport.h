// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up plugin with the 2D layers plugin beside it (the mapper's default input and
// placements), and a mapper made from its class.
#pragma once

#include "../SetupTestSupport.h"
#include "Plugins/Standard/2dLayers/_2dLayersTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Mapper/MapperItems.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperLayerGenerator.h"

namespace mapperTestSupport
{
/** The 2D layers plugin, then the set-up plugin. */
inline void ensureMapperLibraries()
{
    _2dLayersTestSupport::ensure2dLayersLibrary();
    setupTestSupport::ensureSetupLibrary();
}

/** A new object of the registered class name, as T (null when it is not one). */
template <class T>
T* make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** A point with input and output. */
inline vimor::MapperPoint* makePoint (glm::vec2 input, glm::vec2 output)
{
    auto* point = make<vimor::MapperPoint> ("MapperPoint");
    point->input.setVector (input, false);
    point->output.setVector (output, false);
    return point;
}

class MapperSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureMapperLibraries(); }
};
} // namespace mapperTestSupport
