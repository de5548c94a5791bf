// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Field.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Holds what fields have in common and gathers those that act on an element. collectFields climbs
// from an element through its enclosing elements, preparing the active fields it finds and adding
// them to a selection, while collectUsedElements registers a field and its active masks with a
// host.
void Field::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"3df\"");
    declareLayer3dShaderSource (c, "Field.kglsl");
    c.attribute ("mainValue", "\"intensity\"");
}

void Field::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Field::intensity, "Percentage", "intensity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&Field::masks, "OwnedVector(VertexMask)", "masks");
}

Field::Field()
{
    qel::parentDeclaredMembers (*this);
}

void Field::prepare()
{
}

void Field::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks[i]; mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

void Field::accept (ElementVisitor& visitor)
{
    visitor.visitField (*this);
}

std::uint32_t Field::getDisplayColour() const
{
    return 0xff7ffffdu;
}

void collectFields (qel::Object& element, qel::ObjectSelection& selection)
{
    // The given object is searched first, whatever its type, then the nearest Element above it,
    // and so on, so inner fields are added before outer ones.
    for (qel::Object* current = &element; current != nullptr;)
    {
        // An object without a "fields" variable, or with one of another type, adds nothing but
        // does not stop the climb.
        if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (current->findVariable ("fields")))
            for (auto* object : vector->getElements())
                if (auto* field = qel::dynamicCast<Field> (object); field != nullptr && isActivationOn (*field))
                {
                    field->prepare();
                    selection.add (field, true, true);
                }
        // The next enclosing element, any number of levels up.
        auto* next = current->getParent();
        // Owners that are not Elements are stepped over without being searched; running out of
        // parents leaves null, which ends the outer loop.
        while (next != nullptr && dynamic_cast<Element*> (next) == nullptr)
            next = next->getParent();
        current = next;
    }
}

} // namespace vimor
