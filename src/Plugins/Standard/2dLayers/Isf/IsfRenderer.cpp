// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Isf/IsfRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"

namespace vimor
{
namespace
{
// Renders the passes of an ISF file and returns the texture of the last one drawn. setup() wraps
// the file's code in generated GLSL and gives each pass two shaders and a frame buffer, with a
// second buffer for a persistent pass. render() then runs the passes in order, binding the targets
// of earlier passes and the previous frame of persistent ones. It needs setup() to have run for
// the current content, and release() drops the passes before they are built again.
const char* const prelude = "mat3 isfuv2kglsl(const in vec2 uv) {return mat3(vec3(0.00001, 0.0, 0), vec3(0.0, 0.00001, 0), vec3(uv.x, 1.0 - uv.y, 1.0));}\n"
                            "#define IMG_THIS_PIXEL(texture) texture.compute(isfuv2kglsl(vv_FragNormCoord))\n"
                            "#define IMG_THIS_NORM_PIXEL(texture) texture.compute(isfuv2kglsl(vv_FragNormCoord))\n"
                            "#define IMG_PIXEL(texture, px) texture.compute(isfuv2kglsl((px) / vec2(texture.getResolution())))\n"
                            "#define IMG_NORM_PIXEL(texture, uv) texture.compute(isfuv2kglsl(uv))\n"
                            "#define IMG_SIZE(texture) vec2(texture.getResolution())\n";

// The entries set the ISF globals through these: written ahead of the file's code, the
// assignments come before its reads in the generated source, which the GLSL compiler checks.
const char* const vertexSetter = "void isf_setVertex(const in vec4 position, const in vec2 uv) {gl_Position = position; vv_FragNormCoord = uv;}\n";
// gl_FragCoord is an ordinary global here, computed in pixels from the normalized position: uv
// (0.5, 0.5) with size (640, 360) gives (320, 180).
const char* const fragmentSetter = "void isf_setFragment(const in vec2 uv, const in vec2 size) {vv_FragNormCoord = uv; gl_FragCoord = uv * size;}\n";

// Both stages start with this block, so an input or imported image has the same name and type in
// each. TIME is declared only when the content is marked as using it.
juce::String uniformBlock (const IsfFileContent& content)
{
    juce::String text;
    if (content.usesTime.getValue())
        text << "uniform float TIME;\n";
    for (auto& input : content.inputs)
        text << "uniform " << input.glslType << " " << input.name << ";\n";
    for (auto& image : content.importedImages)
        text << "uniform Texture " << image.name << ";\n";
    return text;
}

// A version such as "2.0" makes isf_FragNormCoord another name for vv_FragNormCoord; other
// versions get no alias.
juce::String versionDefinition (const IsfFileContent& content)
{
    return content.isfVersion.getValue().startsWith ("2") ? "#define isf_FragNormCoord vv_FragNormCoord\n" : "";
}

// Null means the frame buffer has no output yet; render() replaces it with the fallback texture
// when binding targets.
Texture* firstOutput (FrameBufferRenderer& frameBuffer)
{
    auto& outputs = frameBuffer.getOutputs();
    return outputs.empty() ? nullptr : outputs.front().get();
}

template <class Shader>
void declareStageVariables (qel::DeclarationContext& c)
{
    c.variable (&Shader::RENDERSIZE, "Vector2d", "RENDERSIZE");
    c.variable (&Shader::PASSINDEX, "Integer", "PASSINDEX");
    c.variable (&Shader::DATE, "Vector4d", "DATE");
    // The source code is reached through a function instead of a member pointer and is published
    // under the shorter name "sourceCode". The cast requires the object to be of the Shader type
    // given to the template.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<Shader&> (object).shaderSourceCode; }, "ShaderSourceCode",
                       "sourceCode");
}
} // namespace

//==============================================================================
void IsfVertexShader::declareVariables (qel::DeclarationContext& c)
{
    declareStageVariables<IsfVertexShader> (c);
}

IsfVertexShader::IsfVertexShader() : IsfCustomShader (staticMetaClass)
{
    // The members differ in type, so the list converts them to qel::Object pointers to give them
    // their parent in one loop.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &RENDERSIZE, &PASSINDEX, &DATE })
        member->setParent (this);
}

void IsfFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    declareStageVariables<IsfFragmentShader> (c);
}

IsfFragmentShader::IsfFragmentShader() : IsfCustomShader (staticMetaClass)
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &RENDERSIZE, &PASSINDEX, &DATE })
        member->setParent (this);
}

//==============================================================================
void IsfRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IsfRenderer::quality, "RenderingParameters", "quality");
    c.variable (&IsfRenderer::outputPass, "StringWithChoices", "outputPass", { { "advanced", "True" } });
    c.variable (&IsfRenderer::qualityEditable, "Boolean", "qualityEditable", { { "advanced", "True" } });
}

IsfRenderer::IsfRenderer() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

IsfRenderer::~IsfRenderer() = default;

bool IsfRenderer::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &quality)
    {
        // The dependency is declared before the value is tested, so it is recorded on both
        // outcomes and the answer can be asked again when setup() changes qualityEditable.
        declarator.declareDependency (const_cast<qel::Boolean*> (&qualityEditable));
        if (! qualityEditable.getValue())
            return false;
    }
    return Object::isVariableEditable (variable, declarator);
}

IsfFileContent* IsfRenderer::getContent() const
{
    return qel::dynamicCast<IsfFileContent> (const_cast<qel::ObjectWeakPointer&> (content).get());
}

// The order matters: uniforms and globals come first, then the setter and the IMG_ macros that use
// them, and the file's code last. The macros flip the vertical axis, so uv (0.25, 0.25) is looked
// up at (0.25, 0.75). IMG_PIXEL first divides by the texture's resolution: pixel (50, 25) of a 200
// by 100 texture is that same uv.
juce::String IsfRenderer::vertexText (const IsfFileContent& c)
{
    return uniformBlock (c) + versionDefinition (c) + "vec4 gl_Position;\nvec2 vv_FragNormCoord;\n" + vertexSetter + prelude + c.vertexSourceCode.getValue();
}

juce::String IsfRenderer::fragmentText (const IsfFileContent& c)
{
    auto text = uniformBlock (c);
    // Named targets become textures that the passes can read, under the names render() binds. A
    // pass without a target has no name to be read by and is skipped.
    for (auto& pass : c.passes)
        if (pass.target.isNotEmpty())
            text << "uniform Texture " << pass.target << ";\n";
    return text + versionDefinition (c) + "vec2 gl_FragCoord;\nvec2 vv_FragNormCoord;\nvec4 gl_FragColor;\n" + fragmentSetter + prelude + c.body;
}

