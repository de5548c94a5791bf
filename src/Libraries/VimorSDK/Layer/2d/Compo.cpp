// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Compo.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <numeric>

namespace vimor
{
namespace compoLoading
{
// Draws a list of renderables through one camera into a frame buffer and gives the result out as a
// texture, drawing again when the content version differs from the stamp of the last render.
// postUpdate settles the resolution, the camera in use and the view-projection matrix, whose
// change count can enter that version. getRawTexture then calls renderScene, which may replace
// unchanged bottom renderables by a picture held in keptBottomLayers. preload has to come before
// drawing, as it gives the frame buffer renderer its graphics context, and unload releases what
// was built. On loading, older states are rewritten before the base class reads them.
bool isOwnedPointerToStateOfClass (const qel::State& entry, const char* className)
{
    if (entry.getType() != qel::State::Type::ownedPointerType || entry.getOwnedPointer() == nullptr)
        return false;
    auto* expression = entry.getOwnedPointer()->getClassExpression();
    return expression != nullptr && expression->toString() == className;
}

// Accepts a pointed state of whatever class. Lights and sound tracks are tested with this, so
// their class names play no part in the conversion.
bool isOwnedPointerToState (const qel::State& entry)
{
    return entry.getType() == qel::State::Type::ownedPointerType && entry.getOwnedPointer() != nullptr;
}

// Null gives false, so the result of findVariable can be passed in directly.
bool isList (const std::shared_ptr<qel::State>& state)
{
    return state != nullptr && state->getType() == qel::State::Type::variablesType;
}

// Copying entry by entry through this function keeps the order of a list as well as the difference
// between named and unnamed entries.
void appendEntry (qel::State& list, const juce::String& name, const std::shared_ptr<qel::State>& entry)
{
    if (name.isEmpty())
        list.addUnnamedVariable (entry);
    else
        list.addVariable (name, entry);
}

// Older compositions held their lights and cameras in an "Environment3d" tool, and their sound
// tracks in a list of their own. Only entries of the expected kinds are taken.
void convertLegacyState (qel::State& state)
{
    // Without a list of renderables there is nowhere to move the entries to, so the state is left
    // as it is, tools included.
    auto renderables = state.findVariable ("renderables");
    if (! isList (renderables))
        return;
    // Lights go to front and sound tracks to back. With lights A and B, renderable R and track T,
    // the new list is A, B, R, T.
    std::vector<std::shared_ptr<qel::State>> front, back;

    if (auto tools = state.findVariable ("tools"); isList (tools))
    {
        // Tools are copied to a second list, so nothing is removed from the one being indexed. The
        // copy takes its place only if an environment was found.
        auto keptTools = std::make_shared<qel::State>();
        keptTools->setType (qel::State::Type::variablesType);
        bool toolsChanged = false;
        for (int i = 0; i < tools->getNumVariables(); ++i)
        {
            const auto& entry = tools->getVariable (i);
            if (entry == nullptr || ! isOwnedPointerToStateOfClass (*entry, "Environment3d"))
            {
                appendEntry (*keptTools, tools->getVariableName (i), entry);
                continue;
            }
            toolsChanged = true;
            const auto& environment = entry->getOwnedPointer();
            if (auto lights = environment->findVariable ("lights"); isList (lights))
                for (int l = 0; l < lights->getNumVariables(); ++l)
                    if (const auto& light = lights->getVariable (l); light != nullptr && isOwnedPointerToState (*light))
                        front.push_back (light);
            if (auto environmentCameras = environment->findVariable ("cameras"); isList (environmentCameras))
            {
                // The environment's list replaces the composition's own instead of being merged
                // with it. If several environments have such a list, the last one stays.
                state.removeVariable ("cameras");
                state.addVariable ("cameras", environmentCameras);
            }
        }
        // The index is looked up here and not before the loop, because cameras may have been
        // removed and added in between.
        if (toolsChanged)
            state.setVariableValue (state.getVariableIndex ("tools"), keptTools);
    }

    if (auto soundTracks = state.findVariable ("soundTracks"); isList (soundTracks))
        for (int i = 0; i < soundTracks->getNumVariables(); ++i)
            if (const auto& track = soundTracks->getVariable (i); track != nullptr && isOwnedPointerToState (*track))
                back.push_back (track);

    // With nothing to move, the renderables stay the same list object. An environment without
    // lights has still left the tools by now.
    if (front.empty() && back.empty())
        return;
    auto converted = std::make_shared<qel::State>();
    converted->setType (qel::State::Type::variablesType);
    for (auto& entry : front)
        converted->addUnnamedVariable (entry);
    for (int i = 0; i < renderables->getNumVariables(); ++i)
        appendEntry (*converted, renderables->getVariableName (i), renderables->getVariable (i));
    for (auto& entry : back)
        converted->addUnnamedVariable (entry);
    state.setVariableValue (state.getVariableIndex ("renderables"), converted);
}

glm::mat4 inverseOrIdentity (const glm::mat4& m)
{
    // A determinant of exactly 0 means that there is no inverse. The identity stands in for it, so
    // callers get a usable matrix instead of the result of a division by zero.
    return glm::determinant (m) != 0.0f ? glm::inverse (m) : glm::mat4 (1.0f);
}

} // namespace compoLoading

void Compo::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Compo::rasterizer, "CompoVideoRasterizer", "rasterizer");
    c.variable (&Compo::background, "ColorWithAlpha", "background", { { "default", "{red = 0.0, green = 0.0, blue = 0.0, alpha = 0.0}" }, { "oftenAnimated", "True" } });
    c.variable (&Compo::currentCamera, "WeakPointer(Element)", "currentCamera",
                { { "textWhenEmpty", "\"< Inherited >\"" }, { "defaultValueWidget", "\"ElementWithMappingWeakPointerDefaultWidget\"" } });
    c.variable (&Compo::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    c.variable (&Compo::cameras, "OwnedVector(Camera)", "cameras");
    c.variable (&Compo::defaultCamera, "AffineCamera", "defaultCamera", { { "advanced", "True" }, { "visible", "False" } });
    c.variable (&Compo::renderables, "OwnedVector(Renderable)", "renderables");
    c.variable (&Compo::baker, "OwnedPointer(CompoBaker)", "baker", { { "advanced", "True" }, { "visible", "False" } });
}

