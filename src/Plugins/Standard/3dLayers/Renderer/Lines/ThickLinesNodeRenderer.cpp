// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/LineMapShading.h"

namespace vimor
{
namespace
{
/** The map given to renderers saved before the map existed: opaque white fading out to the
    right of the texture. */
const char* const legacyGradient = "{beginColor = { red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0 },\n"
                                   "endColor = { red = 1.0, green = 1.0, blue = 1.0, alpha = 0.0 },\n"
                                   "beginPosition = { x = 0.0, y = 0.5 },\n"
                                   "endPosition = { x = 1.0, y = 0.5 }}";
} // namespace

void ThickLinesAlgorithm::declareAttributes (qel::DeclarationContext& c)
{
    // The inner quotes are part of the attribute's text.
    c.attribute ("friendlyName", "\"Thick Lines Algorithm selector\"");
}

// These texts are the names the values go by in declarations: ThickLinesGeometryShader's default
// spells "algorithm2", so renaming a value means changing that text too.
void ThickLinesAlgorithm::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("algorithm1", algorithm1);
    cls.addValue ("algorithm2", algorithm2);
    cls.addValue ("algorithm3", algorithm3);
    cls.addValue ("algorithm4", algorithm4);
}

//==============================================================================
void ThickLinesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ThickLinesGeometryShader::thickness, "PositivePixels", "thickness", { { "default", "10.0" } });
    c.variable (&ThickLinesGeometryShader::constantSizeInPixels, "Boolean", "constantSizeInPixels", { { "default", "False" } });
    c.variable (&ThickLinesGeometryShader::algorithm, "ThickLinesAlgorithm", "algorithm", { { "default", "\"algorithm2\"" } });
    c.variable (&ThickLinesGeometryShader::miterLimit, "SignedPercentage", "miterLimit", { { "default", "0.75" } });
    // This default is text only; the constructor leaves the pointer without a mask.
    c.variable (&ThickLinesGeometryShader::textureCoordinates, "OwnedPointer(VertexMask)", "textureCoordinates",
                { { "default", "=> 'FunctionVertexMask {mask = => 'TextureCoordinateVertexMask void}" }, { "displayInElementTree", "True" } });
    c.variable (&ThickLinesGeometryShader::textureRepetitions, "Real", "textureRepetitions", { { "default", "1.0" } });
    c.variable (&ThickLinesGeometryShader::textureOffset, "Percentage", "textureOffset", { { "default", "0.0" } });
}

ThickLinesGeometryShader::ThickLinesGeometryShader() : GeometryShader (staticMetaClass)
{
    // ThickLinesAlgorithm starts at algorithm1 by itself, so the declared default has to be set
    // here for a newly built shader to agree with it.
    algorithm.setValue (ThickLinesAlgorithm::algorithm2);
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ThickLinesNodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    // Has to agree with renderGeometry, which draws through renderLinesWithAdjacency.
    c.attribute ("geometryRequirement", "\"linesAdjacency\"");
}

void ThickLinesNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    // autoIlluminate is inherited, so only its default is changed here and no second variable is
    // declared. The constructor sets the same 1.0 on the object.
    c.variableAttribute ("autoIlluminate", "default", "1.0");
    // The declared type names LayerGenerator, but the member is an untyped pointer, which is why
    // prepareLineMapShader casts it before use.
    c.variable (&ThickLinesNodeRenderer::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'UniformLayerGenerator {color = {red = 1., green = 1., blue = 1.}}" }, { "displayInElementTree", "True" } });
}

ThickLinesNodeRenderer::ThickLinesNodeRenderer()
{
    autoIlluminate.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
    // Neither shader is a variable declared by this class, so both are parented by hand. The
    // geometry shader's own variables still appear on the renderer, answered through
    // getEmbeddedShader.
    textureShader.setParent (this);
    geometryShader.setParent (this);
}

ThickLinesNodeRenderer::~ThickLinesNodeRenderer()
{
    // Drawing leaves a texture from map's generator in the shader. Emptying it in the destructor's
    // body drops it while map still exists, since members are destroyed only after the body has
    // run.
    textureShader.texture.set (nullptr, false);
}

bool ThickLinesNodeRenderer::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    // Decided before NodeRenderer::load reads from the importer. Both conditions count: a
    // version-0 state that has a map keeps it, and a version-1 state without one does not get the
    // gradient. Without a current state the load is an ordinary one.
    const bool legacyWithoutMap = state != nullptr && state->getVersion() == 0 && importer.findVariable ("map") == nullptr;
    const bool loaded = NodeRenderer::load (importer);
    // Runs after the normal load so that the load cannot replace the gradient. If the class is not
    // found, the text does not parse or no object is created, map stays as the load left it. The
    // return value is NodeRenderer's alone and does not report this.
    if (legacyWithoutMap)
        if (auto* gradientClass = qel::findClassByName ("LinearGradientLayerGenerator"))
        {
            auto& context = *qel::getExecutionContext();
            if (auto gradient = qel::State::parse (context, legacyGradient, "ThickLinesNodeRenderer::map"))
                if (auto* generator = gradientClass->createObjectFromState (context, gradient, nullptr))
                    map.set (generator, true);
        }
    return loaded;
}

void ThickLinesNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    // Passes the very object that getEmbeddedShader exposes, so an edited thickness or algorithm
    // needs no copying before a draw.
    interpreter.renderLinesWithAdjacency (renderer, geometry, shader, &geometryShader);
}

FragmentColorShader* ThickLinesNodeRenderer::prepareFragmentShader (GraphicsRenderer&, Geometry&, double opacity)
{
    // The result points at the member textureShader, which each successful call fills anew. It
    // must be used before the next call and must not be deleted or kept beyond the renderer's
    // life.
    return prepareLineMapShader (*this, map, textureShader, opacity);
}

} // namespace vimor
