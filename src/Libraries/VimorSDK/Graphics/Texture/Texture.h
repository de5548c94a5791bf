// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

#include <vector>

namespace qel
{
class DeclarationContext;
class ObjectWeakPointer;
} // namespace qel

namespace vimor
{
struct BoundingBox2d;

/**
    A node of the texture graph: the base of every class whose shader structure computes a colour
    from texture coordinates. Its inputs are the declared variables of type WeakPointer(Texture)
    (or of a class derived from it), each named like the member of type Texture that receives it
    in the class's shader structure; every other declared variable is a parameter.

    Nodes are by-value members of the objects that produce them and are re-linked every frame;
    no node owns another. getLookupCost estimates, in texture lookups, what evaluating the graph
    below a node costs. As a HelpersHost a node carries the helper records of the elements that
    produced it up to the renderer that draws it; helpers are recorded only while helper display
    is on for the calling thread.

    @code
    ExtractedTexture extracted;
    extracted.texture.set (&sampler, true);
    if (extracted.getLookupCost() > 6.0) ...   // worth rendering into an intermediate image
    @endcode
*/
class Texture : public qel::Object, public HelpersHost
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

    /** Whether the texture is transparent black (every component 0) outside a box of texture
        coordinates, which it then stores in box; a renderer may leave the pixels outside it
        undrawn where such a source keeps the target. False (it may show anywhere) here. */
    virtual bool getShownBox (BoundingBox2d& box);

    /** Copies the camera's projection and view into the top context. */
    void setCamera (const glm::mat4& projection, const glm::mat4& view, Camera* camera) override;
    /** Pushes a copy of the top context in camera mode. */
    void enterCamera() override;
    /** Pops the top context. */
    void exitCamera() override;
    /** Pushes a copy of the top context whose model matrix is model × matrix. */
    void pushModelMatrix (const glm::mat4& matrix) override;
    /** Pops the top context. */
    void popModelMatrix() override;
    /** Pushes a copy of the top context whose window matrix is window × matrix. */
    void pushWindowMatrix (const glm::mat4& matrix) override;
    /** Pops the top context. */
    void popWindowMatrix() override;
    /** Appends a record of object under the top context, when helper display is on. */
    void helper (qel::Object* object) override;
    /** Appends copies of the source's records, in order, when helper display is on. */
    void helper (HelpersHost& source) override;
    /** Appends copies of the source's records whose object is ancestor or lies below it, when
        helper display is on; records without object are skipped. */
    void copyHelpersBelow (HelpersHost& source, qel::Object* ancestor);
    /** Empties the helper list. */
    void clearHelpers() override;
    /** The helper list. */
    const HelpersVector& getHelpers() const override;
    /** The top context. */
    const Context& getCurrentContext() const noexcept { return contexts.back(); }

    /** Whether helpers are recorded on the calling thread: the switch of the rendering service
        that runs it, off until that service turns it on. */
    static bool isHelperDisplayOn() noexcept;
    /** Sets the calling thread's helper-display switch. */
    static void setHelperDisplay (bool on) noexcept;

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
    void pushCopy (const Context& context);
    void popTop();

    HelpersVector helpers;
    std::vector<Context> contexts { Context() };
    bool costing = false;
};

} // namespace vimor
