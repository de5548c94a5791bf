// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapes.h"

namespace vimor
{
/**
    A generator of one centred shape placed by an ellipse, position, in the canvas that holds
    the generator. The shape class is the template argument shader of the class
    CenteredShapeGenerator(X); the shape's own parameters show as the generator's.
*/
class CenteredShapeGenerator : public ShaderBasedShapeGenerator
{
    QEL_OBJECT (CenteredShapeGenerator, ShaderBasedShapeGenerator)

public:
    /** Declares position (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** The default ellipse. */
    CenteredShapeGenerator();

    /** The shape, its local matrix set from position. */
    Shape* getUpdatedShape() override;
    /** The base conversion, then the ellipse of another centred generator. */
    void convertFrom (const qel::Object& source) override;
    /** position and what lies under it: the canvas that holds the generator. */
    Canvas* getCanvasOf (qel::Object* child) override;

    /** The ellipse the shape fills. */
    Ellipse position;
};

/** The template "CenteredShapeGenerator": parameter shader; the generated class is abstract and
    declares position. */
class CenteredShapeGeneratorClassGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** Polygons and stars. */
class SegmentsRadialShapeGenerator : public CenteredShapeGenerator
{
    QEL_OBJECT (SegmentsRadialShapeGenerator, CenteredShapeGenerator)
};

/** The template "SegmentsRadialShapeGenerator": parameter shader; the generated class is
    abstract, based on CenteredShapeGenerator(shader). */
class SegmentsRadialShapeGeneratorClassGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** Circles and ellipses. */
class CircleShapeGenerator : public CenteredShapeGenerator
{
    QEL_OBJECT (CircleShapeGenerator, CenteredShapeGenerator)
};

/** Rectangles. */
class RectangleShapeGenerator : public CenteredShapeGenerator
{
    QEL_OBJECT (RectangleShapeGenerator, CenteredShapeGenerator)
};

/** Regular polygons ("n-Side"); sides is the shape's. */
class NSidesShapeGenerator : public SegmentsRadialShapeGenerator
{
    /** Declares friendlyName "n-Side".
        Declares sides, a view of the shape's. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (NSidesShapeGenerator, SegmentsRadialShapeGenerator);
};

/** Stars; innerRadius, points and twist are the shape's. */
class StarShapeGenerator : public SegmentsRadialShapeGenerator
{
    /** Declares innerRadius, points and twist, views of the shape's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StarShapeGenerator, SegmentsRadialShapeGenerator);
};

/** Points; position is the shape's. */
class PointShapeGenerator : public ShaderBasedShapeGenerator
{
    /** Declares position, a view of the shape's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointShapeGenerator, ShaderBasedShapeGenerator);
};

/** Lines; segment is the shape's. */
class LineShapeGenerator : public ShaderBasedShapeGenerator
{
    /** Declares segment, a view of the shape's. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LineShapeGenerator, ShaderBasedShapeGenerator);
};

} // namespace vimor
