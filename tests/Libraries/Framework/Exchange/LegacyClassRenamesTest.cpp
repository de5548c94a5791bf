// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Space/SpaceTestSupport.h"

#include "Libraries/Framework/Exchange/LegacyClassRenames.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

#include <map>
#include <set>

namespace legacyClassRenamesTest
{
using qel::State;

// Every former class name with its current name.
const std::pair<const char*, const char*> expectedRenames[] = {
    { "Scale2DDefaultWidget", "Scale2dDefaultWidget" },
    { "Range2D", "Range2d" },
    { "Placement2DEditionHelper", "Placement2dEditionHelper" },
    { "Placement2D", "Placement2d" },
    { "Placement2DOrientation", "Placement2dOrientation" },
    { "Placement2DAnchorHelper", "Placement2dAnchorHelper" },
    { "Placement2DPositionHelper", "Placement2dPositionHelper" },
    { "Placement2DSegmentHelper", "Placement2dSegmentHelper" },
    { "Placement2DMoveQuadrilateralHelper", "Placement2dMoveQuadrilateralHelper" },
    { "Placement2DRotateQuadrilateralHelper", "Placement2dRotateQuadrilateralHelper" },
    { "Placement2DTransformHelper", "Placement2dTransformHelper" },
    { "PresetsPlacement2DMenu", "PresetsPlacement2dMenu" },
    { "Placement2DMenu", "Placement2dMenu" },
    { "PresetPlacement2DCommand", "PresetPlacement2dCommand" },
    { "PercentagePresetPlacement2DCommand", "PercentagePresetPlacement2dCommand" },
    { "FitPresetPlacement2DCommand", "FitPresetPlacement2dCommand" },
    { "PixelPerfectFitPresetPlacement2DCommand", "PixelPerfectFitPresetPlacement2dCommand" },
    { "BorderFitPresetPlacement2DCommand", "BorderFitPresetPlacement2dCommand" },
    { "Placement2DOrientationDefaultWidget", "Placement2dOrientationDefaultWidget" },
    { "FitScreenElement2DGraphicsWidgetCommand", "FitScreenElement2dGraphicsWidgetCommand" },
    { "ZoomPixelElement2DGraphicsWidgetCommand", "ZoomPixelElement2dGraphicsWidgetCommand" },
    { "FitPixelElement2DGraphicsWidgetCommand", "FitPixelElement2dGraphicsWidgetCommand" },
    { "Element2DGraphicsWidgetMenu", "Element2dGraphicsWidgetMenu" },
    { "Manipulation2DTool", "Manipulation2dTool" },
    { "Manipulation3DTool", "Manipulation3dTool" },
    { "Color2DBufferReleaser", "Color2dBufferReleaser" },
    { "GraphicsBufferColor2DBufferLibrary", "GraphicsBufferColor2dBufferLibrary" },
    { "JuceImageColor2DBuffer", "JuceImageColor2dBuffer" },
    { "Color2DBufferRerefenceImage", "Color2dBufferRerefenceImage" },
    { "Color2DBufferToOwnedLayerGenerator", "Color2dBufferToOwnedLayerGenerator" },
    { "FFMPEGMultiplexedColor2DBuffer", "FFMPEGMultiplexedColor2dBuffer" },
    { "FreeImageColor2DBuffer", "FreeImageColor2dBuffer" },
    { "VisionRGBColor2DBuffer", "VisionRGBColor2dBuffer" },
    { "LibTiffColor2DBuffer", "LibTiffColor2dBuffer" },
    { "OwnedColor2DBuffer", "OwnedColor2dBuffer" },
    { "ColorGLPixel2DBuffer", "ColorGLPixel2dBuffer" },
    { "Pixel2DBuffer", "Pixel2dBuffer" },
    { "OwnedGLPixel2DBufferArray", "OwnedGLPixel2dBufferArray" },
    { "Pixel2DBufferArray", "Pixel2dBufferArray" },
    { "OwnedGLPixel2DBuffer", "OwnedGLPixel2dBuffer" },
    { "Mapping3D", "Mapping3d" },
    { "Mapping3DWeakPointerDefaultWidget", "Mapping3dWeakPointerDefaultWidget" },
    { "SetTransform3DModeVisualizerCommand", "SetTransform3dModeVisualizerCommand" },
    { "Switch3DTransformModeCommand", "Switch3dTransformModeCommand" },
    { "Ellipse2DPointHelper", "Ellipse2dPointHelper" },
    { "Flip2DTransform", "Flip2dTransform" },
    { "Kaleidoscope2DTransform", "Kaleidoscope2dTransform" },
    { "Scroll2DTransform", "Scroll2dTransform" },
    { "PolarCoordinates2DTransform", "PolarCoordinates2dTransform" },
    { "Swirl2DTransform", "Swirl2dTransform" },
    { "Droste2DTransform", "Droste2dTransform" },
    { "VectorField2DPoint", "VectorField2dPoint" },
    { "VectorField2DPointHelper", "VectorField2dPointHelper" },
    { "VectorField2DPointSelection", "VectorField2dPointSelection" },
    { "Transform2D", "Transform2d" },
    { "Transform2DVertexModifier", "Transform2dVertexModifier" },
    { "Warp2DPoint", "Warp2dPoint" },
    { "Warp2DPointHelper", "Warp2dPointHelper" },
    { "Bezier2DTransform", "Bezier2dTransform" },
    { "Bezier2DPlacement", "Bezier2dPlacement" },
    { "Fit2DPlacement", "Fit2dPlacement" },
    { "Parametric2DPlacement", "Parametric2dPlacement" },
    { "PerspectiveInterpolation2DPlacement", "PerspectiveInterpolation2dPlacement" },
    { "Quadrilateral2DPlacement", "Quadrilateral2dPlacement" },
    { "Perspective2DPlacement", "Perspective2dPlacement" },
    { "Bilinear2DPlacement", "Bilinear2dPlacement" },
    { "Bezier2DPlacementEditionHelper", "Bezier2dPlacementEditionHelper" },
    { "PerspectiveInterpolation2DPlacementEditionHelper", "PerspectiveInterpolation2dPlacementEditionHelper" },
    { "Lyre3DPlacementState", "Lyre3dPlacementState" },
    { "Lyre3DPlacement", "Lyre3dPlacement" },
    { "Lyre3DPlacementCostFunction", "Lyre3dPlacementCostFunction" },
    { "Lyre3DPlacementCalibrationVariable", "Lyre3dPlacementCalibrationVariable" },
    { "Cylindrical3DMapping", "Cylindrical3dMapping" },
    { "Spherical3DMapping", "Spherical3dMapping" },
    { "Decorator3DPlacement", "Decorator3dPlacement" },
    { "Placement3DFunctor", "Placement3dFunctor" },
    { "Placement3D", "Placement3d" },
    { "PreMatrixDecorator3DPlacement", "PreMatrixDecorator3dPlacement" },
    { "FreePositionOrientation3DPlacement", "FreePositionOrientation3dPlacement" },
    { "Position3DPlacement", "Position3dPlacement" },
    { "PositionOrientationSize3DPlacement", "PositionOrientationSize3dPlacement" },
    { "PositionOrientation3DPlacement", "PositionOrientation3dPlacement" },
    { "Rail3DPlacement", "Rail3dPlacement" },
    { "Axis3DPair", "Axis3dPair" },
    { "CheckerBoard3DSurfaceComponent", "CheckerBoard3dSurfaceComponent" },
    { "CheckerBoard3DSurfaceComponentShader", "CheckerBoard3dSurfaceComponentShader" },
    { "PositionOrientation3DPlacementCostFunction", "PositionOrientation3dPlacementCostFunction" },
    { "PositionOrientation3DPlacementCalibrationVariable", "PositionOrientation3dPlacementCalibrationVariable" },
    { "Planar3DToTexture", "Planar3dToTexture" },
    { "Simple2DVertexShader", "Simple2dVertexShader" },
    { "Transform3DMode", "Transform3dMode" },
    { "Point2DHelper", "Point2dHelper" },
    { "Homogeneous2DTransform", "Homogeneous2dTransform" },
    { "Bilerp2DTransform", "Bilerp2dTransform" },
    { "Sampler2DTexture", "Sampler2dTexture" },
    { "Sampler2DDepthMap", "Sampler2dDepthMap" },
    { "Placed3DObject", "Placed3dObject" },
    { "Placed3DElement", "Placed3dElement" },
    { "PositionTargetRoll3DPlacement", "PositionTargetRoll3dPlacement" },
    { "TargetOrientationDistance3DPlacement", "TargetOrientationDistance3dPlacement" },
    { "Surface3DMappingFragmentColorShader", "Surface3dMappingFragmentColorShader" },
    { "LayerGenerator2DGraphicsWidget", "LayerGenerator2dGraphicsWidget" },
    { "Environment3D", "Environment3d" },
    { "Perspective2DPlacementCreationTool", "Perspective2dPlacementCreationTool" },
    { "BlurShape2D", "BlurShape2d" },
    { "NormalBlurShape2D", "NormalBlurShape2d" },
    { "CubeMapColor2DBuffers", "CubeMapColor2dBuffers" },
    { "Sampler2D", "Sampler2d" },
    { "Segment3D", "Segment3d" },
    { "Segment2D", "Segment2d" },
    { "ScopedBindGLPixel2DBuffer", "ScopedBindGLPixel2dBuffer" },
    { "ScopedBindGLPixel2DBufferArray", "ScopedBindGLPixel2dBufferArray" },
    { "AVFrameToColor2DBufferVectorConvertor", "AVFrameToColor2dBufferVectorConvertor" },
    { "Pixel2DBufferVector", "Pixel2dBufferVector" },
    { "MultiPixel2DBufferVector", "MultiPixel2dBufferVector" },
    { "NumberSpace1DNavigationBar", "NumberSpace1dNavigationBar" },
    { "NumberSpace1DToolbar", "NumberSpace1dToolbar" },
    { "Space1DClassGenerator", "Space1dClassGenerator" },
    { "CurveVertical1DSpace", "CurveVertical1dSpace" },
    { "Canvas1DSpace", "Canvas1dSpace" },
    { "Kernel1DStepBlurTexture", "Kernel1dStepBlurTexture" },
    { "ClassBased1DSpace", "ClassBased1dSpace" },
    { "Variation1DSpace", "Variation1dSpace" },
    { "TransportableElement1DSpace", "TransportableElement1dSpace" },
    { "BarsAndLabelsRange1DWidget", "BarsAndLabelsRange1dWidget" },
    { "Range1DCursorWidget", "Range1dCursorWidget" },
    { "Range1DDefaultWidget", "Range1dDefaultWidget" },
    { "RulersRange1DWidget", "RulersRange1dWidget" },
    { "BarRulersRange1DWidget", "BarRulersRange1dWidget" },
    { "LabelRulersRange1DWidget", "LabelRulersRange1dWidget" },
    { "BlurShape1DClassGenerator", "BlurShape1dClassGenerator" },
    { "BlurShape1D", "BlurShape1d" },
    { "NumberSpace1D", "NumberSpace1d" },
    { "Timeline1DSpace", "Timeline1dSpace" },
    { "Space1D", "Space1d" },
    { "Range1D", "Range1d" },
    { "PixelSizeToIVector2", "PixelSizeToIVector2d" },
    { "AngleToVector2", "AngleToVector2d" },
    { "ColorToVector3", "ColorToVector3d" },
    { "GammaCorrectionToVector3", "GammaCorrectionToVector3d" },
    { "IVector2", "IVector2d" },
    { "Matrix3", "Matrix3d" },
    { "Vector2", "Vector2d" },
    { "Vector3", "Vector3d" },
    { "Direction3", "Direction3d" },
    { "Position3", "Position3d" },
    { "Precision2", "Precision2d" },
    { "Precision3", "Precision3d" },
    { "Anchor3", "Anchor3d" },
    { "IVector4", "IVector4d" },
    { "Vector4", "Vector4d" },
    { "Matrix4", "Matrix4d" },
    { "Position2DDefaultWidget", "Position2DdefaultWidget" },
    { "Position2D", "Canvas2dPosition" },
    { "Absolute2dSizeDefaultWidget", "Canvas2dSizeDefaultWidget" },
    { "Absolute2DSize", "Canvas2dSize" },
    { "DdsGLColor2dBufferBuffer", "GLColor2dBuffer" },
    { "DdsDdsGLColor2dBufferBuffer", "DdsGLColor2dBuffer" },
    { "Position2DPointHelper", "Canvas2dPositionPointHelper" },
    { "Position2DCalibrationVariable", "Canvas2dPositionCalibrationVariable" },
    { "AudioStreamProfilerTool", "StreamProfilerTool" },
    { "VideoStreamProfilerTool", "StreamProfilerTool" },
    { "BokehLayerModifier", "SparklesLayerModifier" },
    { "PreviewTool", "DescriptionTool" },
    { "ContentAreaProcessorItem", "ContentArea" },
    { "ContentVideoRasterizer", "ContentMap" },
    { "DefaultLayerRenderer", "SingleLayerRenderer" },
    { "SequenceAnimationTransport", "CueListTransport" },
    { "SequenceAnimation", "CueList" },
    { "SequenceAnimationItem", "CueListItem" },
    { "SequenceAnimationItemVector", "CueListItemVector" },
    { "Position2d", "Canvas2dPosition" },
    { "SpatialCoordinateUnit", "CanvasUnit" },
    { "Absolute2dSize", "Placement2dScaleOwnedPointer" },
    { "Scale2d", "Placement2dScaleOwnedPointer" },
    { "Scale2D", "Placement2dScaleOwnedPointer" },
    { "Canvas2dScale", "Placement2dScaleOwnedPointer" },
    { "Rule", "Link" },
    { "RuleBank", "LinkBank" },
    { "RuleTarget", "LinkTarget" },
    { "LocalRuleTarget", "ParameterLinkTarget" },
    { "LocalLinkTarget", "ParameterLinkTarget" },
    { "DeviceRuleTarget", "DeviceLinkTarget" },
    { "SinglePrecisionDeviceRuleTarget", "SinglePrecisionDeviceLinkTarget" },
    { "RuleAction", "LinkModifier" },
    { "NumberBasedRuleAction", "NumberBasedLinkModifier" },
    { "ToggleRuleAction", "ToggleLinkModifier" },
    { "EnableRuleAction", "EnableLinkModifier" },
    { "DisableRuleAction", "DisableLinkModifier" },
    { "SetConstantRuleAction", "SetConstantLinkModifier" },
    { "OffsetRuleAction", "OffsetLinkModifier" },
    { "MultiplyRuleAction", "MultiplyLinkModifier" },
    { "DivideRuleAction", "DivideLinkModifier" },
    { "ModuloRuleAction", "ModuloLinkModifier" },
    { "InvertRuleAction", "InvertLinkModifier" },
    { "FloorRuleAction", "FloorLinkModifier" },
    { "PowerRuleAction", "PowerLinkModifier" },
    { "AbsoluteRuleAction", "AbsoluteLinkModifier" },
    { "MinimumRuleAction", "MinimumLinkModifier" },
    { "MaximumRuleAction", "MaximumLinkModifier" },
    { "ClampRuleAction", "ClampLinkModifier" },
    { "RemapRuleAction", "RemapLinkModifier" },
    { "InertiaRuleAction", "InertiaLinkModifier" },
    { "SmoothRuleAction", "SmoothLinkModifier" },
    { "DerivativeRuleAction", "DerivativeLinkModifier" },
    { "DynamicRuleAction", "DynamicLinkModifier" },
    { "TrigRuleAction", "TrigLinkModifier" },
    { "ToStringRuleAction", "ToStringLinkModifier" },
    { "ToPercentageRuleAction", "ToPercentageLinkModifier" },
    { "RuleCondition", "LinkCondition" },
    { "IfEqualsRuleCondition", "IfEqualLinkCondition" },
    { "IfNotEqualsRuleCondition", "IfNotEqualLinkCondition" },
    { "IfLessThanRuleCondition", "IfLessThanLinkCondition" },
    { "IfLessThanOrEqualsRuleCondition", "IfLessThanOrEqualLinkCondition" },
    { "IfGreaterThanRuleCondition", "IfGreaterThanLinkCondition" },
    { "IfGreaterThanOrEqualsRuleCondition", "IfGreaterThanOrEqualLinkCondition" },
    { "IfCrossedThresholdRuleCondition", "IfCrossedThresholdLinkCondition" },
    { "RuleSource", "LinkSource" },
    { "LocalRuleSource", "ParameterLinkSource" },
    { "LocalLinkSource", "ParameterLinkSource" },
    { "DeviceRuleSource", "DeviceLinkSource" },
    { "ClockRuleSource", "ClockLinkSource" },
    { "SinglePrecisionDeviceRuleSource", "SinglePrecisionDeviceLinkSource" },
    { "AudioSpectrumRuleSource", "AudioSpectrumLinkSource" },
    { "ValueAndSpeedDeviceRuleSource", "ValueAndSpeedDeviceLinkSource" },
    { "RuleElementParametersRow", "LinkElementParametersRow" },
    { "RuleTargetFunctionEditorTableRow", "LinkTargetFunctionEditorTableRow" },
    { "AudioSpectrumRuleCreateCommand", "AudioSpectrumLinkCreateCommand" },
    { "LearnRuleCommand", "LearnLinkCommand" },
    { "ConnectToExistingRuleCommand", "ConnectToExistingLinkCommand" },
    { "FunctionRuleActionCreateCommand", "FunctionLinkModifierCreateCommand" },
    { "RuleDefaultWidget", "LinkDefaultWidget" },
    { "RuleTableRow", "LinkTableRow" },
    { "RuleActionOwnedVectorMenu", "LinkModifierCreationMenu" },
    { "RuleMenu", "LinkMenu" },
    { "ColorizeNormalsSurfaceComponent", "VertexInfoColorSurfaceComponent" },
    { "ContentAreaLayerGenerator", "PipelineLayerGenerator" },
    { "VideoRasterizerLayerGenerator", "PipelineLayerGenerator" },
    { "OndrelVideoOutputDeviceIdentifier", "ConfigurableVideoOutputDeviceIdentifier" },
    { "LoopCue", "RepeatCue" },
    { "Milimeters", "Millimeters" },
    { "PositiveMilimeters", "PositiveMillimeters" },
    { "ReferencedFbxNodeGenerator", "File3dNodeGenerator" },
    { "OmniLight", "PointLight" },
    { "OmniLightShader", "PointLightShader" },
    { "ReframeLayerModifier", "Transform2dLayerModifier" },
    { "UVReframeVertexModifier", "UVTransformVertexModifier" },
    { "UVReframeNodeModifier", "UVTransformNodeModifier" },
    { "PlaceNodeModifier", "Transform3dNodeModifier" },
    { "PlaceReferentialModifier", "Transform3dReferentialModifier" },
    { "PlaceTrianglesGeometryShader", "TransformTrianglesGeometryShader" },
    { "PlaceTrianglesGeometry", "TransformTrianglesGeometry" },
    { "PlaceTrianglesNodeModifier", "TransformTrianglesNodeModifier" },
    { "VariableToolMenu", "ParameterMenu" },
    { "ElementVariableVariableToolMenu", "ElementVariableParameterMenu" },
    { "VariableToolCreateCommand", "ParameterCreateCommand" },
    { "AddTargetVariableToolCommand", "AddTargetParameterCommand" },
    { "VariableToolTableRow", "ParameterTableRow" },
    { "VariableToolFunctionEditorTableRow", "ParameterFunctionEditorTableRow" },
    { "VariableCurve", "ParameterCurve" },
    { "ExtrudeNodeModifier", "ExtrudeShapeNodeModifier" },
    { "LocalFootageCue", "StandalonePlayer" },
    { "StandalonePlayerCue", "StandalonePlayer" },
    { "FootagePlayMode", "CuePlayMode" },
    { "Transport", "CueTransport" },
    { "ParticleRule", "EventParticleRule" },
    { "CollideParticleCondition", "CollisionParticleCondition" },
    { "SetGenerationParticleAction", "GenerationParticleAction" },
    { "SetAgeParticleAction", "AgeParticleAction" },
    { "FilterGroupIdVertexMask", "GenerationVertexMask" },
    { "GroupIdVertexMask", "GroupSelectorVertexMask" },
    { "GenerationParticleAction", "ChangeGroupParticleAction" },
    { "BlurSizeParameters", "BlurSamplesParameters" },
    { "ProjectOutputVisualizerView", "ProcessorVisualizerView" },
    { "ProjectOutputGraphicsWidget", "ProcessorGraphicsWidget" },
    { "ProjectContentVisualizerView", "ContentMapVisualizerView" },
    { "ProjectContentGraphicsWidget", "ContentMapGraphicsWidget" },
    { "CylinderDirectionalMap", "EquirectangularDirectionalMap" },
    { "CylinderDirectionalMapGenerator", "EquirectangularDirectionalMapGenerator" },
    { "PointCalibrationElement", "PointLocator" },
    { "PatternCalibrationElement", "PatternLocator" },
    { "ReferencedScene3dGraphNodeGenerator", "File3dNodeGenerator" },
    { "ArtNetDeviceIdentifier", "SocketDeviceIdentifier" },
    { "ArtNetControllerIdentifier", "DmxControllerIdentifier" },
    { "UArenaTool", "PLDArenaTool" },
    { "ColorFixtureType", "Color16BitsFixtureType" },
    { "GenericPBRSurfaceNodeRenderer", "PBRSurfaceNodeRenderer" },
    { "Win32GraphicsWindow", "GraphicsWindow" },
};

/** A concrete class registered under any name, so that renamed names resolve. */
class NamedClass : public qel::Class
{
public:
    // The base is looked up by name on each call instead of being kept in a member, so "Object"
    // has to be registered by the time something asks for it.
    qel::Class* getBaseClass() const override { return qel::findClassByName ("Object"); }
    // Whatever name the class is registered under, the instance is a plain qel::Object without
    // variables. That is enough here, because the tests compare class names and class pointers and
    // do not use instances.
    qel::Object* createInstance() const override { return new qel::Object(); }
};

/** Registers every current name of the table (and the targets of the conversion rules used
    below) as a class. */
class RenameTargetsLibrary : public qel::Library
{
public:
    // Builds the set of names first and declares the classes last, so that additions and removals
    // are settled before anything is registered. The lookups run during construction, before the
    // library is added to a parent, so the result depends on which classes are registered at that
    // moment.
    RenameTargetsLibrary()
    {
        // A set, because several former names share one current name: AudioStreamProfilerTool and
        // VideoStreamProfilerTool both lead to StreamProfilerTool, which must be declared once.
        std::set<juce::String> names;
        for (auto& [oldName, newName] : expectedRenames)
            names.insert (newName);
        // Targets of conversion rules. Some, such as Compo and NodeGenerator, are not current
        // names in the table and would otherwise be absent; GroupSelectorVertexMask and
        // ChangeGroupParticleAction are there already, and the set absorbs the repeat.
        for (const char* name : { "Compo", "NodeGenerator", "UVCameraMappingNodeModifier", "GroupSelectorVertexMask",
                                  "ChangeGroupParticleAction", "FeedbackLayerModifier" })
            names.insert (name);
        // Has to follow the loop over the table, which put the name in as the target of
        // FilterGroupIdVertexMask. Without a class of this name, the tests show that an upgrade
        // passes through it and does not need it to resolve.
        names.erase ("GenerationVertexMask");     // an intermediate name, no class
        // This name is both a target (of SetGenerationParticleAction) and a former name (of
        // ChangeGroupParticleAction), so only the end of that chain gets a class.
        names.erase ("GenerationParticleAction"); // likewise
        // Because names already registered are skipped, a second instance built while the first is
        // in place finds its names taken and does not declare them again.
        for (auto& name : names)
            if (qel::findClassByName (name) == nullptr) // never hide a framework class (Millimeters) behind a look-alike
                declareClass (*this, name, new NamedClass());
    }
    juce::String getName() const override { return "RenameTargets"; }
};

/** A library of one class, added for one test and removed after it. */
class OneClassLibrary : public qel::Library
{
public:
    // The name is stored before the body runs, so getName() already answers correctly while the
    // class is being declared.
    OneClassLibrary (const juce::String& libraryName, const juce::String& className)
        : name (libraryName)
    {
        // There is no check for an existing class of this name, unlike in RenameTargetsLibrary, so
        // the caller has to choose a name that is still free.
        declareClass (*this, className, new NamedClass());
    }
    // Returns the text given to the constructor, which is also the text the camera test passes to
    // removeChildLibrary() to take the library out again.
    juce::String getName() const override { return name; }

private:
    juce::String name;
};

// Fixture whose suite is set up with RenameTargetsLibrary, so current names such as Vector2d
// resolve to classes. Its two helpers cover the two ways the tests state an expectation: named()
// for comparing expression pointers, upgradeName() for comparing printed text.
class LegacyClassRenamesTest : public spacetest::LibrarySuite<RenameTargetsLibrary>
{
protected:
    // Gives the shared expression for a plain class name. The name need not belong to a registered
    // class: former names such as VariableTool are passed here too. Equal names give the same
    // pointer, which is why tests can compare the result with EXPECT_EQ directly.
    static qel::ClassExpression* named (const juce::String& name)
    {
        return qel::ClassRegistry::getInstance().internClassName (name);
    }

