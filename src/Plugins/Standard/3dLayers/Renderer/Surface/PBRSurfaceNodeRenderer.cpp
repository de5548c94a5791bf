// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceLegacyInputs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vimor
{
namespace pbrSurfaceNodeRenderer
{
using Input = qel::OwnedPointer<FragmentColorShader> NewGenericPBRSurfaceFragmentColorShader::*;

/** The inputs in the order their helpers are registered. */
constexpr std::array<Input, 6> inputs { &NewGenericPBRSurfaceFragmentColorShader::albedo, &NewGenericPBRSurfaceFragmentColorShader::metallic,
                                        &NewGenericPBRSurfaceFragmentColorShader::roughness, &NewGenericPBRSurfaceFragmentColorShader::normal,
                                        &NewGenericPBRSurfaceFragmentColorShader::emissive, &NewGenericPBRSurfaceFragmentColorShader::occlusion };

/** An accessor to a member of the renderer's surface shader. */
template <class Member>
qel::VariableAccessor shaderMember (Member NewGenericPBRSurfaceFragmentColorShader::*member)
{
    // The cast is unchecked, so the accessor may only be used on a PBRSurfaceNodeRenderer. It
    // gives the address of the shader's own member: the property has no second copy to keep in
    // step.
    return [member] (qel::Object& object) -> qel::Object* { return &(static_cast<PBRSurfaceNodeRenderer&> (object).getSurfaceShader().*member); };
}

/** Whether the program's map terms r = level (2 red - 1) and g = level (1 - 2 green), in the
    floats it is given, are both zero for every fragment: a uniform normal input of red and
    green 0.5 at a finite level, or level 0 with finite channels. */
bool tiltsNothing (const NewGenericPBRSurfaceFragmentColorShader& shader)
{
    // Only a uniform colour can be judged here, without evaluating the input for each pixel; any
    // other kind of colorizer counts as tilting.
    auto* uniform = qel::dynamicCast<UniformColorizer> (shader.normal.get());
    if (uniform == nullptr)
        return false;
    // The conversion to float comes before the tests, so a red of 0.500000001 rounds to 0.5f and
    // counts as flat.
    const auto red = (float) uniform->color.getRed(), green = (float) uniform->color.getGreen();
    const auto level = (float) shader.normalLevel.getValue();
    // Both terms hold a zero factor, 2 * 0.5 - 1 and 1 - 2 * 0.5. An infinite or NaN level times
    // zero would be NaN, not zero, hence the finite test.
    if (red == 0.5f && green == 0.5f)
        return std::isfinite (level);
    // The same product with the roles exchanged: the level is the zero factor, so the channels
    // must be finite.
    return level == 0.0f && std::isfinite (red) && std::isfinite (green);
}
} // namespace pbrSurfaceNodeRenderer

using pbrSurfaceNodeRenderer::shaderMember;

// Each property is reached through the surface shader, so editing it changes the shader directly.
// The inputs read as data (metallic, roughness, normal, occlusion) carry ignoreGamma, while the
// two colours, albedo and emissive, do not.
void PBRSurfaceNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    using S = NewGenericPBRSurfaceFragmentColorShader;
    c.variableThrough (shaderMember (&S::metallicFactor), "Percentage", "metallicFactor", { { "default", "1.0" } });
    c.variableThrough (shaderMember (&S::roughnessFactor), "Percentage", "roughnessFactor", { { "default", "1.0" } });
    c.variableThrough (shaderMember (&S::normalLevel), "UnboundedPercentage", "normalLevel", { { "default", "1.0" } });
    c.variableThrough (shaderMember (&S::albedo), "OwnedPointer(FragmentColorShader)", "albedo",
                       { { "default", "=> 'UniformColorizer { color = { red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0 } }" }, { "displayInElementTree", "True" } });
    // Red 0 times any finite factor is 0, so metallicFactor shows no effect until this input is
    // changed; the same holds for roughness and its factor.
    c.variableThrough (shaderMember (&S::metallic), "OwnedPointer(FragmentColorShader)", "metallic",
                       { { "default", "=> 'UniformColorizer { color = { red = 0.0, green = 0.0, alpha = 1.0} }" }, { "displayInElementTree", "True" }, { "ignoreGamma", "True" } });
    c.variableThrough (shaderMember (&S::roughness), "OwnedPointer(FragmentColorShader)", "roughness",
                       { { "default", "=> 'UniformColorizer { color = { red = 0.0, green = 0.0, alpha = 1.0} }" }, { "displayInElementTree", "True" }, { "ignoreGamma", "True" } });
    // Red and green 0.5 make this default one that tiltsNothing accepts at any finite normalLevel.
    c.variableThrough (shaderMember (&S::normal), "OwnedPointer(FragmentColorShader)", "normal",
                       { { "default", "=> 'UniformColorizer { color = { red = 0.5, green = 0.5, blue = 1.0, alpha = 1.0} }" },
                         { "displayInElementTree", "True" },
                         { "ignoreGamma", "True" } });
    c.variableThrough (shaderMember (&S::emissive), "OwnedPointer(FragmentColorShader)", "emissive",
                       { { "default", "=> 'UniformColorizer { color = { red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0} }" }, { "displayInElementTree", "True" } });
    c.variableThrough (shaderMember (&S::occlusion), "OwnedPointer(FragmentColorShader)", "occlusion",
                       { { "default", "=> 'UniformColorizer { color = { red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0} }" },
                         { "displayInElementTree", "True" },
                         { "ignoreGamma", "True" } });
}