// The last component is the local time of day in seconds: 01:02:03.500 gives (1 * 60 + 2) * 60 + 3
// + 0.5 = 3723.5. The month is juce::Time's, which counts from 0 for January.
glm::vec4 IsfRenderer::currentDate()
{
    const auto now = juce::Time::getCurrentTime();
    const float seconds = (float) (((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds())) + (float) now.getMilliseconds() / 1000.0f;
    return { (float) now.getYear(), (float) now.getMonth(), (float) now.getDayOfMonth(), seconds };
}

void IsfRenderer::setup (graphics::GraphicsContext* context, IsfFileContent* newContent, qel::DynamicVariableVector* variables)
{
    content.set (newContent, true);
    dynamicVariables.set (variables, false);
    if (newContent == nullptr)
        return;
    const auto count = newContent->passes.size();
    // New slots are null and are filled in the loop below, so after setup() every entry points to
    // a pass, which render() and release() rely on.
    passes.resize (count);
    const auto vertex = vertexText (*newContent);
    const auto fragment = fragmentText (*newContent);
    juce::StringArray names;
    for (size_t j = 0; j < count; ++j)
    {
        if (passes[j] == nullptr)
            passes[j] = std::make_unique<Pass>();
        auto& pass = *passes[j];
        const auto& declaration = newContent->passes[j];
        names.add (declaration.target);
        // Every pass gets the same two texts; PASSINDEX, counted from 0, is what lets the file's
        // code tell them apart.
        pass.vertexShader.shaderSourceCode.setValue (vertex, true);
        pass.vertexShader.shaderOwner.set (variables, false);
        pass.vertexShader.PASSINDEX.setValue ((int) j, true);
        pass.fragmentShader.shaderSourceCode.setValue (fragment, true);
        pass.fragmentShader.shaderOwner.set (variables, false);
        pass.fragmentShader.PASSINDEX.setValue ((int) j, true);
        // A float target stores 32-bit values, so results outside the 0 to 1 range survive until a
        // later pass or frame reads them.
        const auto pixelType = declaration.floatTarget ? graphics::PixelType::hdr32Bits : graphics::PixelType::clamped8Bits;
        pass.frameBuffer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, pixelType,
                                                               false, true, graphics::CubeFace::positiveX);
        pass.frameBuffer.initialize (context, this, declaration.target, false);
        // A persistent pass reads its previous picture while drawing the next, so it needs two
        // buffers of the same format. For other passes the alternate buffer is never initialized,
        // and render() never picks it.
        if (declaration.persistent)
        {
            pass.alternateFrameBuffer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                                            pixelType, false, true, graphics::CubeFace::positiveX);
            pass.alternateFrameBuffer.initialize (context, this, declaration.target + "-2", false);
        }
    }
    outputPass.setChoices (names);
    // The quality settings apply only to a last pass without a target, the same condition render()
    // tests before calling configure(). With no passes, the count test keeps back() from being
    // called on an empty vector.
    qualityEditable.setValue (count > 0 && newContent->passes.back().target.isEmpty(), true);
}