Compo::Compo()
{
    qel::parentDeclaredMembers (*this);
    // scene is not among the variables given in declareVariables, so it gets its parent by a call
    // of its own.
    scene.setParent (this);
    background.setRGBA (0.0, 0.0, 0.0, 0.0);
    baker.setFlag (flagPropagateChildrenChanges);
    cameras.setFlag (flagPropagateChildrenChanges);

    // pi / 10 is 18 degrees, so the two angles passed are -18 and 18 degrees.
    auto* placement = new TargetOrientationDistance3dPlacement (glm::vec3 (0.0f), 3.5, glm::vec3 (-glm::pi<float>() / 10.0f, glm::pi<float>() / 10.0f, 0.0f));
    defaultCamera.placement.set (placement, false);
    // The class is looked up by name and may not be registered. No frustum is set then, which is
    // why postUpdate tests the default camera's frustum for null.
    if (auto* frustumClass = qel::findClassByName ("FieldOfViewPerspectiveFrustum"))
        defaultCamera.frustum.set (dynamic_cast<Frustum*> (frustumClass->createObject (nullptr)), false);
}

Compo::~Compo()
{
    // Gives back the use this composition has counted on its camera, without notification since
    // the object is going away.
    setCameraInUse (nullptr, false);
}

//==============================================================================
Compo* Compo::findEnclosingCompo (const qel::Object& object)
{
    // The walk starts at the parent, so a composition is not its own enclosing one.
    // getCurrentCamera relies on this to end its recursion.
    for (auto* o = object.getParent(); o != nullptr; o = o->getParent())
        if (auto* compo = dynamic_cast<Compo*> (o))
            return compo;
    return nullptr;
}

Camera& Compo::getCurrentCamera()
{
    // Four sources are tried in order: the chosen element if it is active, the single scene target
    // of the layer holding this composition, the enclosing composition's camera if it is affine,
    // and defaultCamera. The last one exists at all times, so a reference can be returned in each
    // case.
    if (auto* target = dynamic_cast<Element*> (currentCamera.get()); target != nullptr && isActivationOn (*target))
    {
        if (auto* camera = dynamic_cast<Camera*> (target))
            return *camera;
        // Any other element is looked through by its projection volume: a stage element's
        // placement, with a projector's or a mapping element's frustum.
        glm::mat4 matrix (1.0f);
        auto* frustum = getProjectionFrustum (*target, matrix);
        // The placement is created on the first such call and reused afterwards. internalCamera is
        // one shared object, so a later call rewrites the camera that an earlier call returned.
        if (internalCamera.getPlacement() == nullptr)
            internalCamera.placement.set (new Matrix3dPlacement(), false);
        if (auto* placement = dynamic_cast<Matrix3dPlacement*> (internalCamera.getPlacement()))
            placement->matrix.setMatrix (matrix);
        if (frustum != nullptr)
        {
            // With equal classes the values are copied into the existing frustum and no object is
            // replaced. A frustum of another class has to be cloned, because the existing one
            // cannot take its place.
            auto* own = internalCamera.getFrustum();
            if (own != nullptr && own->getClass() == frustum->getClass())
                frustum->copyTo (*own);
            else
                internalCamera.frustum.set (dynamic_cast<Frustum*> (frustum->clone (nullptr)), false);
        }
        return internalCamera;
    }
    if (auto* layer = dynamic_cast<Layer*> (getParent()))
    {
        SceneTargetSet targets;
        layer->collectSceneTargets (targets, false);
        // One target gives a clear choice. With none or with several the search goes on outwards.
        if (targets.size() == 1)
            if (auto* camera = dynamic_cast<Camera*> ((*targets.begin())->getCamera()))
                return *camera;
    }
    if (auto* outer = findEnclosingCompo (*this))
    {
        // The outer composition applies the same order of sources, itself asking its own enclosing
        // one if need be. A camera that is not affine is not inherited.
        auto& outerCamera = outer->getCurrentCamera();
        if (outerCamera.isAffine())
            return outerCamera;
    }
    return defaultCamera;
}

