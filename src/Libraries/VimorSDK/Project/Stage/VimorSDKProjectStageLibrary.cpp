// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/VimorSDKProjectStageLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/Surface3dMappingFragmentColorShader.h"
#include "Libraries/VimorSDK/Project/Stage/SurfaceLightShader.h"
#include "Libraries/VimorSDK/Project/Stage/TrackerIdentifier.h"
#include "Libraries/VimorSDK/Project/Stage/TrackingSystem.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

namespace vimor
{
// Fills the stage library by tying each C++ type to a registered name, the name of its base and,
// for some, options. Bases that are declared here come before the classes derived from them, and
// the destructor walks the list backwards to undo this. The class keeps no state of its own; the
// list of classes lives in the base library.
VimorSDKProjectStageLibrary::VimorSDKProjectStageLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareEnumeration<StageRenderingMode> (*this, "StageRenderingMode");
    qel::declareClass<StageRenderingOptions> (*this, "StageRenderingOptions", "Object");
    // StageDisplay, FixtureStageElement, StageNode, VideoProjector, Locator and TrackingSystem
    // name this class as their base, so a new row deriving from it belongs further down.
    qel::declareClass<StageElement> (*this, "StageElement", "Placed3dElement", abstract);
    qel::declareClass<StageDisplay> (*this, "StageDisplay", "StageElement", abstract);
    qel::declareClass<StageDisplayColorizer> (*this, "StageDisplayColorizer", "FragmentColorShader", abstract);
    qel::declareClass<SurfaceLightShader> (*this, "SurfaceLightShader", "LightShader");
    qel::declareClass<FixtureType> (*this, "FixtureType", "Element", abstract);
    qel::declareClass<FixtureStageElement> (*this, "FixtureStageElement", "StageElement", abstract);
    qel::declareClass<StageNode> (*this, "StageNode", "StageElement", { .version = 1 });
    qel::declareClass<RootStageNode> (*this, "RootStageNode", "StageNode", { .version = 1 });
    qel::declareClass<PixelLocator> (*this, "PixelLocator", "Object");
    qel::declareClass<ColorStoredPixelLocator> (*this, "ColorStoredPixelLocator", "PixelLocator");
    qel::declareClass<LedScreen> (*this, "LedScreen", "StageDisplay", abstract);
    qel::declareClass<Surface> (*this, "Surface", "StageDisplay");
    qel::declareClass<Surface3dMappingFragmentColorShader> (*this, "Surface3dMappingFragmentColorShader", "FragmentColorShader");
    qel::declareClass<MappingStageElement> (*this, "MappingStageElement", "StageDisplay");
    // This row carries version 2, while StageNode and RootStageNode carry 1; the other rows leave
    // the version at the default of ClassOptions.
    qel::declareClass<VideoProjectorFrustum> (*this, "VideoProjectorFrustum", "PerspectiveFrustum", { .version = 2 });
    qel::declareClass<VideoProjectorLuminance> (*this, "VideoProjectorLuminance", "Object");
    qel::declareClass<VideoProjector> (*this, "VideoProjector", "StageElement");
    qel::declareClass<Locator> (*this, "Locator", "StageElement", abstract);
    // The base is a class expression and not a plain name: a map from weak element pointers to
    // objects. Being weak, the keys do not own the elements.
    qel::declareClass<PlacementsState> (*this, "PlacementsState", "Map({key=WeakPointer(Element),value=Object})");
    qel::declareClass<TrackerIdentifier> (*this, "TrackerIdentifier", "ControllerIdentifier", abstract);
    qel::declareClass<Tracker> (*this, "Tracker", "Placed3dElement");
    qel::declareClass<TrackingSystem> (*this, "TrackingSystem", "StageElement");
}

VimorSDKProjectStageLibrary::~VimorSDKProjectStageLibrary()
{
    // Plain auto makes a local copy, so the loop does not walk the library's own list while
    // removeClass works on it.
    const auto classes = getClasses();
    // Going backwards takes derived classes out before their bases: RootStageNode, then StageNode,
    // and StageElement after both.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKProjectStageLibrary::getName() const
{
    // VimorSDKProjectLibrary removes this library by the same text, so the two strings must stay
    // equal.
    return "Stage";
}

} // namespace vimor
