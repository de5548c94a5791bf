// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Library/_2dLayersConverters.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"

#include <cstring>
#include <memory>

namespace vimor
{
namespace
{
/** A new object of the class named name, with its declared defaults; null without the class. */
template <class T>
T* createNamed (const char* name)
{
    // Found by text at run time, so callers need only a base type T to cast to and not the
    // concrete class's header, as with "LayerVertexMask" made as an Element.
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? qel::dynamicCast<T> (cls->createObject (nullptr)) : nullptr;
}

/** A single-layer renderer made directly, with a new parametric placement. */
SingleLayerRenderer* createRenderer()
{
    auto* renderer = new SingleLayerRenderer();
    renderer->placement.set (createNamed<Placement2d> ("Parametric2dPlacement"), true);
    return renderer;
}
} // namespace

//==============================================================================
qel::Object* LayerGeneratorToLayer::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    // Checked before anything is created, so a source of another type is left as it was.
    auto* generator = qel::dynamicCast<LayerGenerator> (source.get());
    if (generator == nullptr)
        return nullptr;
    auto* layer = new Layer();
    layer->label.setValue (generator->label.getValue(), true);
    auto* renderer = createRenderer();
    // Runs while the generator is still held by source, because the scene and the setup are looked
    // up from its place in the tree. Outside a scene, or without a setup, the renderer keeps its
    // initial target.
    if (auto* parent = generator->getParentElement(); parent != nullptr && isInsideScene (*parent))
        if (auto* setup = findSetup (generator))
            renderer->target.set (setup->parameters.defaultTarget.get(), true);
    layer->renderer.set (renderer, true);
    // The generator is moved, not copied. Source has to give it up before the layer takes it, or
    // two owning pointers would hold the same object.
    source.release();
    layer->generator.set (generator, true);
    return layer;
}

qel::Object* LayerGeneratorToMask::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<LayerGenerator> (source.get());
    auto* cls = qel::classOf<LayerMask>();
    auto* mask = generator != nullptr && cls != nullptr ? qel::dynamicCast<LayerMask> (cls->createObject (nullptr)) : nullptr;
    // One test covers a wrong source type, an unregistered class and a failed cast; source has not
    // been touched by then.
    if (mask == nullptr)
        return nullptr;
    mask->label.setValue (generator->label.getValue(), true);
    source.release();
    mask->generator.set (generator, true);
    return mask;
}

qel::Object* LayerGeneratorToVertexMask::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<LayerGenerator> (source.get());
    auto* mask = generator != nullptr ? createNamed<Element> ("LayerVertexMask") : nullptr;
    if (mask == nullptr)
        return nullptr;
    // The mask is known here only as an Element, so its generator slot is reached by variable name
    // and must be an owning pointer to accept the generator.
    auto* slot = dynamic_cast<qel::ObjectOwnedPointer*> (mask->findVariable ("generator"));
    if (slot == nullptr)
    {
        // The mask has no owner yet and is deleted by hand; the generator has not left source, so
        // the caller loses nothing.
        delete mask;
        return nullptr;
    }
    mask->label.setValue (generator->label.getValue(), true);
    // Reached only once the slot is known to exist, so the generator is not left without an owner.
    source.release();
    slot->set (generator, true);
    return mask;
}

qel::Object* LayerToLayerGenerator::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* layer = qel::dynamicCast<Layer> (source.get());
    // Takes the generator out of the layer, which itself stays in source; the layer's label,
    // placement and target are not carried over.
    return layer != nullptr ? layer->generator.release() : nullptr;
}

qel::Object* LayerGeneratorToCompo::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<LayerGenerator> (source.get());
    if (generator == nullptr)
        return nullptr;
    auto compo = std::make_unique<Compo>();
    auto& rasterizer = compo->getRasterizer();
    juce::String label;
    const glm::vec2 own = generator->getResolution();
    // The composition follows the inherited resolution only when it equals the generator's own
    // exactly. A 1920x1080 generator under a 1920x1080 source gets the preset; under a 1280x720
    // source it gets a fixed 1920x1080. The fixed size drops any fraction of a pixel.
    if (auto* inherited = findResolutionSource (*generator, label); inherited != nullptr && inherited->getResolution() == own)
        rasterizer.resolution.preset.setValue (ImageResolutionPreset::inheritedResolution);
    else
        rasterizer.resolution.setResolution ({ (int) own.x, (int) own.y });
    rasterizer.quality.enableMipMapping.setValue (true, true);

    auto* layer = new Layer();
    // Under the composition while it is built, so that the copy is made in its space.
    layer->setParent (&compo->renderables);
    layer->label.setValue (generator->label.getValue(), true);
    // A copy goes into the layer, unlike in the layer and mask converters, so source keeps its
    // generator. LayerGeneratorToDocument counts on this when it converts through a composition.
    layer->generator.set (qel::dynamicCast<LayerGenerator> (cloneElement (*generator, &layer->generator)), true);
    layer->renderer.set (createRenderer(), true);
    // Hands the layer to the composition's list; until here it was a plain pointer with only its
    // parent set.
    compo->renderables.append (layer, true);
    return compo.release();
}