void Compo::getCurrentCameraMatrices (glm::mat4& projection, glm::mat4& view)
{
    auto& camera = getCurrentCamera();
    projection = camera.getProjectionMatrix();
    // The view matrix is the inverse of the camera's world matrix; a placement that cannot be
    // inverted, such as a scale of 0, gives the identity.
    view = compoLoading::inverseOrIdentity (camera.getWorldMatrix());
}

//==============================================================================
Texture* Compo::publishRasterizedTexture (Texture* texture, DepthMap*)
{
    return texture;
}

RenderingParameters* Compo::getOutermostQuality() const
{
    auto* setup = findSetup (const_cast<Compo*> (this));
    // Null when no setup is found, so the caller has to test the pointer.
    return setup != nullptr ? &setup->parameters.defaultContentQuality : nullptr;
}

bool Compo::reportRasterizerPlacement (qel::Object*, glm::mat4&)
{
    return false;
}

Texture* Compo::getRawTexture()
{
    // When useInFrame gives false, this block is skipped and the outputs are returned as they
    // stand.
    if (frameBufferRenderer.useInFrame (getFrameNumber()))
    {
        const auto rgba = background.getRgba();
        const auto size = getResolution();
        // The third argument is true only for a background that is not opaque, with alphaLayer on.
        // A background alpha of 0.5 can give true; an alpha of 1 gives false whatever alphaLayer
        // says.
        frameBufferRenderer.configure (rasterizer.quality, size, rgba[3] != 1.0f && rasterizer.alphaLayer.getValue(), hasDepthMap());
        frameBufferRenderer.setGamma (rasterizer.quality.gammaValue);
        // Taken before drawing, so a change made while the scene is drawn is not covered by the
        // stamp passed to finishRender and shows as a difference later.
        const auto stamp = getContentVersion();
        if (frameBufferRenderer.getFrameBuffer() != nullptr && stamp == frameBufferRenderer.getLastRenderStamp())
        {
            frameProfileRendered.setValue (false);
        }
        else
        {
            auto& camera = getCurrentCamera();
            // finishRender gets the stamp only after a successful prepare, so a failed one does
            // not mark this content as drawn.
            if (frameBufferRenderer.prepareFrameBuffer())
            {
                renderScene (camera, rgba);
                frameBufferRenderer.finishRender (stamp);
            }
            setDepthProjection (frameBufferRenderer.getPublishedDepthMap(), camera);
        }
        // Set outside the stamp test, so changed sampling reaches the output even when the picture
        // itself is reused.
        frameBufferRenderer.setSamplingParameters (rasterizer.quality.samplingParameters);
    }
    auto& outputs = frameBufferRenderer.getOutputs();
    if (outputs.empty() || outputs.front() == nullptr)
        return nullptr;
    auto* output = outputs.front().get();
    // Maps read as data (a surface's metallic or roughness) say so on the variable holding the
    // composition, or on its class.
    bool ignoreGamma = false;
    if (auto* owner = getParent())
    {
        // The return value tells whether a boolean attribute was found, not what it holds. An
        // "ignoreGamma" of False on the variable is therefore an answer too, and the class is not
        // asked.
        const auto declares = [&ignoreGamma] (const auto& attributes) {
            auto attribute = attributes.getState ("ignoreGamma");
            if (attribute == nullptr || attribute->getType() != qel::State::Type::booleanType)
                return false;
            ignoreGamma = attribute->getBoolean();
            return true;
        };
        auto* signature = owner->getVariableSignatureInParent();
        // The variable's attributes come first. The class is consulted if there is no signature or
        // if the signature does not declare the attribute.
        if ((signature == nullptr || ! declares (signature->getAttributes())) && owner->getClass() != nullptr)
            declares (*owner->getClass());
    }
    // Written on a difference only, so a steady value does not touch the texture each time it is
    // fetched.
    if (output->ignoreGamma.getValue() != ignoreGamma)
        output->ignoreGamma.setValue (ignoreGamma);
    return output;
}

//==============================================================================
/** The picture of the bottom renderables of a composition while they stay as the frame before
    found them: one copy of it replaces the clear and their drawing. Kept only where the picture
    is all the frame buffer holds: one colour target, no samples to resolve, no depth, no camera
    or light that draws into or reaches every renderable. */
