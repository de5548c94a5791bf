// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <cmath>

namespace vimor
{
// Passes a geometry through a stack of modifiers, each scaled by an intensity and limited by
// vertex masks. applyNodeModifiers walks the stack, checks what each active modifier requires and
// calls apply, which runs the virtual modify inside a profiling scope. The vertex modifiers answer
// modify with a decorator they own: it draws the incoming geometry through a mask applier wrapped
// around the vertex modifier that getVertexModifier supplies. Since that decorator is a member, a
// result holds until the same modifier is applied again. A null at any stage means there is no
// geometry to draw.
void NodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Modifier\"");
    c.attribute ("mainValue", "\"intensity\"");
    c.attribute ("extension", "\"3dm\"");
}

void NodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NodeModifier::intensity, "Percentage", "intensity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&NodeModifier::masks, "OwnedVector(VertexMask)", "masks");
}

NodeModifier::NodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

// Masks that are null or switched off are left out, so the host hears about the same masks that
// can weigh on the result.
void NodeModifier::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks[i]; mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

Geometry* NodeModifier::apply (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    ElementUpdateScope profiled (*this);
    return modify (renderer, geometry, extraMask);
}

void NodeModifier::setClass (qel::Class* cls)
{
    // The base handles the class change first, because the requirement is then loaded from what
    // getClass() answers.
    AnnotatedElement::setClass (cls);
    requirement.load (getClass());
}

std::uint32_t NodeModifier::getDisplayColour() const
{
    return 0xfff1c355u;
}

void NodeModifier::accept (ElementVisitor& visitor)
{
    visitor.visitNodeModifier (*this);
}

bool NodeModifier::isFrameProfiled() const
{
    return true;
}

bool NodeModifier::checkValidity (qel::SuccessStatus& status)
{
    // A refused geometry is reported ahead of anything the base would find; the base check does
    // not run in that case.
    if (! requirement.checkStatus (status))
        return false;
    return AnnotatedElement::checkValidity (status);
}

Geometry* applyNodeModifiers (const qel::ObjectOwnedVector& modifiers, GraphicsRenderer& renderer, Geometry* geometry)
{
    // The size is read at each step: a modifier may change the stack it belongs to.
    for (int i = 0; i < modifiers.size() && geometry != nullptr; ++i)
    {
        auto* modifier = qel::dynamicCast<NodeModifier> (modifiers.getElement (i));
        // A null entry, an element of another class or an inactive modifier is stepped over, and
        // the geometry goes on unchanged to the next one.
        if (modifier == nullptr || ! isActivationOn (*modifier))
            continue;
        // The check is made on the output of the preceding modifier, not on the geometry that
        // entered the stack. A failure drops the whole stack instead of skipping one step.
        if (! checkGeometryProperties (modifier->requirement, *geometry))
            return nullptr;
        // A null result ends the loop through its condition: if the second of three modifiers
        // yields null, the third is not asked and null is returned.
        geometry = modifier->apply (renderer, *geometry, nullptr);
    }
    return geometry;
}

bool hasEffectiveNodeModifiers (const qel::ObjectOwnedVector& modifiers)
{
    // Negative intensities and NaN count as effective. A stack whose active modifiers are all at 0
    // answers false, as does an empty one.
    for (auto* element : modifiers.getElements())
        if (auto* modifier = qel::dynamicCast<NodeModifier> (element); modifier != nullptr && isActivationOn (*modifier))
            if (const double value = modifier->intensity.getValue(); value != 0.0 || std::isnan (value))
                return true;
    return false;
}

//==============================================================================
VertexMask* NodeModifier::combineMasks (Geometry& geometry, VertexMask* extraMask)
{
    return combiner.combine (&geometry, masks, intensity.getValue(), extraMask);
}

VertexNodeModifier::VertexNodeModifier()
{
    applyMask.setParent (this);
    modified.setParent (this);
}

VertexNodeModifier::~VertexNodeModifier()
{
    // This runs while both members are still alive. The decorator lets go of the mask applier
    // before the applier drops its own targets, so no link is left between them when the members
    // are destroyed.
    modified.modifier.set (nullptr, false);
    modified.geometry.set (nullptr, false);
    applyMask.modifier.set (nullptr, false);
    applyMask.mask.set (nullptr, false);
}

