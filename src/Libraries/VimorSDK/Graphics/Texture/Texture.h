// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <vector>

namespace qel
{
class DeclarationContext;
class ObjectWeakPointer;
} // namespace qel

namespace vimor
{
/**
    A node of the texture graph: the base of every class whose shader structure computes a colour
    from texture coordinates. Its inputs are the declared variables of type WeakPointer(Texture)
    (or of a class derived from it), each named like the member of type Texture that receives it
    in the class's shader structure; every other declared variable is a parameter.

    Nodes are by-value members of the objects that produce them and are re-linked every frame;
    no node owns another. getLookupCost estimates, in texture lookups, what evaluating the graph
    below a node costs.

    @code
    ExtractedTexture extracted;
    extracted.texture.set (&sampler, true);
    if (extracted.getLookupCost() > 6.0) ...   // worth rendering into an intermediate image
    @endcode
*/
class Texture : public qel::Object
{
    QEL_OBJECT (Texture, qel::Object)

public:
    /** Declares the shader interface and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);

    ~Texture() override;

    /** Finds, once, the node's texture inputs with their numLookups and the class's
        baseLookupCost. An override runs this one as part of it. */
    virtual void collectLookups();

    /** The graph's estimated cost in texture lookups: the class's baseLookupCost plus, for each
        set input, the input's cost times its numLookups. A node met again while its own cost is
        being computed (a cycle) adds 0. */
    virtual double getLookupCost();

protected:
    /** A node of the given class: no lookups collected yet. */
    explicit Texture (qel::Class* cls);

    /** One texture input: the node's own weak-pointer variable and how often the class reads it. */
    struct Lookup
    {
        /** The input variable. */
        qel::ObjectWeakPointer* variable;
        /** The variable attribute numLookups, 1 when absent. */
        int numLookups;
    };

    /** The inputs, in declaration order, once collected. */
    std::vector<Lookup> lookups;
    /** The class attribute baseLookupCost, 1.0 when absent, once collected. */
    double baseLookupCost = 1.0;
    /** Whether collectLookups ran. */
    bool lookupsCollected = false;

private:
    bool costing = false;
};

} // namespace vimor