    // Takes a class expression through the whole upgrade as text: parse, put into a state,
    // upgrade, print. The state holds a class and no variables, so rules that look at variables
    // find none; tests of those rules build their own State.
    static juce::String upgradeName (const juce::String& text)
    {
        juce::String error;
        auto* expression = qel::parseClassExpression (text, error);
        // An EXPECT and not an ASSERT, because the fatal googletest macros can only be used in
        // functions that return void.
        EXPECT_NE (expression, nullptr) << error;
        State state;
        state.setClassExpression (expression);
        auto* upgraded = qel::upgradeClassExpression (state);
        // A null result becomes the text "<null>", so a failed upgrade shows up as an ordinary
        // mismatch with the expected name instead of a crash on toString().
        return upgraded != nullptr ? upgraded->toString() : juce::String ("<null>");
    }
};

// Compares the real table with the list above in both directions: the count reveals an entry that
// the list lacks, and the loop reveals one that is missing or leads elsewhere. Adding a rename
// therefore means adding it to expectedRenames as well.
TEST_F (LegacyClassRenamesTest, TableHoldsEveryFormerName)
{
    EXPECT_EQ (qel::getNumLegacyClassRenames(), (int) std::size (expectedRenames));
    // Checks one step only. For SetGenerationParticleAction the lookup must give
    // GenerationParticleAction, even though a complete upgrade goes on to
    // ChangeGroupParticleAction.
    for (auto& [oldName, newName] : expectedRenames)
        EXPECT_EQ (qel::findLegacyClassRename (oldName), newName) << oldName;
    // A name that was never renamed gives an empty string, which is how a caller can tell it from
    // a hit.
    EXPECT_EQ (qel::findLegacyClassRename ("Layer"), "");
}

// Checks the complete upgrade, where the test before it checks single table entries. The expected
// end of each chain is worked out here from the list, independently of the code under test.
TEST_F (LegacyClassRenamesTest, EveryFormerNameReachesItsCurrentClass)
{
    // Keyed by juce::String so that lookups compare text; the list itself holds const char
    // pointers, which would compare by address.
    std::map<juce::String, juce::String> table (std::begin (expectedRenames), std::end (expectedRenames));
    for (auto& [oldName, newName] : expectedRenames)
    {
        // Names renamed again later reach the last name; one of them continues through a rule.
        juce::String expected = newName;
        // Follows the chain until the name is no longer a former name: SetGenerationParticleAction
        // gives GenerationParticleAction, then ChangeGroupParticleAction, which is not a key. The
        // loop ends only if the list has no cycle, so two entries that lead to each other would
        // hang the test. Testing count() first also keeps operator[] from inserting an empty name.
        while (table.count (expected) != 0)
            expected = table[expected];
        // Reached from FilterGroupIdVertexMask. The table ends at GenerationVertexMask, but a
        // conversion rule carries it on, so the expectation is moved by hand to where that rule
        // leads.
        if (expected == "GenerationVertexMask")
            expected = "GroupSelectorVertexMask";
        // The former name is added to the message because all entries share this one line.
        EXPECT_EQ (upgradeName (oldName), expected) << oldName;
    }
}

// Covers what a table of plain names cannot express: rules that change a template name and keep
// its argument, as in Size2(Pixels) to Size2d(Pixels), and rules that supply an argument, as in
// CompoProjectItem to SharedElement(LayerGenerator).
TEST_F (LegacyClassRenamesTest, RulesConvertNamesAndTemplates)
{
    // Several cases form pairs that mark the limits of a rule. ContentProjectItem(Scene) converts
    // but the bare name stays; Size2(Pixels) converts but Size2(1) stays; VariableToolMenu becomes
    // ParameterMenu and is not mistaken for a VariableTool; Vector2 is a former name but
    // Vector2(Real) is left alone.
    const std::pair<const char*, const char*> cases[] = {
        { "CompositeLayerGenerator", "Compo" },
        { "MeshGenerator", "NodeGenerator" },
        { "PlaneMeshGenerator", "PlaneNodeGenerator" },
        { "LineSplineGenerator", "LineNodeGenerator" },
        { "ProjectVisualizationView", "ProjectVisualizerView" },
        { "EllipseMask", "RadialMask" },
        { "CompoProjectItem", "SharedElement(LayerGenerator)" },
        { "ContentProjectItem(Scene)", "SharedElement(Scene)" },
        { "ElementBankItem(Layer)", "SharedElement(Layer)" },
        { "VariableToolMenu", "ParameterMenu" },
        { "VariableTool(Angle)", "Parameter(Angle)" },
        { "Size2(Pixels)", "Size2d(Pixels)" },
        { "Size3(Meters)", "Size3d(Meters)" },
        { "ParameterTool(Real)", "Parameter(Real)" },
        { "GenerateTexCoordsNodeModifier", "UVCameraMappingNodeModifier" }, // two steps
        { "GenerateUVNodeModifier", "UVCameraMappingNodeModifier" },
        { "MotionBlurLayerModifier", "FeedbackLayerModifier" },
        // Registered targets that do not exist leave the name as it was.
        { "StageCamera", "StageCamera" },
        { "ContentProjectItem", "ContentProjectItem" },
        { "Size2(1)", "Size2(1)" },
        // Only plain names are keys of the table; unknown names stay.
        { "Vector2(Real)", "Vector2(Real)" },
        { "Layer", "Layer" },
    };
    for (auto& [oldText, newText] : cases)
        EXPECT_EQ (upgradeName (oldText), newText) << oldText;
}

// Here the outcome depends on more than the class name: on a variable inside the state, or on the
// number of template parameters. That is why the states are built or parsed in full and
// upgradeName() is not used for them.
TEST_F (LegacyClassRenamesTest, ConversionsThatReadTheState)
{
    // The context keeps a pointer to this string, so it is declared first and outlives the
    // context. Parse reports end up in it and are shown when an ASSERT below fails.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);

    // A variable tool takes the class of its value.
    auto tool = State::parse (context, "'VariableTool {value = => 'Real 2.0}", "tool");
    // Stops the test here, since the next line dereferences the result.
    ASSERT_NE (tool, nullptr) << errors;
    // The class comes from the contents: value holds a Real, so the template argument is Real,
    // although the class text itself named no type.
    EXPECT_EQ (qel::upgradeClassExpression (*tool)->toString(), "Parameter(Real)");
    auto emptyTool = State::parse (context, "'VariableTool {name = \"t\"}", "tool");
    ASSERT_NE (emptyTool, nullptr) << errors;
    // With no value there is nothing to take a type from, so the former name comes back unchanged.
    // The comparison is by pointer: the result is the very expression that was parsed.
    EXPECT_EQ (qel::upgradeClassExpression (*emptyTool), named ("VariableTool"));

    // A function rule action with two parameters keeps them, with new UIDs.
    juce::String error;
    // The braces form one template argument that holds two named parameters, in contrast to the
    // single Real used further down.
    auto* twoParameters = qel::parseClassExpression ("FunctionRuleAction({input = Real, output = Angle})", error);
    ASSERT_NE (twoParameters, nullptr) << error;
    State action;
    action.setClassExpression (twoParameters);
    // Equality of pointers is expected here too, so this also relies on the parser giving the same
    // expression for the same text.
    EXPECT_EQ (qel::upgradeClassExpression (action), qel::parseClassExpression ("FunctionLinkModifier({input = Real, output = Angle})", error));
    auto* oneParameter = qel::parseClassExpression ("FunctionRuleAction(Real)", error);
    // The same state is used again; setting the class replaces the two-parameter expression from
    // before.
    action.setClassExpression (oneParameter);
    EXPECT_EQ (qel::upgradeClassExpression (action), oneParameter); // FunctionLinkModifier(Percentage, Real) is no class here
}

// A plain value without a class is valid input and not an error for the caller to avoid: both
// functions answer null for it.
TEST_F (LegacyClassRenamesTest, StateWithoutClassIsLeftAlone)
{
    State state (std::int64_t (3));
    EXPECT_EQ (qel::upgradeClassExpression (state), nullptr);
    // Compared by value with a fresh state, to show that the attempt neither changed the 3 nor
    // added anything to it.
    EXPECT_EQ (state, State (std::int64_t (3)));
    juce::String error;
    EXPECT_EQ (qel::getUpgradedClass (state, &error), nullptr);
}

// This upgrade also edits the state it is given. The class is only returned, but a missing id is
// written into the variables, so a caller must expect its state to change.
TEST_F (LegacyClassRenamesTest, GenerationVertexMaskGainsAnIdOnlyWhenItHasNone)
{
    State withoutId;
    withoutId.setClassExpression (named ("GenerationVertexMask"));
    withoutId.addVariable ("name", std::make_shared<State> ("mask"));
    // The call has to come before the checks on id, because it is what adds the variable.
    EXPECT_EQ (qel::upgradeClassExpression (withoutId), named ("GroupSelectorVertexMask"));
    // Fatal, because the next line dereferences the variable.
    ASSERT_NE (withoutId.findVariable ("id"), nullptr);
    EXPECT_EQ (*withoutId.findVariable ("id"), State (std::int64_t (1)));
    // Position 1 means the new variable was appended after name, so the existing variable keeps
    // its place at 0.
    EXPECT_EQ (withoutId.getVariableName (1), "id");

    State withId;
    withId.setClassExpression (named ("GenerationVertexMask"));
    // Differs from the default of 1, so that an overwritten id would be noticed.
    withId.addVariable ("id", std::make_shared<State> (std::int64_t (7)));
    EXPECT_EQ (qel::upgradeClassExpression (withId), named ("GroupSelectorVertexMask"));
    // Still one variable: the upgrade did not append a second id beside the existing one.
    EXPECT_EQ (withId.getNumVariables(), 1);
    EXPECT_EQ (withId.findVariable ("id")->getInteger(), 7);
}

// Guards the check for existing classes in the RenameTargetsLibrary constructor. Millimeters and
// PositiveMillimeters are current names in the table and also classes of the framework, so without
// that check the library would declare its own classes over them.
TEST_F (LegacyClassRenamesTest, TargetsLibraryLeavesFrameworkClassesReachable)
{
    auto* millimeters = qel::findClassByName ("Millimeters");
    auto* positive = qel::findClassByName ("PositiveMillimeters");
    ASSERT_NE (millimeters, nullptr);
    ASSERT_NE (positive, nullptr);
    // The owner shows which class was found: it comes from the framework's library and not from
    // RenameTargets, although the suite's library was given the same name to declare.
    EXPECT_EQ (millimeters->getLibrary()->getName(), juce::String ("Atomic"));

    // Removing the targets library must not take the framework's classes of those names with it.
    auto* targets = new RenameTargetsLibrary();
    // By now the constructor has already done its lookups, so adding the library must not change
    // which class a name leads to.
    qel::getTopLevelLibrary().addChildLibrary (targets);
    EXPECT_EQ (qel::findClassByName ("Millimeters"), millimeters);
    // Removed by pointer, because the suite's own library returns the same name from getName() and
    // a removal by name could not tell the two apart. The pointer is not used again after this.
    qel::getTopLevelLibrary().removeChildLibrary (targets);
    // Comparing with the pointers saved at the start proves that these are the original classes
    // and not replacements with the same name.
    EXPECT_EQ (qel::findClassByName ("Millimeters"), millimeters);
    EXPECT_EQ (qel::findClassByName ("PositiveMillimeters"), positive);
    // The rename still works after the removal, since the class it leads to is still registered.
    EXPECT_EQ (upgradeName ("Milimeters"), "Millimeters");
}

// The replacement depends on which classes exist at the time of the call, so the test goes through
// both situations by adding one library after the other. The same camera pointer gives two
// different answers.
TEST_F (LegacyClassRenamesTest, CamerasAreMadeAsAffineCamerasOnceThoseExist)
{
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new OneClassLibrary ("CameraClass", "Camera"));
    auto* camera = qel::findClassByName ("Camera");
    ASSERT_NE (camera, nullptr);
    // AffineCamera is not registered yet, so the class stands for itself.
    EXPECT_EQ (qel::getInstantiatedClass (camera), camera);

