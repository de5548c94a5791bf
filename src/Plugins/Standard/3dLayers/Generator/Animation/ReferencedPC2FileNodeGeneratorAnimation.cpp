// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <cmath>

namespace vimor
{
namespace
{
/** The colour shader of every normals pass, made on first use and kept until the program ends. */
FragmentColorShader* getSharedColorAttributesShader()
{
    // The static's initialiser runs once, even with several threads. A null result is kept as
    // well: if the class is not found at the first call, later calls do not look again.
    static FragmentColorShader* const shared = []() -> FragmentColorShader* {
        auto* cls = qel::findClassByName ("ColorAttributesFragmentColorShader");
        auto* shader = cls != nullptr ? dynamic_cast<FragmentColorShader*> (cls->createObject (nullptr)) : nullptr;
        // This extra reference is never given back here, so users that take and drop their own
        // references do not bring the count to zero.
        if (shader != nullptr)
            shader->addReference();
        return shader;
    }();
    return shared;
}

// Leaves a pointer alone that already has the wanted target, so animateWith can pass the same
// objects on each call without setting them again.
template <class P, class T>
void setIfDifferent (P& pointer, T* value)
{
    if (pointer.get() != value)
        pointer.set (value, true);
}
} // namespace

void ReferencedPC2FileNodeGeneratorAnimation::declareVariables (qel::DeclarationContext& c)
{
    c.variable<ReferencedPC2FileNodeGeneratorAnimation, FileReference> (&ReferencedPC2FileNodeGeneratorAnimation::file, "FileReference(PC2FileContent)", "file");
    // The lambda reaches into the inner modifier, so the exposed variable and the one
    // updateLoopLength writes are one object, with no second copy to keep in step.
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<ReferencedPC2FileNodeGeneratorAnimation&> (o).modifier.transport; },
                       "StandalonePlayableCueTransport", "transport", { { "timeBaseEditable", "True" } });
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<ReferencedPC2FileNodeGeneratorAnimation&> (o).modifier.autoloopStart; }, "Seconds",
                       "autoloopStart", { { "default", "0" } });
}

ReferencedPC2FileNodeGeneratorAnimation::ReferencedPC2FileNodeGeneratorAnimation()
{
    qel::parentDeclaredMembers (*this);
    // These objects are not among the variables declared above, so they get their parent by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &applyNormals, &modifier, &modified, &output, &recomputeNormals })
        member->setParent (this);
    // The fixed part of the chain: modified puts modifier over the incoming mesh, and output puts
    // applyNormals over modified. The pointers that depend on the incoming mesh are filled in by
    // animateWith.
    modified.modifier.set (&modifier, false);
    output.geometry.set (&modified, false);
    output.modifier.set (&applyNormals, false);
    output.concreteModifier.set (&modifier, false);
}

ReferencedPC2FileNodeGeneratorAnimation::~ReferencedPC2FileNodeGeneratorAnimation()
{
    // The inner objects point at one another and at the caller's mesh. Clearing the pointers in
    // the body, while all members still exist, means that none is left pointing at a member
    // already destroyed.
    normalsPass.release();
    applyNormals.geometry.set (nullptr, false);
    applyNormals.normals.set (nullptr, false);
    recomputeNormals.geometry.set (nullptr, false);
    output.concreteGeometry.set (nullptr, false);
    output.concreteModifier.set (nullptr, false);
    output.modifier.set (nullptr, false);
    output.geometry.set (nullptr, false);
    modified.modifier.set (nullptr, false);
    modified.geometry.set (nullptr, false);
}

//==============================================================================
std::int64_t ReferencedPC2FileNodeGeneratorAnimation::getBufferTextureLimit()
{
    auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (getGraphicsContext());
    return gl != nullptr ? (std::int64_t) gl->getFunctions().getMaxTextureBufferSize() : 0;
}