Texture* IsfRenderer::render (glm::vec2 layerSize, std::int64_t frameNumber, const graphics::GammaValue& gamma, Texture* inputTexture)
{
    lastRendered = nullptr;
    auto* c = getContent();
    // Editing the source parses into the same content object, so its pass list can change before
    // the passes are rebuilt. Comparing the sizes keeps the loops below from indexing past either
    // list.
    if (c == nullptr || passes.empty() || passes.size() != c->passes.size())
        return nullptr;
    // Read once per call, so that all passes of a frame see the same time.
    const auto date = currentDate();

    // Images read by the passes render first.
    if (auto* variables = qel::dynamicCast<qel::DynamicVariableVector> (dynamicVariables.get()))
        for (int i = 0; i < variables->size(); ++i)
            if (auto* variable = (*variables)[i])
                if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable->getValue()))
                    if (auto* element = qel::dynamicCast<Element> (pointer->get()))
                    {
                        // An image element that is not preloaded yet is initialized here on
                        // demand. The texture returned by getTexture() is ignored; the call is
                        // made for the rendering it causes.
                        if (! element->isPreloaded())
                            element->initializeForRendering (nullptr, false);
                        if (auto* generator = qel::dynamicCast<LayerGenerator> (element))
                            generator->getTexture();
                    }

    // The frame's parity swaps the two buffers of a persistent pass. Frame 4 draws into
    // frameBuffer and reads alternateFrameBuffer, frame 5 does the reverse, so a pass does not
    // read the buffer it is drawing into.
    const bool odd = (frameNumber & 1) != 0;
    const auto count = passes.size();
    for (size_t k = 0; k < count; ++k)
    {
        auto& pass = *passes[k];
        const auto& declaration = c->passes[k];
        for (size_t i = 0; i < count; ++i)
        {
            const auto& target = c->passes[i];
            if (target.target.isEmpty())
                continue;
            Texture* texture = nullptr;
            // A persistent target can be read by every pass, its own included, and shows the
            // buffer not being drawn this frame. A plain target can be read only by later passes;
            // for its own pass and earlier ones the fallback is bound.
            if (i < k || target.persistent)
                texture = firstOutput (target.persistent && ! odd ? passes[i]->alternateFrameBuffer : passes[i]->frameBuffer);
            if (texture == nullptr)
                texture = &getFallbackTexture();
            pass.vertexShader.bindTexture (target.target, texture);
            pass.fragmentShader.bindTexture (target.target, texture);
        }

        // Each pass has its own size, worked out from its declaration and the layer size.
        const auto size = c->evaluatePassSize (declaration, layerSize);
        auto& frameBuffer = declaration.persistent && odd ? pass.alternateFrameBuffer : pass.frameBuffer;
        // Only a last pass without a target follows the quality settings. Other buffers get whole
        // pixels by truncation, 640.7 becoming 640, while RENDERSIZE below keeps the fractional
        // size.
        if (k + 1 == count && declaration.target.isEmpty())
            frameBuffer.configure (quality, size, true, false);
        else
            frameBuffer.setResolution ((int) size.x, (int) size.y);
        frameBuffer.setGamma (gamma);

        // A modifier file without input reads black.
        Texture* input = c->hasInputImage.getValue() ? (inputTexture != nullptr ? inputTexture : &getFallbackTexture()) : nullptr;
        // The name is bound even when the content declares no input image, with a null texture in
        // that case.
        pass.vertexShader.bindTexture ("inputImage", input);
        pass.fragmentShader.bindTexture ("inputImage", input);
        pass.vertexShader.RENDERSIZE.setValue (size, true);
        pass.fragmentShader.RENDERSIZE.setValue (size, true);
        pass.vertexShader.DATE.setValue (date, true);
        pass.fragmentShader.DATE.setValue (date, true);

        // A buffer that cannot be prepared skips its pass and leaves lastRendered at the previous
        // one drawn, so the frame can still return an earlier result.
        if (frameBuffer.prepareFrameBuffer())
        {
            auto* renderer = frameBuffer.getRenderer();
            auto* context = frameBuffer.getGraphicsContext();
            context->disableBlending();
            context->setColorMask (true, true, true, true);
            // A file's own vertex code may move the grid and leave pixels undrawn, so the pass
            // then begins with a transparent black colour. The default vertex code goes straight
            // to drawing.
            if (c->vertexSourceCode.getValue() != IsfFileContent::defaultVertexSource)
                frameBuffer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
            bool programChanged = false;
            // resources is non-null only when renderer is, which is why the next condition can
            // dereference renderer without testing it again.
            auto* resources = renderer != nullptr ? renderer->getStandardResources() : nullptr;
            if (resources != nullptr && context->useProgram (&pass.vertexShader, nullptr, &pass.fragmentShader, nullptr, &renderer->getGlobals(), programChanged))
            {
                auto& grid = resources->getGrid1();
                if (grid.getPrimitives().size() > 0)
                {
                    auto* primitive = grid.getPrimitives()[0];
                    context->drawElements (grid.getBufferArray(), primitive->getType(), primitive->indexBuffer, (int) primitive->getNumIndices(),
                                           graphics::IndexBufferType::uint32, 0);
                }
            }
            // This runs even when the program could not be used, closing the pass that
            // prepareFrameBuffer() opened, and the pass still counts as the last rendered.
            frameBuffer.finishRender (-1);
            lastRendered = &frameBuffer;
        }
        // The test comes after drawing, so the chosen pass is the one returned and later passes
        // are not run. A name that matches no target lets all passes run.
        if (declaration.target == outputPass.getValue())
            break;
    }
    return lastRendered != nullptr ? firstOutput (*lastRendered) : nullptr;
}

// Opaque black, created on first use and then reused for unavailable targets and for a missing
// input picture.
Texture& IsfRenderer::getFallbackTexture()
{
    // Owned by the renderer: a process-wide object would outlive its class when the libraries
    // are loaded again.
    if (fallback.get() == nullptr)
    {
        auto* made = static_cast<UniformTexture*> (qel::classOf<UniformTexture>()->createObject (nullptr));
        made->color.setRGBA (0.0, 0.0, 0.0, 1.0);
        fallback = made;
    }
    return *static_cast<Texture*> (fallback.get());
}

void IsfRenderer::release()
{
    for (auto& pass : passes)
    {
        pass->frameBuffer.release();
        pass->alternateFrameBuffer.release();
    }
    passes.clear();
    // lastRendered points into the passes just destroyed, so it must be cleared with them. With
    // the content cleared too, render() returns null until the next setup(); the fallback texture
    // is kept.
    lastRendered = nullptr;
    content.set (nullptr, true);
}

} // namespace vimor