struct Compo::KeptBottomLayers
{
    /** A renderable of the list as a render found it. */
    struct Entry
    {
        // Used for identity alone and not dereferenced through an entry, so an entry may outlive
        // its renderable.
        const Renderable* renderable = nullptr;
        // Stays 0 while the renderable is inactive, so edits to something that is not drawn do not
        // break the run of unchanged entries.
        std::int64_t version = 0;
        bool active = false;

        // Compares member by member: another renderable at this position, a switch of activation
        // or a new version each make the entry count as changed.
        bool operator== (const Entry&) const = default;
    };

    ~KeptBottomLayers() { release(); }

    void release()
    {
        // The context that made the frame buffer has to destroy it, which is why the two pointers
        // are stored and cleared together.
        if (context != nullptr && frameBuffer != nullptr)
            context->destroyFrameBuffer (frameBuffer);
        frameBuffer = nullptr;
        context = nullptr;
        // An empty kept no longer matches a positive count, so the picture is drawn anew before
        // use. previous is left alone, and the next render can still compare against it.
        kept.clear();
    }

    /** Every renderable at the last render, at this one, and those the picture holds. */
    std::vector<Entry> previous, current, kept;
    // Working storage for the light test, cleared before use and held here so that its memory can
    // be reused.
    std::vector<LightShader*> lights;
    // Together with kept, the values from here to gamma record what the picture was drawn with. A
    // difference in one of them makes it out of date.
    std::array<float, 4> clearColour {};
    glm::mat4 projection { 1.0f }, view { 1.0f };
    std::uint64_t rasterizerChanges = 0;
    double gamma = 0.0;
    graphics::GraphicsContext* context = nullptr;
    graphics::FrameBuffer* frameBuffer = nullptr;
};

void Compo::renderScene (Camera& camera, const std::array<float, 4>& clearColour)
{
    // Drawing takes one of two ways: the copied picture with the remaining renderables over it, or
    // a clear and the whole list. If the copy fails, control falls through to the second way, so a
    // complete picture is drawn either way.
    if (keptBottomLayers == nullptr)
        keptBottomLayers = std::make_unique<KeptBottomLayers>();
    // No stamp: the first render, or every frame buffer renderer was told to draw again (a
    // program's source changed, say), which the kept picture follows.
    if (frameBufferRenderer.getLastRenderStamp() == -1)
        keptBottomLayers->release();
    auto& renderer = *frameBufferRenderer.getRenderer();
    const CompoLayerInterpreter pass (&rasterizer, camera.isSingleView());
    const int kept = countKeptBottomLayers (camera);
    if (kept > 0 && copyKeptBottomLayers (camera, clearColour, pass, kept))
    {
        // beginRender is left out here because its clear would wipe the picture just copied. The
        // helpers and the camera are therefore reset by hand.
        renderer.clearHelpers();
        renderer.setCamera (glm::mat4 (1.0f), glm::mat4 (1.0f), nullptr);
        // The end -1 means no upper limit. With five renderables and kept at 3, indices 3 and 4
        // are drawn over the copy.
        scene.setDrawnRange (kept, -1);
        camera.renderScene (scene, renderer, pass);
        // The range stays on the shared scene object until it is set again, so it has to be opened
        // before the next full draw.
        scene.setDrawnRange (0, -1);
        return;
    }
    // With nothing to keep, the extra frame buffer is given up instead of holding memory; it is
    // created again once a bottom part stays unchanged.
    if (kept == 0)
        keptBottomLayers->release();
    frameBufferRenderer.beginRender (clearColour, true);
    camera.renderScene (scene, renderer, pass);
}

int Compo::countKeptBottomLayers (Camera& camera)
{
    auto& k = *keptBottomLayers;
    // Finds the length of the run, from the bottom, that equals the last render. With entries A,
    // B, C, D and a change in C, the run is 2. With no change it is 4, which the index of the last
    // active one, 3, then limits to 3.
    k.current.clear();
    int lastActive = -1;
    for (int i = 0; i < renderables.size(); ++i)
    {
        auto* r = qel::dynamicCast<Renderable> (renderables.getElement (i));
        const bool active = r != nullptr && isActivationOn (*r);
        // An element that is not a renderable still gets an entry, so positions here remain equal
        // to indices in the list.
        k.current.push_back ({ r, active ? r->getContentVersion() : 0, active });
        if (active)
            lastActive = i;
    }
    int unchanged = 0;
    while (unchanged < (int) k.current.size() && unchanged < (int) k.previous.size() && k.current[(size_t) unchanged] == k.previous[(size_t) unchanged])
        ++unchanged;
    // From here on previous describes this render, and copyKeptBottomLayers reads its bottom
    // entries from there. The swap stands before the early returns, so that the next render
    // compares with this one even when nothing is kept.
    std::swap (k.previous, k.current);

    // The last active renderable is drawn: with nothing above it, the copy would save nothing.
    const int count = std::min (unchanged, lastActive);
    // lastActive is -1 with nothing active and 0 with only the lowest one active, so both end
    // here. A run without an active renderable would hold just the clear colour, and copying that
    // gains nothing.
    if (count <= 0 || std::none_of (k.previous.begin(), k.previous.begin() + count, [] (const KeptBottomLayers::Entry& e) { return e.active; }))
        return 0;
    const auto& parameters = frameBufferRenderer.getParameters();
    // Shown helpers are collected from the renderables as they draw.
    if (cameras.size() > 0 || ! camera.isSingleView() || parameters.renderTargets.size() != 1 || parameters.multiSampling.getValue() > 1 || hasDepthMap() || frameBufferRenderer.getRenderer()->areHelpersDisplayed())
        return 0;
    k.lights.clear();
    if (collectVisibleLightShaders (*this, k.lights) > 0)
        return 0;
    return count;
}