    top.addChildLibrary (new OneClassLibrary ("AffineCameraClass", "AffineCamera"));
    EXPECT_EQ (qel::getInstantiatedClass (camera), qel::findClassByName ("AffineCamera"));
    auto* compo = qel::findClassByName ("Compo");
    // An unrelated class is returned as it is even while AffineCamera exists, so the replacement
    // applies to cameras and not to every class.
    EXPECT_EQ (qel::getInstantiatedClass (compo), compo);
    // Null is accepted and handed back, so a caller can pass on the result of a failed lookup
    // without checking it first.
    EXPECT_EQ (qel::getInstantiatedClass (nullptr), nullptr);

    // The libraries are taken out again because the top-level library is shared: a Camera or
    // AffineCamera left behind would change what later tests find.
    top.removeChildLibrary ("AffineCameraClass");
    top.removeChildLibrary ("CameraClass");
}

// Joins the two halves tested separately above: the former name is upgraded and the resulting
// expression is then resolved to a registered class, here from Vector2 to the class Vector2d.
TEST_F (LegacyClassRenamesTest, UpgradedClassResolves)
{
    State state;
    state.setClassExpression (named ("Vector2"));
    EXPECT_EQ (qel::getUpgradedClass (state), qel::findClassByName ("Vector2d"));
    EXPECT_EQ (state.getClassExpression(), named ("Vector2")); // the upgrade is not stored
}
} // namespace legacyClassRenamesTest
