// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/Bank.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"

#include <vector>

namespace vimor
{
/**
    The "Materials" tool: node users shared by the nodes below the element that carries it. A node
    draws a material of a bank through a ReferenceNodeUser; the materials show their modifiers and
    placement while they sit in the bank.

    @code
    auto* bank = static_cast<vimor::MaterialBank*> (vimor::createTool (group, qel::classOf<vimor::MaterialBank>(), false));
    bank->materials.append (renderer, true);
    @endcode
*/
class MaterialBank : public Bank
{
    QEL_OBJECT (MaterialBank, Bank)

public:
    /** Declares friendlyName "Materials". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares materials. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty bank. */
    MaterialBank();
    /** Deletes the materials. */
    ~MaterialBank() override;

    /** materials. */
    qel::ObjectOwnedVector& getItems() override;
    /** Opaque RGB 240, 100, 20. */
    std::uint32_t getDisplayColour() const override;

    /** The shared node users, owned, in order. */
    qel::OwnedVector<NodeUser> materials;
};

/** Appends to banks, for element and then each annotated element above it, every active material
    bank among its tools, in order. */
void collectMaterialBanks (Element& element, std::vector<MaterialBank*>& banks);

} // namespace vimor
