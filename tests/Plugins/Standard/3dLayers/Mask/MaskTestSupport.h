// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D plugin with the 2D and function plugins its masks' defaults name, and masks made by class
// name with their declared defaults.
#pragma once

#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace maskTestSupport3d
{
/** Registers the plugins once. */
inline void ensureMaskLibraries()
{
    static const bool done = [] {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) done;
}

/** A new object of the class named, with its declared defaults. */
inline vimortest::Held make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    EXPECT_NE (cls, nullptr) << className;
    return vimortest::Held (cls != nullptr ? cls->createObject (nullptr) : nullptr);
}

/** A new object of the class named, for an owner to take. */
template <class T>
T* create (const char* className)
{
    auto* cls = qel::findClassByName (className);
    EXPECT_NE (cls, nullptr) << className;
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** Object text parsed and loaded into a new object; the reports go to errors. */
inline vimortest::Held parse (const juce::String& text, juce::String& errors)
{
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    return vimortest::Held (state != nullptr ? qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr) : nullptr);
}

/** A suite with the plugins registered. */
class MaskSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureMaskLibraries(); }
};
} // namespace maskTestSupport3d