Geometry* VertexNodeModifier::modify (GraphicsRenderer&, Geometry& geometry, VertexMask* extraMask)
{
    // Asked before anything is re-targeted: when it yields null, the decorator and the mask
    // applier keep the targets of the previous draw.
    auto* vertexModifier = getVertexModifier (geometry);
    if (vertexModifier == nullptr)
        return nullptr;
    // The chain is built from the inside out: the applier gets the vertex modifier and the
    // combined mask, then the decorator gets the geometry and the applier. The caller receives a
    // pointer to a member and must not delete it.
    applyMask.modifier.set (vertexModifier, true);
    applyMask.mask.set (combineMasks (geometry, extraMask), true);
    modified.geometry.set (&geometry, true);
    modified.modifier.set (&applyMask, true);
    return &modified;
}

bool ShaderVertexNodeModifier::preload()
{
    // The owning pointers are cached, not the masks they hold, so a mask replaced later is still
    // found. Once the list has entries the variables are not scanned again.
    if (maskPointers.empty())
        for (int i = 0; i < getNumVariables(); ++i)
            if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (getVariable (i)))
                if (pointer->getTargetClass() == qel::classOf<VertexMask>())
                    maskPointers.push_back (pointer);
    ShaderHost<VertexNodeModifier, VertexModifier>::preload();
    return true;
}

VertexModifier* ShaderVertexNodeModifier::getVertexModifier (Geometry& geometry)
{
    // Each pointer is read anew here, then an active mask is prepared for this geometry before the
    // shader that uses it is handed out.
    for (auto* pointer : maskPointers)
        if (auto* mask = qel::dynamicCast<VertexMask> (pointer->get()); mask != nullptr && isActivationOn (*mask))
            mask->prepare (&geometry);
    return getShader();
}

// The defaults fill all three pointers that getVertexModifier needs: one texture coordinate mask
// per axis and a uniform layer with all four channels at 1.0.
void LayerBasedVertexNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerBasedVertexNodeModifier::horizontal, "OwnedPointer(VertexMask)", "horizontal",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"horizontal\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerBasedVertexNodeModifier::vertical, "OwnedPointer(VertexMask)", "vertical",
                { { "default", "=> 'TextureCoordinateVertexMask {coordinate=\"vertical\"}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerBasedVertexNodeModifier::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'UniformLayerGenerator {\n          color = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0}\n        }\n" },
                  { "displayInElementTree", "True" } });
}

LayerBasedVertexNodeModifier::LayerBasedVertexNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

VertexModifier* LayerBasedVertexNodeModifier::getVertexModifier (Geometry& geometry)
{
    auto* h = horizontal.get();
    auto* v = vertical.get();
    // The map is an untyped object pointer, so an object that is not a LayerGenerator ends up like
    // an empty map.
    auto* generator = dynamic_cast<LayerGenerator*> (map.get());
    // The null tests come first so that prepare is called on existing masks. If the horizontal
    // mask refuses the geometry, the vertical one is not prepared; either refusal makes modify
    // return null.
    if (h == nullptr || v == nullptr || generator == nullptr || ! h->prepare (&geometry) || ! v->prepare (&geometry))
        return nullptr;
    auto* texture = generator->getTexture();
    auto* shader = getShader();
    if (texture == nullptr || shader == nullptr)
        return nullptr;
    shader->horizontal.set (h, true);
    shader->vertical.set (v, true);
    shader->texture.set (texture, true);
    return shader;
}

bool LayerBasedVertexNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    // The first missing part decides the message: without map and without masks, the map is the
    // one reported.
    if (map.get() == nullptr)
    {
        status.setError ("Missing layer generator");
        return false;
    }
    if (horizontal.get() == nullptr || vertical.get() == nullptr)
    {
        status.setError ("Missing horizontal or vertical mask");
        return false;
    }
    return VertexNodeModifier::checkValidity (status);
}

void LayerBasedVertexNodeModifier::collectUsedElements (HelpersHost& host)
{
    VertexNodeModifier::collectUsedElements (host);
    // The two coordinate masks are registered whether active or not, unlike the entries of masks.
    if (auto* mask = horizontal.get())
        host.helper (mask);
    if (auto* mask = vertical.get())
        host.helper (mask);
}

} // namespace vimor
