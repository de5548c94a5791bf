// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/LayerBasedField.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/PlacedMappingHelpers.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Ties a field to a layer placed in 3D: the map supplies a texture, the placement and mapping say
// where it lies in the world. prepare() turns these settings into the texture pointer and the two
// matrices that the shader reads, so it has to run after a change of map, placement or parent and
// before the update program. The remaining methods show helpers, report used elements, check the
// settings and load values stored under other names.
void LayerBasedField::declareVariables (qel::DeclarationContext& c)
{
    // White, opaque on the left edge, transparent on the right one.
    c.variable (&LayerBasedField::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'LinearGradientLayerGenerator {\n"
                               "    beginColor = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0},\n"
                               "    endColor = {red = 1.0, green = 1.0, blue = 1.0, alpha = 0.0},\n"
                               "    beginPosition = {x = 0.0, y = 0.5},\n"
                               "    endPosition = {x = 1.0, y = 0.5}\n"
                               "}" },
                  { "displayInElementTree", "True" } });
    // Marked internal because prepare() fills it from the map; it is a result, not a setting. The
    // two matrices below are derived in the same way.
    c.variable (&LayerBasedField::texture, "WeakPointer(Texture)", "texture", { { "internal", "True" } });
    c.variable (&LayerBasedField::placement, "OwnedPointer(Placement3d)", "placement",
                { { "default", "=> 'PositionOrientation3dPlacement { orientation = { x = 1.570796 } }" } });
    c.variable (&LayerBasedField::worldPlacementMatrix, "Matrix4d", "worldPlacementMatrix", { { "internal", "True" } });
    c.variable (&LayerBasedField::inverseWorldPlacementMatrix, "Matrix4d", "inverseWorldPlacementMatrix", { { "internal", "True" } });
    c.variable (&LayerBasedField::mapping, "OwnedPointer(Mapping3d)", "mapping", { { "default", "=> 'OrthographicFrustum {size = {width = 1.0, height = 1.0}}" } });
    c.variable (&LayerBasedField::directionalInfluence, "UnboundedPercentage", "directionalInfluence", { { "default", "1.0" } });
    c.variable (&LayerBasedField::orthogonalInfluence, "UnboundedPercentage", "orthogonalInfluence");
    c.variable (&LayerBasedField::forceStrength, "PositiveReal", "forceStrength", { { "default", "1.0" } });
    // A value above zero here or in positionStrength makes checkValidity() give a warning.
    c.variable (&LayerBasedField::velocityStrength, "PositiveReal", "velocityStrength", { { "advanced", "True" } });
    c.variable (&LayerBasedField::positionStrength, "PositiveReal", "positionStrength", { { "advanced", "True" } });
}

LayerBasedField::LayerBasedField()
{
    qel::parentDeclaredMembers (*this);
    worldPlacementMatrix.setParentRecursively (this);
    inverseWorldPlacementMatrix.setParentRecursively (this);
    transparentTexture.color.setRGBA (0.0, 0.0, 0.0, 0.0);
}

// The weak texture pointer is cleared first, since it can point to the texture of the generator
// that map owns, and map is released last.
LayerBasedField::~LayerBasedField()
{
    texture.set (nullptr, false);
    mapping.set (nullptr, false);
    placement.set (nullptr, false);
    map.set (nullptr, false);
}

// Refreshes everything the shader reads from this field: the texture, the placement matrix with
// its inverse, and the frustum's projection.
void LayerBasedField::prepare()
{
    Texture* current = nullptr;
    // Can yield null as well, so a missing generator and a generator without a texture both end in
    // the transparent fallback.
    if (auto* generator = map.get())
        current = generator->getTexture();
    // The update program needs a texture to read: a transparent one gives no level and no alpha.
    texture.set (current != nullptr ? current : &transparentTexture, true);

    // The holding renderable: a particle system's node, or a 3D group.
    Renderable* holder = nullptr;
    // Climbs from the direct parent and stops at the nearest Renderable, passing over objects of
    // other kinds on the way.
    for (auto* o = getParent(); o != nullptr && holder == nullptr; o = o->getParent())
        holder = qel::dynamicCast<Renderable> (o);
    // Without a holder the identity is used, and the placement then counts directly as world
    // coordinates.
    const glm::mat4 world = holder != nullptr ? holder->worldMatrix.getMatrix() : glm::mat4 (1.0f);
    auto* p = placement.get();
    // The placement acts first and the holder's transform second. With a holder scaled by 2 and a
    // placement moved 3 along x, the layer's origin lands at x = 6; the reverse order would give
    // 3.
    const glm::mat4 matrix = world * (p != nullptr ? p->getMatrix() : glm::mat4 (1.0f));
    worldPlacementMatrix.setMatrix (matrix);
    // Computed from the same matrix in the same call, so the two variables stay a matching pair.
    inverseWorldPlacementMatrix.setMatrix (glm::inverse (matrix));

    // The shader reads the projection a frustum publishes; it may not have had its frame update.
    if (auto* frustum = dynamic_cast<Frustum*> (mapping.get()))
        frustum->publishProjectionMatrix();
}

