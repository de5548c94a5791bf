// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/TextNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshNodeGeneratorClass.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextSplineGeometry.h"

namespace vimor
{
namespace
{
/** The generator shows every variable of the text geometry from the path spline's first on. */
class TextNodeGeneratorClass : public qel::TypedClass<TextNodeGenerator>
{
public:
    // Building this meta-class also publishes it in TextNodeGenerator::staticMetaClass, so a
    // second instance would replace the first there.
    TextNodeGeneratorClass() : qel::TypedClass<TextNodeGenerator> ("ParametricNodeGenerator(TextSplineGeometry)", {})
    {
        TextNodeGenerator::staticMetaClass = this;
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        qel::TypedClass<TextNodeGenerator>::declareVariables (context);
        auto* pathClass = qel::findClassByName ("JucePathSplineGeometry");
        // The offset skips the variables that the geometry inherits from above the path spline. It
        // is 0 when that class is not registered, and the list then starts at the geometry's first
        // variable. getVariable adds the same offset, so both must use one value.
        geometryFirst = pathClass != nullptr ? pathClass->getFirstOwnVariable() : 0;
        declareVariablesOf ("TextSplineGeometry", geometryFirst, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // With a first own index of 10 and geometryFirst 4, index 12 gives own 2 and so geometry
        // variable 6, while index 9 goes to the base class.
        const int own = index - getFirstOwnVariable();
        if (own >= 0)
        {
            auto* generator = dynamic_cast<TextNodeGenerator*> (object);
            auto* geometry = generator != nullptr ? generator->getGeometryObject() : nullptr;
            return geometry != nullptr ? geometry->getVariable (geometryFirst + own) : nullptr;
        }
        return qel::TypedClass<TextNodeGenerator>::getVariable (object, index);
    }

private:
    int geometryFirst = 0;
};
} // namespace

void TextNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainGeometryType", "\"lines\"");
}

bool TextNodeGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The anchor is recognised by address, so only that of this generator's own geometry is
    // hidden. Without a text geometry the base class decides for every variable.
    auto* geometry = qel::dynamicCast<TextSplineGeometry> (const_cast<TextNodeGenerator*> (this)->getGeometryObject());
    if (geometry != nullptr && variable == &geometry->anchor)
        return false;
    return ParametricNodeGenerator::isVariableVisible (variable, declarator);
}

void TextNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The geometry is told first, so it has received the change by the time the base class handles
    // it.
    forwardToGeometry (*this, child, origin);
    ParametricNodeGenerator::childChanged (child, origin);
}

qel::Class* createTextNodeGeneratorClass()
{
    return new TextNodeGeneratorClass();
}

} // namespace vimor