Geometry* ReferencedPC2FileNodeGeneratorAnimation::animateGeometry (Geometry* input)
{
    // Clearing the message here keeps checkValidity from reporting an earlier mesh's problem when
    // there is nothing to animate.
    if (input == nullptr)
    {
        message = {};
        return nullptr;
    }
    return animateWith (*input, getContent());
}

Geometry* ReferencedPC2FileNodeGeneratorAnimation::animateWith (Geometry& geometry, PC2FileContent* content)
{
    message = {};
    auto* input = &geometry;
    std::uint64_t count = 0;
    if (input->getVertexToPositions (count) != nullptr && count != 0)
    {
        // With topology but no cache the message stays empty, so a cache that has yet to load does
        // not count as an error of this method.
        if (content == nullptr)
            return input;
        // A different count is reported but does not stop the animation: the chain is still set
        // up, and points the cache lacks keep their vertices as they are.
        if ((std::uint64_t) content->numVertices.getValue() != count)
            message = "The input geometry and the PC2 file have different number of topology vertices (" + juce::String ((juce::int64) count) + " in geometry and " + juce::String (content->numVertices.getValue()) + " in PC2 file)";
    }
    else
    {
        message = "The input geometry has no information on topology (please use .obj format and put this modifier first)";
    }
    if (content != nullptr)
    {
        // An empty cache moves nothing; a cache the card cannot sample is not bound at all.
        if (content->numVertices.getValue() <= 0)
            return input;
        // The comparison is in floats, not points: 10,000 points over 100 samples need 3,000,000.
        // A limit of 0 means unknown and skips the check.
        const auto limit = getBufferTextureLimit();
        if (limit > 0 && content->positions.getNumElements() > (std::uint64_t) limit)
        {
            message = "The PC2 file is too large for this graphics card";
            return input;
        }
    }

    // The modifier gets the content passed in, not getContent(), which is how animateWith can play
    // another cache without replacing the loaded one.
    setIfDifferent (modifier.data, content);
    updateFrameRate();
    // Null for an input of another geometry type; modifier.geometry and output.concreteGeometry
    // are then cleared and do not keep the previous mesh.
    auto* mesh = dynamic_cast<BufferArrayGeometry*> (input);
    setIfDifferent (modifier.geometry, mesh);
    setIfDifferent (modified.geometry, input);

    // Further calls with the same frame number reuse the texture. The number is stored even when
    // the pass returns null, so a failed pass is tried again only once the number changes.
    if (const int frame = getFrameNumber(); frame != lastNormalsFrame)
    {
        // The pass draws modified, the mesh already moved but without applyNormals. Drawing output
        // instead would read the normals texture while it is being made.
        auto* normals = computeNormalsTexture (modified, message);
        applyNormals.normals.set (normals, true);
        lastNormalsFrame = frame;
    }
    setIfDifferent (applyNormals.geometry, static_cast<Geometry*> (&modified));
    setIfDifferent (output.concreteGeometry, mesh);
    return &output;
}

// Doubles a texel count until it exceeds three per position, then takes the side of a square that
// holds it. For 100 positions, 300 texels lead to 512, whose root is cut to 22; since 22 × 22 =
// 484 is too small, the side becomes 23.
int ReferencedPC2FileNodeGeneratorAnimation::getNormalsTargetSide (std::uint64_t numPositions)
{
    std::uint64_t texels = 4;
    while (texels <= 3 * numPositions)
        texels *= 2;
    auto side = (std::uint64_t) std::sqrt ((double) texels);
    // Makes up for the cut fraction and for any rounding of the floating-point root, so the square
    // never has fewer than the wanted texels.
    while (side * side < texels)
        ++side;
    return (int) side;
}

