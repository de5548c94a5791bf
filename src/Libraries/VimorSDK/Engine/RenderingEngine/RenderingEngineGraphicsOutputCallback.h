// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Output/GraphicsOutputCallback.h"

#include <glm/vec2.hpp>

namespace graphics
{
class GammaValue;
}

namespace vimor
{
class ConcreteGraphicsRenderer;
class Document;
class Engine;
class GraphicsRenderer;
class LayerGenerator;
class Texture;

/** Hands a frame's content to every initialised, unmuted video output of engine, in order: each
    gets renderer's rendering gamma set to gamma, then texture (or none: what the output shows
    without input) with its source resolution, which it fits to its own. */
void presentToVideoOutputs (Engine* engine, GraphicsRenderer& renderer, Texture* texture, glm::vec2 sourceResolution, const graphics::GammaValue* gamma);

/**
    Presents one layer generator (the engine's diffused one): clears the output to opaque black
    and hands the generator's texture to the engine's video outputs, which put it on their
    screens. It stays a graphics user of the document holding the generator until it presents a
    generator of another document or is released.

    @code
    callback.layerGenerator.set (composition, false);
    callback.render (context, window);
    @endcode
*/
class RenderCompoGraphicsOutputCallback : public graphics::GraphicsOutputCallback
{
    QEL_OBJECT (RenderCompoGraphicsOutputCallback, graphics::GraphicsOutputCallback)

public:
    /** Nothing set. */
    RenderCompoGraphicsOutputCallback();
    /** Releases the renderer. */
    ~RenderCompoGraphicsOutputCallback() override;

    /** Stops being a graphics user of document. */
    void release() override;
    /** Follows the generator's document, clears to opaque black and hands the generator's texture
        to the video outputs as renderLayerGenerator does; the texture is drawn before the clear. */
    void render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output) override;
    /** Hands the generator's texture, canvas resolution and rendering gamma (none, (0, 0) and 2.2
        without generator) to the engine's video outputs. */
    void renderLayerGenerator (GraphicsRenderer& renderer, LayerGenerator* generator);

    /** What is presented. */
    qel::ObjectWeakPointer layerGenerator;
    /** The document this callback is a graphics user of. */
    qel::ObjectWeakPointer document;
    /** Whose video outputs receive the picture. */
    qel::ObjectWeakPointer engine;
    /** Made at the first render, for that render's context. */
    qel::ObjectReference renderer;

private:
    /** What renderLayerGenerator does once the generator's texture (or none) is had. */
    void presentTexture (GraphicsRenderer& renderer, LayerGenerator* generator, Texture* texture);
};

/**
    Presents the session's project: clears to opaque black and hands each video output the
    source the project's pipeline routes to it.
*/
class RenderProjectGraphicsOutputCallback : public graphics::GraphicsOutputCallback
{
    QEL_OBJECT (RenderProjectGraphicsOutputCallback, graphics::GraphicsOutputCallback)

public:
    /** Nothing set. */
    RenderProjectGraphicsOutputCallback();
    /** Releases the renderer. */
    ~RenderProjectGraphicsOutputCallback() override;

    /** Clears to opaque black, then renderProject. */
    void render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output) override;
    /** Once the project is preloaded, updated and holds its cache: hands each initialised,
        unmuted video output device the source of the pipeline's output for it (rendered through
        the project's cache, at the source's gamma), flushing as the engine's flushStrategy says;
        nothing before. */
    void renderProject (GraphicsRenderer& renderer);

    /** What is presented. */
    qel::ObjectWeakPointer project;
    /** Whose video outputs receive the picture. */
    qel::ObjectWeakPointer engine;
    /** Made at the first render, for that render's context. */
    qel::ObjectReference renderer;
};

/**
    The callback the rendering engine gives every graphics window: the project callback when a
    project is set, else the composition callback. A window whose configuration disables output
    is left untouched.
*/
class RenderingEngineGraphicsOutputCallback : public graphics::GraphicsOutputCallback
{
    QEL_OBJECT (RenderingEngineGraphicsOutputCallback, graphics::GraphicsOutputCallback)

public:
    /** A callback without engine. */
    RenderingEngineGraphicsOutputCallback();
    /** A callback whose two presenting callbacks feed the devices of engineToFeed. */
    explicit RenderingEngineGraphicsOutputCallback (Engine* engineToFeed);

    /** Releases the composition callback, then the project callback. */
    void release() override;
    /** Nothing when the window's enableOutput is false; else resets the render state, sets the
        viewport to the window's size and delegates. */
    void render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output) override;

    /** Whose video outputs receive the picture. */
    qel::ObjectWeakPointer engine;
    /** Presents the layer generator. */
    RenderCompoGraphicsOutputCallback compoCallback;
    /** Presents the project. */
    RenderProjectGraphicsOutputCallback projectCallback;
};

} // namespace vimor
