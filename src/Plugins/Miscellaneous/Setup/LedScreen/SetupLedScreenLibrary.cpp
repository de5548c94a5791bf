// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/SetupLedScreenLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedPixelLocators.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedTexture.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/MagicPanelLedScreen.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToPointsLedScreen.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/Scene3dFileToSurfaceLedScreen.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

namespace vimor
{
// Registers the LED screen types by name, each class with its base given as text. Classes backed
// by a shader also get the path of their .kglsl source through withSetupShaderSource. Order
// matters: a base declared here comes before its derived classes, as StandardLedScreen does before
// PlaneBasedLedScreen and that before StripLedScreen, and a converter follows the screen class it
// targets. Since removal runs backwards, derived classes then go before their bases.
SetupLedScreenLibrary::SetupLedScreenLibrary()
{
    // Shared by the two abstract screen bases. LedTexture is abstract as well, but its options
    // have to pass through withSetupShaderSource, so it spells them out itself.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<LedTexture> (*this, "LedTexture", "DecoratorTexture", withSetupShaderSource ("LedScreen/LedTexture.kglsl", { .isAbstract = true }));
    qel::declareClass<StandardLedTexture> (*this, "StandardLedTexture", "LedTexture", withSetupShaderSource ("LedScreen/StandardLedTexture.kglsl"));
    qel::declareClass<LedScreenLuminosityParameters> (*this, "LedScreenLuminosityParameters", "Object");
    qel::declareClass<StandardLedScreen> (*this, "StandardLedScreen", "LedScreen", abstract);
    // Attribute values are expressions held as text, so a string needs its own inner quotes, while
    // a value such as False further down is written bare.
    qel::declareClass<SurfaceLedScreen> (*this, "SurfaceLedScreen", "StandardLedScreen", { .attributes = { { "friendlyName", "\"Free Shape Led Screen\"" } } });
    qel::declareClass<PlaneBasedLedScreen> (*this, "PlaneBasedLedScreen", "StandardLedScreen", abstract);
    qel::declareClass<PlanePixelLocator> (*this, "PlanePixelLocator", "PixelLocator", withSetupShaderSource ("LedScreen/PlanePixelLocator.kglsl"));
    qel::declareClass<StripLedScreen> (*this, "StripLedScreen", "PlaneBasedLedScreen");
    qel::declareClass<PlanarLedScreen> (*this, "PlanarLedScreen", "PlaneBasedLedScreen");
    qel::declareClass<TilesPixelLocator> (*this, "TilesPixelLocator", "PixelLocator", withSetupShaderSource ("LedScreen/TilesPixelLocator.kglsl"));
    qel::declareClass<TilesLedScreen> (*this, "TilesLedScreen", "PlaneBasedLedScreen");
    // The C++ converter only promises some owned object; this signature is where the target is
    // narrowed to SurfaceLedScreen. It has to name the class that convertTyped really creates.
    qel::declareClass<Scene3dFileToSurfaceLedScreen> (*this, "Scene3dFileToSurfaceLedScreen", "Converter({source=Scene3dFile, target=OwnedPointer(SurfaceLedScreen)})");
    qel::declareEnumeration<LedPreviewMode> (*this, "LedPreviewMode");
    // A geometry shader runs once per input primitive, so with points in and triangles out a
    // single vertex can grow into a visible face.
    qel::declareClass<PointsLedScreenGeometryShader> (*this, "PointsLedScreenGeometryShader", "GeometryShader", withSetupShaderSource ("LedScreen/PointsLedScreenGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<PointsLedScreenFragmentColorShader> (*this, "PointsLedScreenFragmentColorShader", "FragmentColorShader", withSetupShaderSource ("LedScreen/PointsLedScreenFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<PointsLedScreenPixelLocator> (*this, "PointsLedScreenPixelLocator", "PixelLocator", withSetupShaderSource ("LedScreen/PointsLedScreenPixelLocator.kglsl"));
    // Points go in and points come out here, unlike the shader above: a vertex can be moved but
    // does not become a face.
    qel::declareClass<UvToPositionPixelPerfectGeometryShader> (*this, "UvToPositionPixelPerfectGeometryShader", "GeometryShader", withSetupShaderSource ("LedScreen/UvToPositionPixelPerfectGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"points\"" } } }));
    qel::declareClass<PointsLedScreen> (*this, "PointsLedScreen", "LedScreen");
    // Same source type as the surface converter, so one 3D file can match both; the target in the
    // signature tells them apart.
    qel::declareClass<Scene3dFileToPointsLedScreen> (*this, "Scene3dFileToPointsLedScreen", "Converter({source=Scene3dFile, target=OwnedPointer(PointsLedScreen)})");
    qel::declareEnumeration<MagicPanelUvMode> (*this, "MagicPanelUvMode");
    qel::declareClass<ControlSourceStageElement> (*this, "ControlSourceStageElement", "StageDisplay");
    qel::declareClass<MagicPanelVertexModifier> (*this, "MagicPanelVertexModifier", "VertexModifier", withSetupShaderSource ("LedScreen/MagicPanelVertexModifier.kglsl"));
    qel::declareClass<MagicPanelLedScreenPixelLocator> (*this, "MagicPanelLedScreenPixelLocator", "PixelLocator", withSetupShaderSource ("LedScreen/MagicPanelLedScreenPixelLocator.kglsl"));
    qel::declareClass<ConeGeometry> (*this, "ConeGeometry", "ParametricGeometry");
    qel::declareClass<MagicPanelLedScreenVolumetricFragmentShader> (*this, "MagicPanelLedScreenVolumetricFragmentShader", "FragmentColorShader", withSetupShaderSource ("LedScreen/MagicPanelLedScreenVolumetricFragmentShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<MagicPanelLedScreen> (*this, "MagicPanelLedScreen", "LedScreen");
}

juce::String SetupLedScreenLibrary::getName() const
{
    return "LedScreen";
}

} // namespace vimor