graphics::Sampler2d* ReferencedPC2FileNodeGeneratorAnimation::computeNormalsTexture (Geometry& mesh, juce::String& result)
{
    std::uint64_t count = 0;
    if (mesh.getVertexToPositions (count) == nullptr || count == 0)
    {
        result = "The input gometry has no topology informations (please use .obj format and place the modifier first)";
        return nullptr;
    }
    const int side = getNormalsTargetSide (count);
    // The shader's resolution is kept equal to the side given to normalsPass below, and is written
    // only when it differs, as the side depends on the position count alone and seldom changes
    // between frames.
    for (const char* name : { "width", "height" })
        if (auto* dimension = dynamic_cast<qel::Integer*> (recomputeNormals.outputResolution.getVariableByName (name)); dimension != nullptr && dimension->getValue() != side)
            dimension->setValue (side, true);
    setIfDifferent (recomputeNormals.geometry, &mesh);
    normalsPass.setResolution (side, side);
    // Both checks come before beginRender, so this exit has no render to finish. The context is
    // the one preload passes to initialize.
    if (normalsPass.getGraphicsContext() == nullptr || ! normalsPass.prepareFrameBuffer())
    {
        result = "Failed to start framebuffer rendering (not enough video memory ?)";
        return nullptr;
    }
    // The target holds vector sums, not colours. Gamma 1 keeps them linear, the zero background is
    // the start of each sum, and without clamping negative components and values above 1 survive.
    normalsPass.setGamma (graphics::GammaValue (1.0));
    normalsPass.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    auto& pass = *normalsPass.getRenderer();
    pass.setClampColor (false);
    // Linear dodge adds what is drawn to what is there, so faces sharing a position accumulate:
    // normals (0, 0, 1) and (0, 1, 0) give (0, 1, 1).
    pass.pushBlendingMode (BlendingMode::linearDodge);
    if (! pass.setFragmentColorShader (getSharedColorAttributesShader(), &recomputeNormals))
    {
        result = "Failed to start rendering pass !";
        // The render has begun and the blending mode is pushed, so both are undone before leaving.
        // The shader was not set, hence no endFragmentColorShader here.
        pass.popBlendingMode();
        normalsPass.finishRender (getFrameNumber());
        return nullptr;
    }
    mesh.render (pass, GeometryProperty::triangles, 1);
    pass.endFragmentColorShader();
    pass.popBlendingMode();
    auto* texture = normalsPass.finishRenderAndGetOutput (getFrameNumber());
    if (texture == nullptr)
    {
        result = "failed to grab the texture fromp framebuffer";
        return nullptr;
    }
    // The texels are read back as vectors, so a gamma conversion on sampling would bend their
    // directions.
    texture->ignoreGamma.setValue (true, true);
    // The sampler is a member of the texture and is valid only as long as that texture; callers
    // must not delete it.
    return &texture->sampler;
}

//==============================================================================
void ReferencedPC2FileNodeGeneratorAnimation::childChanged (qel::Object* child, qel::Object* origin)
{
    // The exposed variables are the element's children: their changes skip the modifier otherwise.
    if (child == &modifier.transport || child == &modifier.autoloopStart)
        modifier.childChanged (child, origin);
    FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>::childChanged (child, origin);
}

void ReferencedPC2FileNodeGeneratorAnimation::updateFrameRate()
{
    auto* timeBase = modifier.transport.timeBase.get();
    // Without a time base the rate is 0, for which updateLoopLength leaves the loop and the
    // transport's length as they are.
    const double rate = timeBase != nullptr ? timeBase->getFrameRate() : 0.0;
    if (modifier.transportFrameRate.getValue() != rate)
        modifier.transportFrameRate.setValue (rate, true);
}

