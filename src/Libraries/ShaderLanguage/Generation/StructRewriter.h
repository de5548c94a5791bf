// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

namespace kglsl
{
class InstantiationKey;
class StructModel;

/**
    Produces the struct of an instance: the model's struct gets its instance name (the
    struct's name, "_" and the instance number), loses its base clause, and takes the member
    list that the key asks for (StructModel::buildInstanceMembers): interface-typed members
    typed with their bound instances, bound interface arrays flattened into numbered members,
    valued members left out. Member declarations met anywhere else disappear.
*/
class StructRewriter : public Rewriter
{
public:
    /** A rewriter for the model (the merged one when there is custom code) and the key; neither is owned. */
    StructRewriter (StructModel& model, const InstantiationKey& key, int instanceNumber) noexcept
        : model (model), key (key), instanceNumber (instanceNumber)
    {
    }

    void visitStructSpecifier (GLSLStructSpecifier& node) override;
    /** Produces nothing. */
    void visitDeclarationList (GLSLDeclarationList& node) override;

    /** The model being instantiated. */
    StructModel& model;
    /** What the instance is made for. */
    const InstantiationKey& key;
    /** The number in the instance's name. */
    int instanceNumber;
};
} // namespace kglsl
