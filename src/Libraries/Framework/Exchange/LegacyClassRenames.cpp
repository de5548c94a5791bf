// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/LegacyClassRenames.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/RandomGenerator.h"

#include <map>
#include <mutex>
#include <unordered_set>

namespace qel
{
namespace
{
// Names whose current form writes 1D, 2D and 3D as 1d, 2d and 3d.
const char* const dimensionSuffixNames[] = {
    "Scale2DDefaultWidget",
    "Range2D",
    "Placement2DEditionHelper",
    "Placement2D",
    "Placement2DOrientation",
    "Placement2DAnchorHelper",
    "Placement2DPositionHelper",
    "Placement2DSegmentHelper",
    "Placement2DMoveQuadrilateralHelper",
    "Placement2DRotateQuadrilateralHelper",
    "Placement2DTransformHelper",
    "PresetsPlacement2DMenu",
    "Placement2DMenu",
    "PresetPlacement2DCommand",
    "PercentagePresetPlacement2DCommand",
    "FitPresetPlacement2DCommand",
    "PixelPerfectFitPresetPlacement2DCommand",
    "BorderFitPresetPlacement2DCommand",
    "Placement2DOrientationDefaultWidget",
    "FitScreenElement2DGraphicsWidgetCommand",
    "ZoomPixelElement2DGraphicsWidgetCommand",
    "FitPixelElement2DGraphicsWidgetCommand",
    "Element2DGraphicsWidgetMenu",
    "Manipulation2DTool",
    "Manipulation3DTool",
    "Color2DBufferReleaser",
    "GraphicsBufferColor2DBufferLibrary",
    "JuceImageColor2DBuffer",
    "Color2DBufferRerefenceImage",
    "Color2DBufferToOwnedLayerGenerator",
    "FFMPEGMultiplexedColor2DBuffer",
    "FreeImageColor2DBuffer",
    "VisionRGBColor2DBuffer",
    "LibTiffColor2DBuffer",
    "OwnedColor2DBuffer",
    "ColorGLPixel2DBuffer",
    "Pixel2DBuffer",
    "OwnedGLPixel2DBufferArray",
    "Pixel2DBufferArray",
    "OwnedGLPixel2DBuffer",
    "Mapping3D",
    "Mapping3DWeakPointerDefaultWidget",
    "SetTransform3DModeVisualizerCommand",
    "Switch3DTransformModeCommand",
    "Ellipse2DPointHelper",
    "Flip2DTransform",
    "Kaleidoscope2DTransform",
    "Scroll2DTransform",
    "PolarCoordinates2DTransform",
    "Swirl2DTransform",
    "Droste2DTransform",
    "VectorField2DPoint",
    "VectorField2DPointHelper",
    "VectorField2DPointSelection",
    "Transform2D",
    "Transform2DVertexModifier",
    "Warp2DPoint",
    "Warp2DPointHelper",
    "Bezier2DTransform",
    "Bezier2DPlacement",
    "Fit2DPlacement",
    "Parametric2DPlacement",
    "PerspectiveInterpolation2DPlacement",
    "Quadrilateral2DPlacement",
    "Perspective2DPlacement",
    "Bilinear2DPlacement",
    "Bezier2DPlacementEditionHelper",
    "PerspectiveInterpolation2DPlacementEditionHelper",
    "Lyre3DPlacementState",
    "Lyre3DPlacement",
    "Lyre3DPlacementCostFunction",
    "Lyre3DPlacementCalibrationVariable",
    "Cylindrical3DMapping",
    "Spherical3DMapping",
    "Decorator3DPlacement",
    "Placement3DFunctor",
    "Placement3D",
    "PreMatrixDecorator3DPlacement",
    "FreePositionOrientation3DPlacement",
    "Position3DPlacement",
    "PositionOrientationSize3DPlacement",
    "PositionOrientation3DPlacement",
    "Rail3DPlacement",
    "Axis3DPair",
    "CheckerBoard3DSurfaceComponent",
    "CheckerBoard3DSurfaceComponentShader",
    "PositionOrientation3DPlacementCostFunction",
    "PositionOrientation3DPlacementCalibrationVariable",
    "Planar3DToTexture",
    "Simple2DVertexShader",
    "Transform3DMode",
    "Point2DHelper",
    "Homogeneous2DTransform",
    "Bilerp2DTransform",
    "Sampler2DTexture",
    "Sampler2DDepthMap",
    "Placed3DObject",
    "Placed3DElement",
    "PositionTargetRoll3DPlacement",
    "TargetOrientationDistance3DPlacement",
    "Surface3DMappingFragmentColorShader",
    "LayerGenerator2DGraphicsWidget",
    "Environment3D",
    "Perspective2DPlacementCreationTool",
    "BlurShape2D",
    "NormalBlurShape2D",
    "CubeMapColor2DBuffers",
    "Sampler2D",
    "Segment3D",
    "Segment2D",
    "ScopedBindGLPixel2DBuffer",
    "ScopedBindGLPixel2DBufferArray",
    "AVFrameToColor2DBufferVectorConvertor",
    "Pixel2DBufferVector",
    "MultiPixel2DBufferVector",
    "NumberSpace1DNavigationBar",
    "NumberSpace1DToolbar",
    "Space1DClassGenerator",
    "CurveVertical1DSpace",
    "Canvas1DSpace",
    "Kernel1DStepBlurTexture",
    "ClassBased1DSpace",
    "Variation1DSpace",
    "TransportableElement1DSpace",
    "BarsAndLabelsRange1DWidget",
    "Range1DCursorWidget",
    "Range1DDefaultWidget",
    "RulersRange1DWidget",
    "BarRulersRange1DWidget",
    "LabelRulersRange1DWidget",
    "BlurShape1DClassGenerator",
    "BlurShape1D",
    "NumberSpace1D",
    "Timeline1DSpace",
    "Space1D",
    "Range1D",
};

// Names whose current form appends "d".
const char* const dimensionCountNames[] = {
    "PixelSizeToIVector2",
    "AngleToVector2",
    "ColorToVector3",
    "GammaCorrectionToVector3",
    "IVector2",
    "Matrix3",
    "Vector2",
    "Vector3",
    "Direction3",
    "Position3",
    "Precision2",
    "Precision3",
    "Anchor3",
    "IVector4",
    "Vector4",
    "Matrix4",
};

// Other renames, old name first.
const char* const renamedPairs[][2] = {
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
    // Windows' output window; the X11 window that takes its place carries the class GraphicsWindow.
    { "Win32GraphicsWindow", "GraphicsWindow" },
};

using RenameTable = std::map<juce::String, juce::String>;

// Merges the three lists above into one map from old name to new name. A new name may itself be an
// old one: "SetGenerationParticleAction" leads to "GenerationParticleAction", which leads to
// "ChangeGroupParticleAction". The table keeps such steps apart, and upgradeClassExpression
// follows them.
const RenameTable& getLegacyRenameTable()
{
    // Built once, on first use; read-only afterwards, so lookups need no lock.
    static const RenameTable table = [] {
        // The lists are entered in turn by plain assignment, so a name present twice would keep
        // the entry made last.
        RenameTable t;
        for (const char* name : dimensionSuffixNames)
        {
            const juce::String oldName (name);
            // The digit is part of the search text, so only a D right after 1, 2 or 3 changes:
            // "Sampler2DDepthMap" becomes "Sampler2dDepthMap", with its second D kept.
            t[oldName] = oldName.replace ("1D", "1d").replace ("2D", "2d").replace ("3D", "3d");
        }
        // For example, "Vector2" becomes "Vector2d".
        for (const char* name : dimensionCountNames)
            t[juce::String (name)] = juce::String (name) + "d";
        for (const auto& pair : renamedPairs)
            t[juce::String (pair[0])] = juce::String (pair[1]);
        return t;
    }();
    return table;
}

/** How a conversion names its result. */
enum class UpgradeKind
{
    none,      // no conversion applies
    direct,    // the expression is taken even when no class has that name
    registered // the expression is taken only when a class is registered under it
};

// One conversion as found by findUpgradeStep. A direct step fills expression, a registered step
// fills only registeredName, and a default-constructed step means that nothing applies.
struct UpgradeStep
{
    UpgradeKind kind = UpgradeKind::none;
    ClassExpression* expression = nullptr;
    juce::String registeredName;
};

// Interns the name without asking whether a class has it. If there is none, the failure shows
// later, when getUpgradedClass resolves the expression.
UpgradeStep plainName (const juce::String& name)
{
    return { UpgradeKind::direct, ClassRegistry::getInstance().internClassName (name), {} };
}

// The argument goes into the new template as it is: only the outer name changes, and an old name
// inside the argument is not converted by this step.
UpgradeStep templateOf (const juce::String& name, ClassExpression* argument)
{
    return { UpgradeKind::direct, ClassRegistry::getInstance().internTemplate (name, argument), {} };
}

// Leaves the class look-up to upgradeClassExpression, which can then go on from the name even when
// no class carries it.
UpgradeStep registeredName (const juce::String& name)
{
    return { UpgradeKind::registered, nullptr, name };
}

/** The single class-expression argument of a template expression, or null. */
ClassExpression* getClassArgument (const ClassExpression& expression)
{
    if (expression.getForm() != ClassExpression::templateInstance)
        return nullptr;
    auto& parameter = expression.getParameter();
    // Templates with several parameters hold them as a variables State, so they give null here and
    // the callers use their fallback name.
    if (parameter == nullptr || parameter->getType() != State::Type::classExpressionType)
        return nullptr;
    return parameter->getClassExpressionValue();
}

// Compares whole names, case-sensitively.
bool isOneOf (const juce::String& text, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (text == name)
            return true;
    return false;
}

/** One conversion of the rules, then of the table. */
UpgradeStep findUpgradeStep (State& state, ClassExpression& expression)
{
    // The rules below compare the text of the whole expression, arguments included, and the first
    // match wins. A rule placed earlier therefore hides later ones and the table for the same
    // text. No rule asks whether a class with the old name still exists, so a new class must not
    // take a name matched here.
    const auto t = expression.toString();

    if (t == "CompositeLayerGenerator")
        return plainName ("Compo");
    // Matches any name with such an ending, not a fixed list, and replace changes each occurrence
    // of the suffix text in the name. The results do not end in one of the three suffixes, so this
    // rule does not fire again on its own output.
    for (auto [suffix, replacement] : { std::pair { "MeshGenerator", "NodeGenerator" },
                                        std::pair { "SplineGenerator", "NodeGenerator" },
                                        std::pair { "VisualizationView", "VisualizerView" } })
        if (t.endsWith (suffix))
            return plainName (t.replace (suffix, replacement));

    // Direct renames, taken whether or not the new class is registered. A result can be the start
    // of a further step: "GenerateTexCoordsNodeModifier" becomes "GenerateUVNodeModifier", which
    // the registered renames below map to "UVCameraMappingNodeModifier".
    static const std::pair<const char*, const char*> plainRenames[] = {
        { "Identity2DPlacement", "Fit2dPlacement" },
        { "MappingControlProcessor", "Mapping" },
        { "ProjectionSurface", "Surface" },
        { "CompoLayerGenerator", "Compo" },
        { "NormalBlurShape", "GaussianBlurShape" },
        { "EllipseMask", "RadialMask" },
        { "MultiSpritePointsNodeRenderer", "SpritePointsNodeRenderer" },
        { "GravityForceNodeInteractor", "GravityField" },
        { "FrictionForceNodeInteractor", "FrictionField" },
        { "AttractorForceNodeInteractor", "AttractorField" },
        { "TurbulenceNodeInteractor", "TurbulenceField" },
        { "LayerColorizeNodeModifier", "ColorizeLayerNodeModifier" },
        { "FunctionColorLayerModifier", "ColorFunctionLayerModifier" },
        { "GenerateTexCoordsNodeModifier", "GenerateUVNodeModifier" },
    };
    for (const auto& [oldName, newName] : plainRenames)
        if (t == oldName)
            return plainName (newName);

    // These old names implied the element class; the new form carries it as an argument, so
    // "SceneProjectItem" becomes "SharedElement(Scene)".
    static const std::pair<const char*, const char*> sharedElementItems[] = {
        { "ElementProjectItem", "Element" },
        { "CompoProjectItem", "LayerGenerator" },
        { "SceneProjectItem", "Scene" },
        { "SetupProjectItem", "Setup" },
    };
    for (const auto& [oldName, argument] : sharedElementItems)
        if (t == oldName)
            return templateOf ("SharedElement", ClassRegistry::getInstance().internClassName (argument));

    // The opening bracket in the prefix limits this to template forms; the plain
    // "ContentProjectItem" has its own rule below. "ContentProjectItem(Scene)" becomes
    // "SharedElement(Scene)".
    if (t.startsWith ("ContentProjectItem(") || t.startsWith ("ElementBankItem("))
    {
        if (auto* argument = getClassArgument (expression))
            return templateOf ("SharedElement", argument);
        // Reached when the template has no single class argument to carry over.
        return registeredName ("SharedElement(Element)");
    }
    if (t == "ContentProjectItem")
        return registeredName ("SharedElement(Element)");

    if (t == "PathAnimationNodeRenderer")
        return plainName ("PathAnimationNodeUser");
    if (isOneOf (t, { "GroupNodeRenderer", "DefaultNodeRenderer", "RendererNodeUser" }))
        return plainName ("GroupNodeUser");
    if (t == "ConstantVertexMask")
        return plainName ("FullVertexMask");
    if (isOneOf (t, { "Mapping2DVideoTarget", "Mapping2DVideoRasterizer" }))
        return plainName ("ContentMap");
    if (isOneOf (t, { "StandardMapperVideoTarget", "StandardMapperVideoRasterizer", "MapperVideoTarget",
                      "MapperVideoRasterizer", "DmxMapperVideoTarget" }))
        return plainName ("ProcessorCompo");
    if (t == "ColorSelectorMask")
        return plainName ("ColorMask");
    // The result has an argument and so no longer equals the plain "FalloffFunction", which keeps
    // this rule from matching its own output.
    if (isOneOf (t, { "FalloffFunction", "MetersFalloffFunction" }))
        return registeredName ("FalloffFunction(PositiveMeters)");
    if (t == "Mapping3DStageElement")
        return plainName ("MappingStageElement");

    // Taken only when the new class is registered; otherwise the expression reached before stays
    // the result. If "UVCameraMappingNodeModifier" had no class, "GenerateUVNodeModifier" would be
    // kept.
    static const std::pair<const char*, const char*> registeredRenames[] = {
        { "SetupContent", "Content(Setup)" },
        { "ProjectContent", "Content(Project)" },
        { "StandardVideoProjector", "VideoProjector" },
        { "DirectProcessorItem", "ContentArea" },
        { "VideoRasterizerInformations", "SceneTargetInformation" },
        { "TileLedScreen", "PlanarLedScreen" },
        { "GenerateUVNodeModifier", "UVCameraMappingNodeModifier" },
        { "StageCamera", "AffineCamera" },
        { "RenderingQuality", "RenderingParameters" },
        { "IsfEnumerationElement", "CustomEnumerationElement" },
        { "IsfEnumeration", "CustomEnumeration" },
        { "IsfEnumerationDynamicVariable", "CustomEnumerationDynamicVariable" },
    };
    for (const auto& [oldName, newName] : registeredRenames)
        if (t == oldName)
            return registeredName (newName);

    // Gives "Size2d(T)" for "Size2(T)" and falls back to "Size2d(Real)" when there is no single
    // class argument. The bracket in the prefix keeps the converted "Size2d(" from matching again.
    for (auto [prefix, generator] : { std::pair { "Size2(", "Size2d" }, std::pair { "Size3(", "Size3d" } })
    {
        if (t.startsWith (prefix))
        {
            if (auto* argument = getClassArgument (expression))
                return templateOf (generator, argument);
            return registeredName (juce::String (generator) + "(Real)");
        }
    }

    // The plain name does not say which type the parameter has, so the type is read from the
    // object held in the State's "value" variable. This makes the answer depend on the State and
    // not on the expression alone, which is why upgradeClassExpression does not remember it.
    if (t == "VariableTool" && state.getType() == State::Type::variablesType)
    {
        // Each link can be absent: the variable, its owned pointer, the pointee, its class and
        // that class's expression. Any gap ends in the empty step below, which leaves the
        // expression unconverted.
        if (auto* value = state.findVariablePointer ("value"); value != nullptr && value->getType() == State::Type::ownedPointerType)
            if (auto& pointee = value->getOwnedPointer(); pointee != nullptr)
                if (auto* cls = pointee->getClass(); cls != nullptr && cls->getExpression() != nullptr)
                    return templateOf ("Parameter", cls->getExpression());
        return {};
    }
    if (t.startsWith ("VariableTool(") || t.startsWith ("ParameterTool("))
    {
        // The typed form names its class itself, so the State is not consulted: "VariableTool(T)"
        // becomes "Parameter(T)".
        if (auto* argument = getClassArgument (expression))
            return templateOf ("Parameter", argument);
        return registeredName ("Parameter(Percentage)");
    }
    if (t.startsWith ("FunctionRuleAction("))
    {
        auto& parameter = expression.getParameter();
        // The parameters are carried over only when there are exactly two of them, held as a
        // variables State; any other shape gets the fixed fallback below.
        if (expression.getForm() == ClassExpression::templateInstance && parameter != nullptr && parameter->getType() == State::Type::variablesType && parameter->getNumVariables() == 2)
        {
            // The generator starts from the constant seed 0 at each call, so copyWithNewUids
            // receives the same key every time. Working on a copy leaves the parameter of the old
            // expression as it was.
            RandomGenerator keys (std::uint64_t (0));
            auto copy = parameter->copyWithNewUids (keys.nextUInt64());
            return { UpgradeKind::direct, ClassRegistry::getInstance().internTemplate ("FunctionLinkModifier", copy), {} };
        }
        return registeredName ("FunctionLinkModifier(Percentage, Real)");
    }
    // The one rule that changes the State. Because it always gives a conversion, the name is never
    // remembered as unchanged, and the rule runs for each State that carries it.
    // "FilterGroupIdVertexMask" also arrives here, through the table.
    if (t == "GenerationVertexMask")
    {
        // An id already present is kept; a missing one is added with the value 1 before the class
        // changes. Running the rule twice on one State adds nothing more.
        if (state.findVariablePointer ("id") == nullptr)
        {
            auto id = std::make_shared<State> (std::int64_t (1));
            id->setSourceLabel ("id");
            state.addVariable ("id", std::move (id));
        }
        return plainName ("GroupSelectorVertexMask");
    }
    if (t == "MotionBlurLayerModifier")
        return registeredName ("FeedbackLayerModifier");

    // Only plain names are looked up in the table. A template expression that no rule above has
    // matched gets no conversion, even when its outer name is an old one.
    if (expression.getForm() == ClassExpression::className)
    {
        auto& table = getLegacyRenameTable();
        // Table entries are registered-name steps, so a rename to a class that does not exist is
        // not taken as the result.
        if (auto found = table.find (t); found != table.end())
            return registeredName (found->second);
    }
    return {};
}

/** The expression a registered-name conversion gives, or null when no class has that name. */
ClassExpression* findRegisteredExpression (const juce::String& name)
{
    auto* cls = findClassByName (name);
    return cls != nullptr ? cls->getExpression() : nullptr;
}

// The error text is dropped on purpose: the parsed name only serves to continue the chain, and a
// null expression simply ends it.
ClassExpression* parseExpressionQuietly (const juce::String& text)
{
    juce::String error;
    return parseClassExpression (text, error);
}
} // namespace

// Builds the table ahead of the first look-up. Repeated calls are cheap, since the table is a
// function-local static that is built once.
void fillLegacyClassRenames()
{
    getLegacyRenameTable();
}

int getNumLegacyClassRenames()
{
    // Counts distinct old names in the table; the rules coded in findUpgradeStep are not included.
    return (int) getLegacyRenameTable().size();
}

// Takes one step in the table and nothing else: no rules, no further steps and no check that the
// new class exists. "SetGenerationParticleAction" gives "GenerationParticleAction", not the end of
// its chain. A name without an entry gives an empty string.
juce::String findLegacyClassRename (const juce::String& oldName)
{
    auto& table = getLegacyRenameTable();
    auto found = table.find (oldName);
    return found != table.end() ? found->second : juce::String();
}

// Returns the expression to use for the State: the unchanged one when nothing applies, or null
// when the State has none. The new expression is returned and not written back, but the State can
// still gain an "id" variable through the "GenerationVertexMask" rule.
ClassExpression* upgradeClassExpression (State& state)
{
    fillLegacyClassRenames();
    auto* current = state.getClassExpression();
    if (current == nullptr)
        return nullptr;

    // Most expressions of a document have no conversion; that answer depends on the expression
    // alone (unlike "VariableTool", decided by the State) and is remembered while the classes,
    // and so the interned expressions, stay as they are.
    // Each thread keeps the latest answers too, so that most objects take no lock.
    static std::mutex unchangedLock;
    // Holds expressions by address, which works because they are interned. The set and its
    // revision are read and written under unchangedLock only.
    static std::unordered_set<ClassExpression*> unchanged;
    static std::uint64_t unchangedRevision = 0;
    thread_local ClassRevisionMemo<ClassExpression*, 64> seen;
    auto& seenSlots = seen.current();
    // Dropping the low four bits spreads aligned addresses over the slots. With 64 slots,
    // addresses 0x1000 and 0x1010 land in slots 0 and 1; without the shift, addresses 16 apart
    // would share just four slots. Two expressions that meet in one slot only displace each other,
    // since the full pointer is compared.
    auto& seenSlot = seenSlots[(reinterpret_cast<std::uintptr_t> (current) >> 4) % seenSlots.size()];
    if (seenSlot == current)
        return current;
    // Read before the search starts, so that a change of the classes during the search can be
    // noticed before its answer is stored.
    const auto revision = getClassRevision();
    {
        const std::lock_guard<std::mutex> lock (unchangedLock);
        // The first caller after a change of the classes empties the set, because the remembered
        // answers and the interned addresses hold for one revision only.
        if (unchangedRevision != revision)
        {
            unchanged.clear();
            unchangedRevision = revision;
        }
        if (unchanged.count (current) != 0)
        {
            // An unconverted expression is thus stored in the shared set by its first call, copied
            // to the thread's slot by the second, and returned without the lock from the third on,
            // as long as the slot is not taken over.
            seenSlot = current;
            return current;
        }
    }
    // Runs outside the lock, so threads do not wait for each other's search. Two of them may work
    // on the same expression at once, which is harmless because inserting it twice has no further
    // effect.
    auto next = findUpgradeStep (state, *current);
    if (next.kind == UpgradeKind::none)
    {
        // Another State with the same expression may hold a "value" and need the conversion, so
        // this one negative answer must not be shared.
        if (current->toString() != "VariableTool")
        {
            const std::lock_guard<std::mutex> lock (unchangedLock);
            // Both checks are needed: the set must still belong to the revision the search began
            // with, and the classes must not have changed since. Otherwise the answer is returned
            // but not stored.
            if (unchangedRevision == revision && getClassRevision() == revision)
                unchanged.insert (current);
        }
        return current;
    }

    // The chain of conversions is followed to its end. A registered-name step whose class does not
    // exist is not taken as the result, but the chain goes on from its name: a later step may
    // reach a class that does exist.
    ClassExpression* result = current;
    // Starts with the original expression, so a chain that leads back to it, or to any later stop,
    // ends there instead of going round.
    std::unordered_set<ClassExpression*> visited { current };
    // Bounds the walk even when each step gives a new expression.
    constexpr int maxSteps = 16;
    for (int step = 0; step < maxSteps; ++step)
    {
        // The first step was already found above, for the test whether any conversion applies;
        // searching again would repeat the work.
        if (step != 0)
            next = findUpgradeStep (state, *current);
        if (next.kind == UpgradeKind::none)
            break;

        ClassExpression* reached = next.expression;
        if (next.kind == UpgradeKind::registered)
        {
            // result moves only to a registered class, while reached moves on either way. Take
            // "SetGenerationParticleAction" with only "ChangeGroupParticleAction" registered: the
            // first step leaves result alone and goes on from "GenerationParticleAction", and the
            // second finds the class and makes it the result. If no later step succeeds, the last
            // result taken, or the original expression, is returned.
            if (auto* registered = findRegisteredExpression (next.registeredName))
                reached = result = registered;
            else
                reached = parseExpressionQuietly (next.registeredName);
        }
        else
        {
            result = reached;
        }

        // The insert both tests and records the expression. result has been set by now, so ending
        // here does not undo a step already taken.
        if (reached == nullptr || ! visited.insert (reached).second)
            break;
        current = reached;
    }
    return result;
}

// Swaps the class at the moment an object is made, apart from the conversions above, which leave
// the name "Camera" alone. It makes a single replacement without following chains, and null in
// gives null out.
Class* getInstantiatedClass (Class* cls)
{
    // Replaced when an object is made, whether its class came from the State or from the holder.
    static const std::pair<const char*, const char*> instantiatedRenames[] = {
        { "Camera", "AffineCamera" },
    };
    // A class has a plain name exactly when its expression names it: no name text is built.
    auto* expression = cls != nullptr ? cls->getExpression() : nullptr;
    // Typed classes made from templates are passed through, since their expression is not a plain
    // name.
    if (expression != nullptr && expression->getForm() == ClassExpression::className)
        for (const auto& [oldName, newName] : instantiatedRenames)
            if (expression->getName() == oldName)
                if (auto* replacement = ClassRegistry::getInstance().findClassByName (newName))
                    return replacement;
    return cls;
}

// Converts the State's expression and then resolves it to a class. getInstantiatedClass is not
// applied here, so a caller about to make an object has to ask for that itself.
Class* getUpgradedClass (State& state, juce::String* error)
{
    auto* expression = upgradeClassExpression (state);
    if (expression == nullptr)
    {
        if (error != nullptr)
            *error = "no class expression";
        return nullptr;
    }
    juce::String message;
    auto* cls = ClassRegistry::getInstance().resolveClassExpressionWithError (expression, message);
    // Written after a successful look-up too, so text left from an earlier call does not survive;
    // the returned pointer tells whether a class was found.
    if (error != nullptr)
        *error = message;
    return cls;
}

} // namespace qel