// Null content returns at once, leaving the modifier and the file's counts as they were.
void ReferencedPC2FileNodeGeneratorAnimation::onContentChanged()
{
    auto* content = getContent();
    if (content == nullptr)
        return;
    {
        // The loop is measured against the cache at the transport's rate, not the default one:
        // content loaded at preload comes before the first update has taken the time base from
        // the context.
        const qel::VolatileTransactionBuilder guard (modifier);
        // The cache is set last because setting it measures the loop at the current rate. With 100
        // samples at 25 per second it lasts 4 s and an autoloopStart of 1.5 s stays; at the
        // default 50 it would last 2 s and the value would be cut to 1 s, which the right rate
        // would not restore.
        modifier.transport.updateTimeBase();
        updateFrameRate();
        modifier.data.set (content, true);
    }
    if (auto* pc2 = qel::dynamicCast<PC2File> (file.resolveFile (true).get()))
    {
        const auto points = content->numVertices.getValue();
        // A cache without points has no samples to count.
        const auto samples = points > 0 ? (int) (content->positions.getNumElements() / (3 * (std::uint64_t) points)) : 0;
        const qel::VolatileTransactionBuilder guard (*pc2);
        pc2->numVertices.setValue (points, true);
        pc2->numSamples.setValue (samples, true);
    }
}

bool ReferencedPC2FileNodeGeneratorAnimation::preload()
{
    FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>::preload();
    auto& parameters = normalsPass.getParameters();
    // The parameters outlive unload, so the target is added only when there is none; a second
    // preload must not append another.
    if (parameters.renderTargets.size() == 0)
    {
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr16Bits, false, true,
                                         graphics::CubeFace::positiveX);
        // Neighbouring texels belong to different positions or vectors, and smaller mip levels
        // would average them together.
        parameters.enableMipMapping.setValue (false, true);
    }
    // Without a graphics context the pass stays uninitialised here, and computeNormalsTexture
    // tests for a context before it draws.
    if (auto* context = getGraphicsContext())
        normalsPass.initialize (context, this, getFriendlyName() + ": Recompute Normals", false);
    return true;
}

void ReferencedPC2FileNodeGeneratorAnimation::unload()
{
    normalsPass.release();
    // The pass has been released, so the stored frame no longer stands for a usable texture.
    // Resetting it makes the next animateWith draw the normals again even if the frame number has
    // not moved.
    lastNormalsFrame = -1;
    FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>::unload();
}

bool ReferencedPC2FileNodeGeneratorAnimation::checkValidity (qel::SuccessStatus& result)
{
    if (! FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>::checkValidity (result))
        return false;
    if (message.isNotEmpty())
    {
        result.setError (message);
        return false;
    }
    return true;
}

qel::Object* ReferencedPC2FileNodeGeneratorAnimation::findCueTransport()
{
    return &modifier.transport;
}

bool ReferencedPC2FileNodeGeneratorAnimation::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // No declared variable has this name, so it is handled here and not passed on to the base. The
    // rate goes into the transport's time base, from which updateFrameRate later copies it to the
    // modifier.
    if (name == "fileFrameRate")
    {
        qel::Frequency rate;
        if (! importer.importObject (rate))
            return false;
        auto& timeBase = modifier.transport.timeBase;
        timeBase.enabled.setValue (true, true);
        if (auto* value = timeBase.get())
            value->setFromReal (rate.getValue());
        return true;
    }
    return FileLoaderElement<NodeGeneratorAnimation, PC2FileContent>::loadVariable (importer, name);
}

//==============================================================================
juce::String PC2FileToReferencedNodeGenerator::toString() const
{
    return "Reference as animation";
}

bool PC2FileToReferencedNodeGenerator::canConvertTyped (const PC2File&) const
{
    return true;
}

bool PC2FileToReferencedNodeGenerator::convertTyped (qel::ExecutionContext&, const PC2File& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<ReferencedPC2FileNodeGeneratorAnimation>();
    auto* animation = cls != nullptr ? qel::dynamicCast<ReferencedPC2FileNodeGeneratorAnimation> (cls->createObject (nullptr)) : nullptr;
    // Covers an unregistered class as well as a failed creation; target is left untouched.
    if (animation == nullptr)
        return false;
    target.set (animation, true);
    // The animation needs a mutable file: once the cache has loaded, onContentChanged writes its
    // point and sample counts to the file referenced here.
    animation->file.setFile (const_cast<PC2File*> (&file));
    return true;
}

} // namespace vimor