bool Compo::copyKeptBottomLayers (Camera& camera, const std::array<float, 4>& clearColour, const LayerInterpreter& pass, int count)
{
    auto& k = *keptBottomLayers;
    auto* context = frameBufferRenderer.getGraphicsContext();
    const auto& parameters = frameBufferRenderer.getParameters();
    // Nothing has been drawn yet at this point, so the caller can go on with the full draw.
    if (context == nullptr)
        return false;
    const auto projection = camera.getProjectionMatrix();
    const auto view = camera.getViewMatrix();
    const double gamma = frameBufferRenderer.getGamma().getValue();
    const auto changes = rasterizer.getNumChanges();
    // A frame buffer from another context or with other parameters cannot be reused. Releasing it
    // leaves the pointer null, which leads to a new one further down.
    if (k.frameBuffer != nullptr && (k.context != context || ! k.frameBuffer->getParameters().equals (parameters)))
        k.release();
    // count is at most the length of the unchanged run, so previous has enough entries for the
    // comparison. The sizes must match as well: when the run grows from 2 to 3, the picture is
    // drawn again with the third renderable in it.
    const bool holds = k.frameBuffer != nullptr && k.clearColour == clearColour && k.projection == projection && k.view == view && k.gamma == gamma && k.rasterizerChanges == changes && k.kept.size() == (size_t) count && std::equal (k.kept.begin(), k.kept.end(), k.previous.begin());
    if (! holds)
    {
        // Cleared before work starts and filled after the draw, so a failure in between cannot
        // leave a half-made picture that passes the test above.
        k.kept.clear();
        if (k.frameBuffer == nullptr)
        {
            k.frameBuffer = context->createResampledFrameBuffer (parameters, this, frameBufferRenderer.getName() + " (Kept Bottom Layers)");
            k.context = context;
        }
        // Bound over the composition's frame buffer, which its unbind binds again.
        if (k.frameBuffer == nullptr || ! k.frameBuffer->bind())
        {
            k.release();
            return false;
        }
        frameBufferRenderer.beginRender (clearColour, false);
        // Draws indices 0 to count - 1; for a count of 3 these are 0, 1 and 2, and renderScene
        // goes on at 3.
        scene.setDrawnRange (0, count);
        camera.renderScene (scene, *frameBufferRenderer.getRenderer(), pass);
        scene.setDrawnRange (0, -1);
        // Has to come before the copy below, which writes into the composition's frame buffer and
        // so needs it bound again.
        k.frameBuffer->unbind();
        k.kept.assign (k.previous.begin(), k.previous.begin() + count);
        k.clearColour = clearColour;
        k.projection = projection;
        k.view = view;
        k.gamma = gamma;
        k.rasterizerChanges = changes;
    }
    if (k.frameBuffer->copyColorToDrawTarget (0, 0, 0, false))
        return true;
    // The picture is dropped and the caller draws the whole scene, so a failed copy costs time but
    // no content.
    k.release();
    return false;
}

void Compo::setDepthProjection (DepthMap& depthMap, Camera& camera)
{
    auto* map = dynamic_cast<Sampler2dDepthMap*> (&depthMap);
    // Another kind of depth map, or one without pixels, has no projection to store.
    if (map == nullptr || map->sampler.getPixelBuffer() == nullptr)
        return;
    // Depth maps are read at texture coordinates (the unit square, y down), not in clip space.
    const auto projection = ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * camera.getProjectionMatrix();
    map->projectionMatrix.setMatrix (projection);
    // Kept beside the projection so that a reader can turn a depth sample back into a position
    // without inverting the matrix itself.
    map->inverseProjectionMatrix.setMatrix (compoLoading::inverseOrIdentity (projection));
}

bool Compo::hasDepthMap()
{
    return scene.writesDepth();
}

DepthMap* Compo::getDepthMap()
{
    auto& map = frameBufferRenderer.getPublishedDepthMap();
    // A map without pixels is reported as null, so callers can treat the pointer as the sign that
    // depth exists.
    return map.sampler.getPixelBuffer() != nullptr ? &map : nullptr;
}