// The base call registers the field's own elements; the placement and mapping are then passed on
// together, as renderHelpers() does when drawing.
void LayerBasedField::collectUsedElements (HelpersHost& host)
{
    Field::collectUsedElements (host);
    collectPlacedMappingHelper (host, placement.get(), mapping.get());
}

// Draws the placed mapping only while the helper is active.
void LayerBasedField::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    renderPlacedMappingHelpers (renderer, placement.get(), mapping.get());
}

// Switches off the inherited aspect ratio of a frustum mapping before the base update. Once it is
// off the condition fails, so later frames change nothing unless it is enabled again.
void LayerBasedField::preUpdate (FrameInformation& frame)
{
    if (auto* frustum = dynamic_cast<Frustum*> (mapping.get()); frustum != nullptr && frustum->inheritedAspectRatio.isEnabled())
    {
        // Has to be alive while the value is set, hence the block around both lines.
        qel::VolatileTransactionBuilder unrecorded (*frustum);
        frustum->inheritedAspectRatio.enabled.setValue (false, true);
    }
    Field::preUpdate (frame);
}

Element* LayerBasedField::getMainSubElement()
{
    return map.get();
}

// Appends the generator's friendly name to the base label: a base label "Field" and a generator
// named "Gradient" give "Field Gradient". Without a map the base label stands alone.
juce::String LayerBasedField::getDefaultLabel() const
{
    auto label = Field::getDefaultLabel();
    if (auto* generator = map.get())
        label << " " << generator->getFriendlyName();
    return label;
}

// Drops the texture pointer before the base unloads; the next prepare() sets it again.
void LayerBasedField::unload()
{
    texture.set (nullptr, true);
    Field::unload();
}

// Returns false for a warning as well as for an error, so false alone does not mean that the field
// is unusable. The first finding ends the check: base problems, then a missing map, then the
// strengths.
bool LayerBasedField::checkValidity (qel::SuccessStatus& status)
{
    if (! Field::checkValidity (status))
        return false;
    if (map.get() == nullptr)
    {
        status.setError ("Missing map");
        return false;
    }
    // Position is tested before velocity, so with both at 0.5 only the position strength is named
    // in the warning.
    for (auto* strength : { &positionStrength, &velocityStrength })
        if (strength->getValue() > 0.0)
        {
            auto* signature = findVariableSignatureOf (strength);
            // The name stays empty when no signature is found for the variable.
            const auto name = signature != nullptr ? signature->getFriendlyName() : juce::String();
            status.setWarning ("Using " + name + " parameter may lead to incorrect physical behaviours and may be removed in future versions");
            return false;
        }
    return true;
}

// Redirects four names that are not declared as variables here to the sub-object or variable
// holding the value; other names go to the base class.
bool LayerBasedField::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "size")
    {
        // With a mapping of another type, "size" falls through to the base class at the end,
        // whereas "position" returns false at once when the placement is of another type.
        if (auto* frustum = dynamic_cast<OrthographicFrustum*> (mapping.get()))
            return frustum->loadVariable (importer, name);
    }
    else if (name == "position")
    {
        if (auto* target = dynamic_cast<PositionOrientation3dPlacement*> (placement.get()))
            return target->loadVariable (importer, name);
        return false;
    }
    else if (name == "directionalStrength")
        return importer.importObject (directionalInfluence);
    else if (name == "orthogonalStrength")
        return importer.importObject (orthogonalInfluence);
    // Reached by names not handled above, and by "size" without an orthographic frustum.
    return Field::loadVariable (importer, name);
}

} // namespace vimor
