// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/VimorSDKGraphicsWidgetLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/Widget/MoveQuadrilateralHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointVectorEditionHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/SegmentHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/WidgetGraphicsOutputCallback.h"

namespace vimor
{
namespace
{
// The generator declared right after the class of this name.
const char* const helperGeneratorName = "Helper";
} // namespace

VimorSDKGraphicsWidgetLibrary::VimorSDKGraphicsWidgetLibrary()
{
    // The registration order is fixed.
    const qel::ClassOptions abstract { .isAbstract = true };
    // Bases are given by name, and those belonging to this library are declared before the classes
    // that derive from them. Keep that order when adding a class.
    qel::declareClass<GraphicsWidget> (*this, "GraphicsWidget", "Object", abstract);
    qel::declareClass<ObjectHelper> (*this, "ObjectHelper", "GraphicsWidget", abstract);
    // Must come before PointVectorEditionHelper, whose base "Helper(Element)" is a class made by
    // this generator.
    qel::Library::declareClassGenerator (*this, helperGeneratorName, new HelperClassGenerator());
    // The declared base is ObjectHelper although the C++ base is
    // MouseDraggableHelper<qel::Object>; that template layer has no declaration of its own here.
    // SegmentHelper is declared the same way.
    qel::declareClass<PointHelper> (*this, "PointHelper", "ObjectHelper", abstract);
    qel::declareClass<Point2dHelper> (*this, "Point2dHelper", "PointHelper", abstract);
    // Declared without the abstract option, unlike the point helpers it derives from.
    qel::declareClass<Canvas2dPositionPointHelper> (*this, "Canvas2dPositionPointHelper", "Point2dHelper");
    qel::declareClass<SegmentHelper> (*this, "SegmentHelper", "ObjectHelper", abstract);
    qel::declareClass<MoveQuadrilateralHelper> (*this, "MoveQuadrilateralHelper", "ObjectHelper", abstract);
    qel::declareClass<Move2dQuadrilateralHelper> (*this, "Move2dQuadrilateralHelper", "MoveQuadrilateralHelper", abstract);
    qel::declareClass<PointVectorEditionHelper> (*this, "PointVectorEditionHelper", "Helper(Element)", abstract);
    qel::declareClass<TrajectoryEditionHelper> (*this, "TrajectoryEditionHelper", "PointVectorEditionHelper", abstract);
    qel::declareClass<WidgetGraphicsOutputCallback> (*this, "WidgetGraphicsOutputCallback", "GraphicsOutputCallback");
    qel::declareEnumeration<MouseEventType> (*this, "MouseEventType");
}

VimorSDKGraphicsWidgetLibrary::~VimorSDKGraphicsWidgetLibrary()
{
    // Held by value, so the loop walks its own list while removeClass changes the library.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // The generator was declared just after ObjectHelper, so in reverse it goes just before
        // that class. By then PointVectorEditionHelper, which is based on a generated class, has
        // already been removed.
        if ((*it)->getName() == "ObjectHelper")
            removeClassGenerator (helperGeneratorName);
        removeClass (*it);
    }
}

juce::String VimorSDKGraphicsWidgetLibrary::getName() const
{
    return "Widget";
}

} // namespace vimor