const graphics::GammaValue* Compo::getGammaValue() const
{
    return &rasterizer.quality.gammaValue;
}

BoundingBox2d Compo::getContentBounds() const
{
    const BoundingBox2d unit (true);
    // The bounds may shrink only if the background shows nothing. Without an alpha layer, or with
    // a background alpha above 0, the whole area carries colour. An empty list gives the whole
    // area too.
    if (! rasterizer.alphaLayer.getValue() || background.getAlpha() != 0.0 || renderables.size() == 0)
        return unit;
    BoundingBox2d united;
    bool any = false;
    for (auto* element : renderables.getElements())
        if (auto* r = dynamic_cast<Renderable*> (element); r != nullptr && isActivationOn (*r))
        {
            united.extendWithBox (r->getBounds());
            any = true;
        }
    if (! any)
        return unit;
    // Renderables can reach past the edges of the picture; the part outside is cut off.
    united.intersect (unit);
    return united;
}

//==============================================================================
bool Compo::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    // A state that is not a list of variables has no older names to look for and goes straight to
    // the base class.
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return LayerGenerator::load (importer);

    if (state->getVariableIndex ("tools") >= 0 || state->getVariableIndex ("soundTracks") >= 0)
    {
        // The importer's state is changed in place, and this has to happen before
        // LayerGenerator::load so that the base class finds the moved entries among the
        // renderables.
        compoLoading::convertLegacyState (*state);
        state->removeVariable ("soundTracks");
    }
    bool ok = true;
    // Older names are tried only if "rasterizer" is absent. "processor" wins over "target", since
    // the loop stops at the first name it finds.
    if (state->getVariableIndex ("rasterizer") < 0)
        for (const char* legacyName : { "processor", "target" })
            if (state->getVariableIndex (legacyName) >= 0)
            {
                qel::ObjectImporter::VariableScope scope (importer, legacyName);
                if (scope.isEntered())
                    ok = rasterizer.load (importer) && ok;
                break;
            }
    // The base load stands first in the expression, so it runs even after the rasterizer failed,
    // and that failure still reaches the result.
    return LayerGenerator::load (importer) && ok;
}

bool Compo::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // load deals with these two names itself. True reports them as handled, so they are not passed
    // on to the base class as variables.
    if (name == "target" || name == "processor")
        return true;
    if (name == "timeline")
    {
        // Older compositions kept their timeline under this name.
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
            return true;
        // An existing main animation takes the old contents; a "TimelineCue" is created only when
        // there is none. If that class is not registered, the entry is skipped and loading still
        // counts as successful.
        auto* animation = mainAnimation.get();
        if (animation == nullptr)
        {
            auto* timelineClass = qel::findClassByName ("TimelineCue");
            animation = timelineClass != nullptr ? qel::dynamicCast<Animation> (timelineClass->createObject (nullptr)) : nullptr;
            if (animation == nullptr)
                return true;
            mainAnimation.set (animation, true);
        }
        return importer.importObject (*animation);
    }
    return LayerGenerator::loadVariable (importer, name);
}

qel::Object* Compo::getVariableByName (const juce::String& name) const
{
    // Lookups by the older name still reach the rasterizer. The method is const but hands out a
    // changeable object, hence the cast.
    if (name == "processor")
        return const_cast<CompoVideoRasterizer*> (&rasterizer);
    // Without an alias the name goes on to the base lookup like the others.
    if (name == "transport" || name == "timeline")
        if (auto* alias = findMainAnimationAlias (*this, name))
            return alias;
    return LayerGenerator::getVariableByName (name);
}

void Compo::childChanged (qel::Object* child, qel::Object* origin)
{
    // origin is the nested object that changed. Of the rasterizer's contents, just the width and
    // height of the resolution are passed on as a canvas change.
    if (child == &rasterizer && (origin == &rasterizer.resolution.width || origin == &rasterizer.resolution.height))
        notifyCanvasChanged();
    // Keeps the animation's "frozen" equal to the baker's "useProxy", whichever of the two members
    // changed. Without a baker the wanted value is false, so removing it also unfreezes the
    // animation.
    if ((child == &baker || child == &mainAnimation) && isDataServiceThread())
        if (auto* animation = mainAnimation.get())
            if (auto* frozen = qel::dynamicCast<qel::Boolean> (animation->findVariable ("frozen")))
            {
                auto* useProxy = baker.get() != nullptr ? qel::dynamicCast<qel::Boolean> (baker->findVariable ("useProxy")) : nullptr;
                const bool proxied = useProxy != nullptr && useProxy->getValue();
                // Writing only on a difference ends the chain: a change of "frozen" that comes
                // back here through mainAnimation finds both values equal.
                if (frozen->getValue() != proxied)
                    frozen->setValue (proxied, true);
            }
    LayerGenerator::childChanged (child, origin);
}

