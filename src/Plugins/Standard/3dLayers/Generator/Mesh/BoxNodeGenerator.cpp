// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
void BoxNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxNodeGenerator::size, "Size3d(PositiveMeters)", "size", { { "default", "{linked=True}" }, { "oftenAnimated", "True" } });
}

BoxNodeGenerator::BoxNodeGenerator()
{
    size.setParent (this);
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
}

BoxNodeGenerator::~BoxNodeGenerator() = default;

BoxGeometry* BoxNodeGenerator::getBoxGeometry()
{
    return qel::dynamicCast<BoxGeometry> (getGeometryObject());
}

glm::mat4 BoxNodeGenerator::getLocalMatrix()
{
    return glm::scale (glm::mat4 (1.0f), size.getVector());
}

void BoxNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &size)
        updateMatrix();
    ParametricNodeGenerator::childChanged (child, origin);
}

bool BoxNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "width" || name == "height" || name == "length")
        return size.loadVariable (importer, name);
    for (const char* face : { "front", "back", "left", "right", "top", "bottom" })
        if (name == face)
        {
            auto* geometry = getBoxGeometry();
            return geometry != nullptr && geometry->loadVariable (importer, name);
        }
    return ParametricNodeGenerator::loadVariable (importer, name);
}

namespace
{
class BoxNodeGeneratorClass : public qel::TypedClass<BoxNodeGenerator>
{
public:
    BoxNodeGeneratorClass() : TypedClass ("ParametricNodeGenerator(BoxGeometry)", { .description = "Generates a box mesh." }) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        TypedClass::declareVariables (context);
        // The box's own variables, not those of its buffer-array base.
        auto* box = qel::classOf<BoxGeometry>();
        geometryFirst = box != nullptr ? box->getFirstOwnVariable() : 0;
        declareVariablesOf ("BoxGeometry", geometryFirst, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int own = index - getFirstOwnVariable();
        if (own >= 1)
        {
            auto* generator = dynamic_cast<BoxNodeGenerator*> (object);
            auto* geometry = generator != nullptr ? generator->getGeometryObject() : nullptr;
            return geometry != nullptr ? geometry->getVariable (geometryFirst + own - 1) : nullptr;
        }
        return TypedClass::getVariable (object, index);
    }

private:
    int geometryFirst = 0;
};
} // namespace

qel::Class* createBoxNodeGeneratorClass()
{
    return new BoxNodeGeneratorClass();
}

} // namespace vimor
