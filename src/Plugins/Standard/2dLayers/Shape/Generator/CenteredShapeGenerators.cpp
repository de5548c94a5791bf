// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapeGenerators.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
// Connects shapes to the generators that users edit. A centred generator takes its shape from the
// shader-based base class and places it with an ellipse, while the shape's own parameters appear
// on the generator as views. Two class templates produce abstract classes per shape: the first
// declares the ellipse, and the second builds on the first for outlines made of segments. Point
// and line generators have no ellipse, since their views already hold the geometry.
void CenteredShapeGenerator::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.variable (&CenteredShapeGenerator::position, "Ellipse", "position",
                { { "default", "{size={width=500, height=500,linked=True}}" }, { "oftenAnimated", "True" } });
}

CenteredShapeGenerator::CenteredShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Shape* CenteredShapeGenerator::getUpdatedShape()
{
    auto* shape = dynamic_cast<CenteredShape*> (ShaderBasedShapeGenerator::getUpdatedShape());
    // The base class returns a general Shape. One that is not a CenteredShape becomes null here,
    // so callers get null rather than a shape without a placement. The ellipse's 2D matrix is
    // widened to 4x4 to serve as the local matrix.
    if (shape != nullptr)
        shape->setLocalMatrix (homogeneous2dToMatrix4d (position.getMatrix()));
    return shape;
}

void CenteredShapeGenerator::convertFrom (const qel::Object& source)
{
    ShaderBasedShapeGenerator::convertFrom (source);
    // The source may be of any class, so the ellipse is copied when there is one to copy; the
    // second test skips copying position onto itself.
    if (auto* other = dynamic_cast<const CenteredShapeGenerator*> (&source); other != nullptr && other != this)
        other->position.copyTo (position);
}

Canvas* CenteredShapeGenerator::getCanvasOf (qel::Object* child)
{
    // The ellipse is expressed in the canvas around the generator, so the search starts from the
    // generator itself. Other children follow the base rule.
    if (child == &position)
        return findCanvas (this);
    return ShaderBasedShapeGenerator::getCanvasOf (child);
}

namespace
{
class CenteredShapeGeneratorGeneratedClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return qel::classOf<CenteredShapeGenerator>(); }
    bool isAbstract() const override { return true; }
    qel::Object* createInstance() const override { return nullptr; }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // Declaring again would otherwise append to the old accessors, and getVariable, which
        // looks them up by index, would meet stale entries.
        accessors.clear();
        qel::DeclarationContext c (*this, context, &accessors);
        CenteredShapeGenerator::declareGeneratedVariables (c);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override { return getVariableThroughAccessors (object, index, accessors); }

private:
    std::vector<qel::VariableAccessor> accessors;
};

class SegmentsRadialShapeGeneratorGeneratedClass : public qel::TemplateGeneratedClass
{
public:
    // Being based on the other template's class, it inherits position and declares no variables
    // itself.
    qel::Class* getBaseClass() const override { return findClassByName ("CenteredShapeGenerator(shader)"); }
    bool isAbstract() const override { return true; }
    qel::Object* createInstance() const override { return nullptr; }
};
} // namespace

qel::TemplateGeneratedClass* CenteredShapeGeneratorClassGenerator::createGeneratedClass()
{
    return new CenteredShapeGeneratorGeneratedClass();
}

void CenteredShapeGeneratorClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("shader", "Object");
}

qel::TemplateGeneratedClass* SegmentsRadialShapeGeneratorClassGenerator::createGeneratedClass()
{
    return new SegmentsRadialShapeGeneratorGeneratedClass();
}

void SegmentsRadialShapeGeneratorClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("shader", "Object");
}

//==============================================================================
void NSidesShapeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"n-Side\"");
}

void NSidesShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    // The default and minimum repeat those NSidesShape declares for sides; keep both places in
    // step. The star's views below follow the same rule.
    declareViewVariable (c, "StrictlyPositiveInteger", "sides", { { "default", "6" }, { "minimum", "3" } });
}

void StarShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareViewVariable (c, "Percentage", "innerRadius", { { "default", "0.5" } });
    declareViewVariable (c, "StrictlyPositiveInteger", "points", { { "default", "8" }, { "minimum", "3" } });
    declareViewVariable (c, "SignedPercentage", "twist");
}

void PointShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    // Despite sharing its name with the ellipse of centred generators, this is a view of the point
    // shape's own position.
    declareViewVariable (c, "Canvas2dPosition", "position", { { "default", "{x=0.5,y=0.5}" } });
}

void LineShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareViewVariable (c, "Segment2d", "segment", { { "default", "{begin={x=0.0,y=0.5},end={x=1.0,y=0.5}}" } });
}

} // namespace vimor