qel::Object* Compo::findCueTransport()
{
    auto* animation = mainAnimation.get();
    if (animation == nullptr)
        return nullptr;
    auto* transport = &animation->getTransport();
    // Null as well when the animation's transport is of another kind.
    return qel::dynamicCast<CueTransport> (transport);
}

qel::Rational* Compo::getTimeBase (qel::Object*)
{
    return getMainAnimationTimeBase (*this);
}

qel::Percentage* Compo::getIntensityVariable() const
{
    // The nearest layer above wins, however many other objects lie between.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* layer = dynamic_cast<Layer*> (o))
            return layer->getIntensityVariable();
    return nullptr;
}

void Compo::accept (ElementVisitor& visitor)
{
    visitor.visitCompo (*this);
}

std::int64_t Compo::computeContentVersion()
{
    bool reachedStop = false;
    // The composition's own lights are its elements, already in its content: counted again through
    // the list the frame's walk fills, the first frame's lights would see another version while
    // asking for their shadow maps (the list is still empty) than every later frame.
    const auto lights = computeVisibleLightsVersion (*this, reachedStop, false);
    // The matrix is left out only if the light walk reported a stop and no camera is chosen here.
    const bool withCamera = ! reachedStop || currentCamera.get() != nullptr;
    // The version is a sum of counters. If the baker's count goes from 3 to 4 and the rest stays,
    // the sum rises by 1, no longer equals the stored stamp, and getRawTexture draws again.
    return (std::int64_t) baker.getNumChanges() + LayerGenerator::computeContentVersion() + rasterizer.getContentVersion() + lights + (withCamera ? (std::int64_t) viewProjectionMatrix.getNumChanges() : 0);
}

bool Compo::isRenderingRoot() const
{
    // Each thread has its own instance, so no lookup state is shared between threads.
    thread_local NamedClass setup { "Setup" };
    auto* parent = getParent();
    if (parent == nullptr)
        return false;
    // A root lies directly in an object space, or its parent's parent is a document or a setup.
    // postUpdate starts the pre-pass for roots alone.
    if (dynamic_cast<qel::ObjectSpace*> (parent) != nullptr)
        return true;
    auto* holder = parent->getParent();
    return dynamic_cast<Document*> (holder) != nullptr || setup.isInstance (holder);
}

void Compo::postUpdate (FrameInformation& frame)
{
    LayerGenerator::postUpdate (frame);
    // A frustum with its own aspect ratio enabled keeps it; otherwise the default camera follows
    // this composition's shape.
    if (auto* frustum = defaultCamera.getFrustum(); frustum != nullptr && ! frustum->customAspectRatio.isEnabled())
        frustum->updateInheritedAspectRatio (*this);
    takeResolutionFromSingleLayer();
    // Comes before the matrices are stored, so the use count and the stored matrix follow the same
    // choice of currentCamera.
    updateCameraInUse();
    glm::mat4 projection, view;
    getCurrentCameraMatrices (projection, view);
    // Setting the matrix here is what lets a moved camera show up in the content version and so
    // lead to a new render.
    viewProjectionMatrix.setMatrix (projection * view);
    // Runs last, when the camera matrix for this update is in place. The walk starts at the root
    // with the identity as its transform.
    if (isRenderingRoot())
        runRenderablePrePass (*this, glm::mat4 (1.0f));
}

void Compo::takeResolutionFromSingleLayer()
{
    auto& r = rasterizer.resolution;
    // One side at 0 is enough to count as unset: 1920 x 0 is replaced on both sides, while 1920 x
    // 1080 is left alone. With two or more renderables there is no single size to take.
    if ((r.width.getValue() != 0 && r.height.getValue() != 0) || renderables.size() != 1)
        return;
    auto* layer = dynamic_cast<Layer*> (renderables.getElement (0));
    if (layer == nullptr || ! isActivationOn (*layer))
        return;
    auto* generator = layer->getGenerator();
    if (generator == nullptr)
        return;
    const auto size = static_cast<Canvas*> (generator)->getResolution();
    // Lives until the end of the function and so covers the resize together with the notifications
    // it sends.
    qel::VolatileTransactionBuilder guard (*this);
    // The casts cut off fractions, so 1080.6 becomes 1080.
    r.setSize ((int) size.x, (int) size.y, true);
}

void Compo::setCameraInUse (qel::Object* target, bool notify)
{
    auto* previous = cameraInUse.get();
    // Leaving early for the same target keeps this composition from counting itself twice on one
    // camera.
    if (previous == target)
        return;
    // Moves one use from the old camera to the new one. A camera counted by two compositions goes
    // from 2 to 1 when one of them leaves, and the limit keeps the count from falling below 0.
    if (auto* camera = dynamic_cast<Camera*> (previous))
        camera->numComposReferencingThisAsCurrentCamera.setValue (std::max (0, camera->numComposReferencingThisAsCurrentCamera.getValue() - 1));
    if (auto* camera = dynamic_cast<Camera*> (target))
        camera->numComposReferencingThisAsCurrentCamera.setValue (camera->numComposReferencingThisAsCurrentCamera.getValue() + 1);
    // The target may be an element that is not a camera. It is remembered for the next comparison
    // but carries no count.
    cameraInUse.set (target, notify);
}