qel::Object* LayerGeneratorToDocument::convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<LayerGenerator> (source.get());
    if (generator == nullptr)
        return nullptr;
    // Taken from the generator first, so a document made through a new composition is still named
    // after the generator it came from.
    const auto name = generator->getFriendlyName();
    if (auto* compo = qel::dynamicCast<Compo> (generator))
    {
        // Tested before the release, so a composition class without a document class leaves source
        // as it was.
        if (getDocumentClassForContent (compo->getClass()) == nullptr)
            return nullptr;
        // A composition becomes the document's content itself, without a copy, so source must let
        // go of it first.
        source.release();
        auto* document = Document::createForElement (*compo, name);
        if (document == nullptr)
            source.set (compo, false); // nothing moves on failure
        return document;
    }

    // The registry's composition converter makes the composition; the generator stays.
    auto* pointerClass = qel::getOwnedPointerClass (qel::classOf<Compo>());
    // A temporary owning pointer that serves as the conversion's target. The unique_ptr destroys
    // it on every way out, along with a composition it still holds.
    std::unique_ptr<qel::ObjectOwnedPointer> made (pointerClass != nullptr ? dynamic_cast<qel::ObjectOwnedPointer*> (pointerClass->createObject (nullptr)) : nullptr);
    if (made == nullptr)
        return nullptr;
    // Gives the temporary pointer the generator's parent, so the new composition is built at the
    // same place in the tree.
    made->setParent (generator->getParent());
    if (! qel::convertObject (source, context, *made))
        return nullptr;
    auto* compo = qel::dynamicCast<Compo> (made->get());
    if (compo == nullptr)
        return nullptr;
    // From here the composition is a plain pointer. Without the release, the temporary pointer
    // would destroy it at the end of this method although the document uses it.
    made->release();
    auto* document = Document::createForElement (*compo, name);
    // On failure nobody else owns the new composition; the user's generator is still in source and
    // needs no restoring.
    if (document == nullptr)
        delete compo;
    return document;
}

//==============================================================================
juce::String FileToReferencedImageLayerGenerator::toString() const
{
    return "Reference Image";
}

bool FileToReferencedImageLayerGenerator::canConvertTyped (const File& file) const
{
    // Accepts a file exactly when it can be converted to an owned colour buffer, so the choice
    // follows the registered converters and not a list of extensions.
    return qel::canConvertToClassNamed (file, "OwnedPointer(Color2dBuffer)");
}

bool FileToReferencedImageLayerGenerator::convertTyped (qel::ExecutionContext&, const File& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<ReferencedImageLayerGenerator>();
    auto* generator = cls != nullptr ? qel::dynamicCast<ReferencedImageLayerGenerator> (cls->createObject (nullptr)) : nullptr;
    if (generator == nullptr)
        return false;
    // The generator is placed in target before it gets its file, so setFile runs with the
    // generator already in the tree. The file is referred to, not loaded or copied here; the cast
    // only drops the const of the parameter.
    target.set (generator, true);
    generator->file.setFile (const_cast<File*> (&file));
    return true;
}

//==============================================================================
qel::Object* Color2dBufferToOwnedLayerGenerator::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* buffer = graphics::Color2dBuffer::asColor2dBuffer (source.get());
    if (buffer == nullptr)
        return nullptr;
    // The pixels are copied into a new buffer of the same format and size, so source keeps its own
    // buffer.
    auto copy = std::make_unique<graphics::OwnedColor2dBuffer> (buffer->getPixelFormat(), buffer->getWidth(), buffer->getHeight());
    const int height = buffer->getHeight();
    // A buffer without rows is not locked at all, and the generator gets the empty copy.
    if (height > 0)
    {
        // Bytes of real pixels in a row, without padding: 100 pixels of 4 bytes make 400, even if
        // the line stride is 512.
        const auto rowBytes = (size_t) buffer->getWidth() * (size_t) buffer->getPixelSize();
        auto* from = static_cast<const std::uint8_t*> (buffer->lockForReading());
        auto* to = static_cast<std::uint8_t*> (copy->lockForWriting());
        // Copied row by row because the two buffers may have different strides. With strides of
        // 512 and 400, row 2 is read at byte 1024 and written at byte 800.
        if (from != nullptr && to != nullptr)
            for (int row = 0; row < height; ++row)
                std::memcpy (to + (size_t) row * (size_t) copy->getLineStride(), from + (size_t) row * (size_t) buffer->getLineStride(), rowBytes);
        // Each lock is undone on its own condition, so when only one of the two succeeded it is
        // still released before the null return below.
        if (to != nullptr)
            copy->unlockForWriting (to);
        if (from != nullptr)
            buffer->unlockForReading (from);
        if (from == nullptr || to == nullptr)
            return nullptr;
    }
    auto* generator = new OwnedImageLayerGenerator();
    // The unique_ptr gives up the buffer only here, so the failure return above still frees it.
    generator->setImage (copy.release());
    return generator;
}

//==============================================================================
juce::String CubeMapFileToSkyboxRenderable::toString() const
{
    return "Make SkyBox";
}

bool CubeMapFileToSkyboxRenderable::convertTyped (qel::ExecutionContext&, const CubeMapFile& file, qel::ObjectOwnedPointer& target) const
{
    // Created before the skybox, so a missing generator class ends the conversion with target
    // unchanged.
    auto* generator = createNamed<DirectionalMapGenerator> ("CubeDirectionalMapGenerator");
    if (generator == nullptr)
        return false;
    auto* skybox = new SkyboxRenderable();
    skybox->map.set (generator, true);
    target.set (skybox, true);
    // The generator is known only by its base type, so its file input is found by type: the first
    // FileReference among its variables gets the cube map and the loop stops. The order in which
    // that class declares its variables therefore matters.
    for (int i = 0; i < generator->getNumVariables(); ++i)
        if (auto* reference = dynamic_cast<FileReference*> (generator->getVariable (i)))
        {
            reference->setFile (const_cast<CubeMapFile*> (&file));
            break;
        }
    return true;
}

} // namespace vimor
