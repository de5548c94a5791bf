// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The referential modifiers: shader objects mapping a position to a new one, the vertex modifier
// applying one to a vertex and rebuilding its normal, and the node modifiers hosting one.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dClassGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderHost.h"

namespace vimor
{
/**
    A mapping of space whose shader interface ReferentialModifier gives the moved position
    (transformPosition), its inverse (inverseTransformPosition), the moved tangent frame
    (computeModifierFull) and the result weighted by an intensity (computeModifier). Concrete
    kinds add the properties of their mapping and override one level of that chain.
*/
class ReferentialModifier : public qel::Object
{
    QEL_OBJECT (ReferentialModifier, qel::Object)

protected:
    /** A modifier of the given class. */
    explicit ReferentialModifier (qel::Class* cls) noexcept : Object (cls) {}
};

/** Applies the referential modifier it points at to each vertex: position and tangent frame move,
    the normal is rebuilt from them and keeps the side of a mirrored frame. */
class ReferentialVertexModifier : public VertexModifier
{
    /** Declares modifier. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferentialVertexModifier, VertexModifier);
    /** Points at nothing. */
    ReferentialVertexModifier();
    /** Lets go of the modifier. */
    ~ReferentialVertexModifier() override;

    /** The mapping applied. */
    qel::WeakPointer<ReferentialModifier> modifier;
};

/**
    A vertex node modifier hosting one referential modifier, an instance of its class attribute
    shader made on first use. Its concrete classes are made by the template
    "ReferentialNodeModifier", as in "ReferentialNodeModifier(SpherifyReferentialModifier)".

    @code
    auto* cls = qel::findClassByName ("ReferentialNodeModifier(SpherifyReferentialModifier)");
    auto* modifier = qel::dynamicCast<vimor::ReferentialNodeModifier> (cls->createObject (nullptr));
    @endcode
*/
class ReferentialNodeModifier : public ShaderHost<VertexNodeModifier, ReferentialModifier>
{
    QEL_OBJECT (ReferentialNodeModifier, VertexNodeModifier)

public:
    /** Nothing hosted yet. */
    ReferentialNodeModifier();
    /** Lets go of the adapter's target before the hosted object goes. */
    ~ReferentialNodeModifier() override;

    /** The adapter pointed at the hosted object; null when the class's shader names no
        creatable referential modifier, so that the stack yields nothing. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** Changes of hosted properties reach the hosted object, whose derived values follow them. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** A variable stored for a shader class that gives no object to host is not loaded: an error
        names the class and loading goes on. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

private:
    ReferentialVertexModifier adapter;
};

/** The template "ReferentialNodeModifier": for a referential modifier class X, the concrete node
    modifier class "ReferentialNodeModifier(X)" whose class attribute shader is X. */
class ReferentialNodeModifierClassGenerator : public Layer3dClassGenerator<ReferentialNodeModifier>
{
public:
    /** The template of the plain class "ReferentialNodeModifier", parameter shader. */
    ReferentialNodeModifierClassGenerator() : Layer3dClassGenerator ("ReferentialNodeModifier", "shader") { current = this; }
    ~ReferentialNodeModifierClassGenerator() override
    {
        if (current == this)
            current = nullptr;
    }

    /** The latest one made, while it exists. */
    static inline ReferentialNodeModifierClassGenerator* current = nullptr;
};

} // namespace vimor
