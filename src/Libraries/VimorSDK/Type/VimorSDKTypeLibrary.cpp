// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/VimorSDKTypeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"
#include "Libraries/VimorSDK/Type/CustomEnumerationDynamicVariable.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Font.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Libraries/VimorSDK/Type/Sphere.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

namespace vimor
{
namespace
{
// Builds the library of SDK value types by declaring classes, enumerations and class generators in
// one fixed sequence, and takes it apart by walking the class list backwards. Four file-level
// pointers hold the generators: the constructor fills them, the static getters hand them out and
// the destructor sets them back to null. The pointers belong to the process and not to an
// instance, so only one such library should exist at a time.
Size2dClassGenerator* size2dGenerator = nullptr;
Size3dClassGenerator* size3dGenerator = nullptr;
IntervalClassGenerator* intervalGenerator = nullptr;
ObjectAndSpeedClassGenerator* objectAndSpeedGenerator = nullptr;

// Marks a class abstract. VimorTask, CanvasValue and the plain Size2d, Size3d and Interval are
// declared with it; the plain ObjectAndSpeed is not.
qel::ClassOptions abstractClass()
{
    return { .isAbstract = true };
}

// The handle is a reference to the caller's pointer, so it both selects the generator type and
// receives the new object: passing size2dGenerator creates a Size2dClassGenerator. It is set
// before the generator is registered.
template <class Generator>
void declareGenerator (qel::Library& library, const char* name, Generator*& handle)
{
    handle = new Generator();
    qel::Library::declareClassGenerator (library, name, handle);
}
} // namespace

// Bases are given by name, so the order matters: a base that belongs to this library is declared
// before the classes that name it, as ImageResolution is before InheritableImageResolution. A new
// class has to go below its base and below any class used as a parameter in the base's name.
VimorSDKTypeLibrary::VimorSDKTypeLibrary()
{
    qel::declareEnumeration<ImageResolutionPreset> (*this, "ImageResolutionPreset");
    qel::declareClass<ImageResolution> (*this, "ImageResolution", "Object");
    qel::declareClass<InheritableImageResolution> (*this, "InheritableImageResolution", "ImageResolution");
    qel::declareClass<Position3d> (*this, "Position3d", "Vector3d(Meters)");
    qel::declareClass<Anchor3d> (*this, "Anchor3d", "Position3d");
    qel::declareClass<Segment3d> (*this, "Segment3d", "Object");
    qel::declareClass<Precision2d> (*this, "Precision2d", "Object");
    qel::declareClass<Precision3d> (*this, "Precision3d", "Object");
    qel::declareClass<VimorTask> (*this, "VimorTask", "Task", abstractClass());
    qel::declareClass<Size2d> (*this, "Size2d", "Object", abstractClass());
    // Class and generator share one name. Plain "Size2d" is the abstract class, while a name with
    // a parameter, such as "Size2d(UnboundedPercentage)", is for the generator, which therefore
    // has to be registered before Canvas2dSize.
    declareGenerator (*this, "Size2d", size2dGenerator);
    qel::declareClass<Size3d> (*this, "Size3d", "Object", abstractClass());
    declareGenerator (*this, "Size3d", size3dGenerator);
    qel::declareClass<Interval> (*this, "Interval", "Object", abstractClass());
    declareGenerator (*this, "Interval", intervalGenerator);
    qel::declareEnumeration<UniverseUnit> (*this, "UniverseUnit");
    qel::declareEnumeration<CanvasUnit> (*this, "CanvasUnit");
    qel::declareClass<CanvasValue> (*this, "CanvasValue", "UnboundedPercentage", abstractClass());
    qel::declareClass<HorizontalCanvasValue> (*this, "HorizontalCanvasValue", "CanvasValue");
    qel::declareClass<ClampedHorizontalCanvasValue> (*this, "ClampedHorizontalCanvasValue", "HorizontalCanvasValue");
    qel::declareClass<VerticalCanvasValue> (*this, "VerticalCanvasValue", "CanvasValue");
    qel::declareClass<ClampedVerticalCanvasValue> (*this, "ClampedVerticalCanvasValue", "VerticalCanvasValue");
    qel::declareClass<Canvas2dPosition> (*this, "Canvas2dPosition", "Object");
    qel::declareClass<Canvas2dSize> (*this, "Canvas2dSize", "Size2d(UnboundedPercentage)");
    qel::declareClass<Segment2d> (*this, "Segment2d", "Object");
    qel::declareClass<Quadrilateral> (*this, "Quadrilateral", "Object");
    qel::declareClass<MatrixEstimatorQuadrilateral> (*this, "MatrixEstimatorQuadrilateral", "Quadrilateral");
    qel::declareClass<Direction3d> (*this, "Direction3d", "Object");
    qel::declareEnumeration<EulerAnglesOrder> (*this, "EulerAnglesOrder");
    qel::declareClass<EulerAngles> (*this, "EulerAngles", "Object");
    // The only declaration here that passes a version; the others leave that option at its
    // default.
    qel::declareClass<Ellipse> (*this, "Ellipse", "Object", { .version = 1 });
    qel::declareClass<Sphere> (*this, "Sphere", "Object");
    qel::declareClass<FontName> (*this, "FontName", "ConfigurableString");
    qel::declareClass<FontOptions> (*this, "FontOptions", "Object");
    qel::declareClass<Font> (*this, "Font", "Object");
    qel::declareEnumeration<DownSamplingFactor> (*this, "DownSamplingFactor");
    qel::declareClass<DownSamplingFactors> (*this, "DownSamplingFactors", "Object");
    qel::declareClass<RenderingParameters> (*this, "RenderingParameters", "Object");
    qel::declareEnumeration<FitMode> (*this, "FitMode");
    qel::declareClass<ObjectAndSpeed> (*this, "ObjectAndSpeed", "Object");
    // Has to come before the five classes below that use its instances as bases. Their parameters
    // Position3d and EulerAngles are declared further up for the same reason.
    declareGenerator (*this, "ObjectAndSpeed", objectAndSpeedGenerator);
    qel::declareClass<RealAndSpeed> (*this, "RealAndSpeed", "ObjectAndSpeed(Real)");
    qel::declareClass<Position3dAndSpeed> (*this, "Position3dAndSpeed", "ObjectAndSpeed(Position3d)");
    qel::declareClass<MetersAndSpeed> (*this, "MetersAndSpeed", "ObjectAndSpeed(Meters)");
    qel::declareClass<AngleAndSpeed> (*this, "AngleAndSpeed", "ObjectAndSpeed(Angle)");
    qel::declareClass<Rotation3dAndSpeed> (*this, "Rotation3dAndSpeed", "ObjectAndSpeed(EulerAngles)");
    qel::declareClass<VideoTimeBase> (*this, "VideoTimeBase", "Rational");
    qel::declareClass<PowerOfTwoInteger> (*this, "PowerOfTwoInteger", "PositiveInteger");
    qel::declareClass<PowerOfTwoResolution> (*this, "PowerOfTwoResolution", "Object");
    qel::declareClass<CustomEnumerationElement> (*this, "CustomEnumerationElement", "Object");
    qel::declareClass<CustomEnumeration> (*this, "CustomEnumeration", "ConfigurableString");
    // CustomEnumeration is the parameter of this base, so it is declared first.
    qel::declareClass<CustomEnumerationDynamicVariable> (*this, "CustomEnumerationDynamicVariable", "DynamicVariable(CustomEnumeration)");
    qel::declareEnumeration<LogicalOperator> (*this, "LogicalOperator");
}

VimorSDKTypeLibrary::~VimorSDKTypeLibrary()
{
    // Exact reverse of the declarations; each generator goes just before the class of its name.
    const auto classes = getClasses();
    // Going backwards removes a derived class before its base, for example RealAndSpeed before
    // ObjectAndSpeed.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        const auto name = (*it)->getName();
        // The list holds classes only, so the name of a class tells when its generator is due. The
        // constructor declares the class and then the generator; here the generator goes and then
        // the class.
        if (name == "ObjectAndSpeed")
        {
            removeClassGenerator (name);
            // Reset so that the static getter answers null from here on instead of handing out a
            // removed generator. The other three branches do the same for theirs.
            objectAndSpeedGenerator = nullptr;
        }
        else if (name == "Interval")
        {
            removeClassGenerator (name);
            intervalGenerator = nullptr;
        }
        else if (name == "Size3d")
        {
            removeClassGenerator (name);
            size3dGenerator = nullptr;
        }
        else if (name == "Size2d")
        {
            removeClassGenerator (name);
            size2dGenerator = nullptr;
        }
        // Stands outside the chain, because the four classes with a generator have to be removed
        // as well.
        removeClass (*it);
    }
}

juce::String VimorSDKTypeLibrary::getName() const
{
    return "Type";
}

// Static, so a caller needs no library instance. It answers null until the constructor has reached
// the Size2d generator and again once the destructor has passed it; the three getters below follow
// the same pattern.
Size2dClassGenerator* VimorSDKTypeLibrary::getSize2dGenerator() noexcept
{
    return size2dGenerator;
}

Size3dClassGenerator* VimorSDKTypeLibrary::getSize3dGenerator() noexcept
{
    return size3dGenerator;
}

IntervalClassGenerator* VimorSDKTypeLibrary::getIntervalGenerator() noexcept
{
    return intervalGenerator;
}

ObjectAndSpeedClassGenerator* VimorSDKTypeLibrary::getObjectAndSpeedGenerator() noexcept
{
    return objectAndSpeedGenerator;
}

} // namespace vimor