void Compo::updateCameraInUse()
{
    // Follows the chosen element and not the result of getCurrentCamera, so an inherited camera or
    // the default one gets no count from here.
    auto* target = currentCamera.get();
    if (cameraInUse.get() == target)
        return;
    qel::VolatileTransactionBuilder guard (*this);
    setCameraInUse (target, true);
}

bool Compo::checkValidity (qel::SuccessStatus& result)
{
    // Brings the resolution to lowest terms so that ratios can be compared as whole numbers: 1920
    // x 1080 has the common divisor 120 and gives 16:9. The height is raised to at least 1, so an
    // unset 0 x 0 gives 0:1 and not a zero denominator.
    const auto compoRatio = [this] (int& p, int& q) {
        p = rasterizer.resolution.width.getValue();
        q = std::max (1, rasterizer.resolution.height.getValue());
        const int d = std::gcd (p, q);
        if (d > 1)
        {
            p /= d;
            q /= d;
        }
    };
    if (auto* camera = dynamic_cast<Camera*> (currentCamera.get()))
    {
        qel::Rational recommended (1, 1);
        if (camera->getFrustumInfo (recommended))
        {
            int cp = 0, cq = 1, p = 0, q = 1;
            recommended.getReduced (cp, cq);
            compoRatio (p, q);
            // Both sides are in lowest terms, so a plain comparison will do. For a recommended
            // 16:9, a resolution of 1920 x 1200 gives 8:5 and leads to the warning.
            if (cp != p || cq != q)
            {
                result.setWarning ("Recommanded aspect ratio is " + juce::String (cp) + ":" + juce::String (cq) + " (" + camera->getFriendlyName() + ")");
                return false;
            }
        }
    }
    // This second test looks at the camera really in effect, which may be inherited. It applies to
    // an "AutoResolutionFrustum" whose custom ratio is switched off but still holds a value.
    if (auto* affine = dynamic_cast<AffineCamera*> (&getCurrentCamera()))
        if (auto* frustum = affine->getFrustum(); frustum != nullptr && frustum->getClass() != nullptr && frustum->getClass()->getName() == "AutoResolutionFrustum" && ! frustum->customAspectRatio.isEnabled())
            if (auto* custom = dynamic_cast<const qel::Rational*> (frustum->customAspectRatio.getValue()))
            {
                int cp = 0, cq = 1, p = 0, q = 1;
                custom->getReduced (cp, cq);
                compoRatio (p, q);
                bool hasGroup = false;
                for (auto* element : renderables.getElements())
                    hasGroup = hasGroup || (element->getClass() != nullptr && element->getClass()->getName() == "GroupRenderable");
                // Different ratios are reported only if at least one "GroupRenderable" is in the
                // list; without one the check goes on to the base class.
                if ((cp != p || cq != q) && hasGroup)
                {
                    result.setWarning ("The compo is using a camera (" + affine->getFriendlyName() + ") with a different aspect ratio (aspect ratio of this compo " + juce::String (p) + "/" + juce::String (q) + " camera aspect ratio " + juce::String (cp) + "/" + juce::String (cq) + ")");
                    return false;
                }
            }
    return LayerGenerator::checkValidity (result);
}

bool Compo::preload()
{
    if (! LayerGenerator::preload())
        return false;
    // Needs the base preload to have succeeded, as the graphics context is asked for here.
    frameBufferRenderer.initialize (getGraphicsContext(), this, {}, false);
    // Counts the chosen camera again, since unload gives that count up.
    updateCameraInUse();
    return true;
}

void Compo::unload()
{
    // Undoes preload in reverse: the frame buffers go first and the base class last.
    frameBufferRenderer.release();
    if (keptBottomLayers != nullptr)
        keptBottomLayers->release();
    // currentCamera itself is kept, so the next preload or postUpdate finds a difference and
    // counts the camera again.
    setCameraInUse (nullptr, true);
    LayerGenerator::unload();
}

glm::vec2 Compo::getSize() const
{
    return rasterizer.getSize();
}

glm::vec2 Compo::getResolution() const
{
    return rasterizer.getResolution();
}

float Compo::getAspectRatio() const
{
    return rasterizer.getAspectRatio();
}

void Compo::notifyCanvasChanged()
{
    // The news is passed down to the layers directly in the list before the base class handles it;
    // renderables of other kinds are passed over.
    for (auto* element : renderables.getElements())
        if (auto* layer = dynamic_cast<Layer*> (element))
            layer->notifyCanvasChanged();
    LayerGenerator::notifyCanvasChanged();
}

} // namespace vimor