PBRSurfaceNodeRenderer::PBRSurfaceNodeRenderer()
{
    surfaceShader.setParent (this);
}

PBRSurfaceNodeRenderer::~PBRSurfaceNodeRenderer()
{
    // The body of the destructor runs before surfaceShader is destroyed, so the inputs are
    // released while the shader and its parent link still exist.
    for (auto input : pbrSurfaceNodeRenderer::inputs)
        (surfaceShader.*input).set (nullptr, false);
}

// Brings the one surface shader up to date and returns it. The caller gets a pointer to a member,
// which it must not delete and whose opacity the next call overwrites. Defaults filled in here
// stay in the shader, so later calls find those inputs set; the default object itself is skipped,
// as it has nothing else to copy from.
FragmentColorShader* PBRSurfaceNodeRenderer::prepareFragmentShader (GraphicsRenderer& renderer, Geometry&, double incomingOpacity)
{
    setLinearColorSpace (renderer.getRenderingGamma().getValue() == 1.0);
    // An input left empty takes a copy of its declared default: the program needs all six.
    for (auto input : pbrSurfaceNodeRenderer::inputs)
        if (auto& pointer = surfaceShader.*input; pointer.get() == nullptr && getClass() != nullptr)
            if (auto* defaults = qel::dynamicCast<PBRSurfaceNodeRenderer> (getClass()->getDefaultObject()); defaults != nullptr && defaults != this)
                if (auto* declared = (defaults->surfaceShader.*input).get())
                    pointer.set (declared->clone (nullptr), true);
    // The incoming opacity already carries the renderer's: it acts once.
    surfaceShader.opacity.setValue (std::clamp (incomingOpacity, 0.0, 1.0), true);
    // This follows the filling of empty inputs because it reads the normal one: an empty normal
    // that has just taken the default of 0.5, 0.5 gives true. It is worked out again at each call,
    // so a changed normal or normalLevel counts at the next draw.
    surfaceShader.flatNormal.setValue (pbrSurfaceNodeRenderer::tiltsNothing (surfaceShader), true);
    return &surfaceShader;
}

void PBRSurfaceNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    PBRBasedNodeRenderer::renderGeometry (renderer, interpreter, geometry, shader);
    // The helpers come after the base's drawing, in the order of the inputs array; an empty input
    // is passed over.
    for (auto input : pbrSurfaceNodeRenderer::inputs)
        if (auto* colorizer = (surfaceShader.*input).get())
            colorizer->recordAsHelper (renderer);
}

//==============================================================================
bool PBRSurfaceNodeRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // This test looks at the suffix alone, so a name ending in "Texture" does not go straight to
    // the base. The loader calls this method again with the shortened name: "normalTexture" comes
    // back as "normal" and then takes the base path.
    if (isLegacyPBRInputName (name))
        return loadLegacyPBRInput (importer, *this, name);
    return PBRBasedNodeRenderer::loadVariable (importer, name);
}

qel::Object* PBRSurfaceNodeRenderer::getVariableByName (const juce::String& name) const
{
    // Unlike loadVariable, this accepts just the six exact names; another name ending in "Texture"
    // gives null here and is looked up by the base.
    if (auto* input = findLegacyPBRInput (*this, name))
        return input;
    return PBRBasedNodeRenderer::getVariableByName (name);
}

} // namespace vimor
