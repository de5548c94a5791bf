// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Holds a list of shared node users as a tool, and finds such banks by walking from an element up
// through its annotated ancestors.
void MaterialBank::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Materials\"");
}

void MaterialBank::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaterialBank::materials, "OwnedVector(NodeUser)", "materials");
}

MaterialBank::MaterialBank()
{
    qel::parentDeclaredMembers (*this);
}

MaterialBank::~MaterialBank()
{
    materials.clear (false);
}

qel::ObjectOwnedVector& MaterialBank::getItems()
{
    return materials;
}

std::uint32_t MaterialBank::getDisplayColour() const
{
    return 0xfff06414u;
}

void collectMaterialBanks (Element& element, std::vector<MaterialBank*>& banks)
{
    // An element that isn't annotated itself starts the search at its nearest annotated ancestor.
    auto* host = qel::dynamicCast<AnnotatedElement> (&element);
    if (host == nullptr)
        host = findParentAnnotatedElement (&element, -1);
    // Banks of the nearest host come first: bank A on the parent and bank B on the root give A, B.
    // The vector isn't cleared, so earlier entries stay in front.
    for (; host != nullptr; host = findParentAnnotatedElement (host, -1))
        for (int i = 0; i < host->tools.size(); ++i)
            if (auto* bank = qel::dynamicCast<MaterialBank> (host->tools.get (i)); bank != nullptr && isActivationOn (*bank))
                banks.push_back (bank);
}

} // namespace vimor
