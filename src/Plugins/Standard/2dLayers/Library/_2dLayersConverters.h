// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PointedObjectConverter.h"

namespace vimor
{
class CubeMapFile;
class File;

/** A generator becomes a layer holding it, drawn by a single-layer renderer with a parametric
    placement; inside a scene, aimed at the default target of the generator's set-up. */
class LayerGeneratorToLayer : public PointedObjectConverter
{
    QEL_OBJECT (LayerGeneratorToLayer, qel::ObjectConverter)

public:
    /** The new layer, labelled as the generator, which moves into it. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes a layer mask holding it. */
class LayerGeneratorToMask : public PointedObjectConverter
{
    QEL_OBJECT (LayerGeneratorToMask, qel::ObjectConverter)

public:
    /** The new mask, labelled as the generator, which moves into it; null without the class. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes a "LayerVertexMask" (found by name) holding it. */
class LayerGeneratorToVertexMask : public PointedObjectConverter
{
    QEL_OBJECT (LayerGeneratorToVertexMask, qel::ObjectConverter)

public:
    /** The new vertex mask, labelled as the generator, which moves into its "generator"; null
        while the class or its "generator" pointer is missing. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A layer gives back its generator. */
class LayerToLayerGenerator : public PointedObjectConverter
{
    QEL_OBJECT (LayerToLayerGenerator, qel::ObjectConverter)

public:
    /** The layer's generator, taken out of it; null for a layer without generator. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes a composition showing a copy of it in one layer. */
class LayerGeneratorToCompo : public PointedObjectConverter
{
    QEL_OBJECT (LayerGeneratorToCompo, qel::ObjectConverter)

public:
    /** The new composition, mip-mapped, at the inherited resolution when the generator has its
        resolution source's, else at the generator's own; the source is left as it was. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes a document holding a composition: a composition source itself (it moves
    into the document), else a new composition made by the registry's composition converter
    (the generator stays with its owner). */
class LayerGeneratorToDocument : public PointedObjectConverter
{
    QEL_OBJECT (LayerGeneratorToDocument, qel::ObjectConverter)

public:
    /** The new document, named after the generator's friendly name; null, nothing moved, when no
        composition or document can be made. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** An image file becomes a generator referencing it ("Reference Image"). */
class FileToReferencedImageLayerGenerator : public qel::Converter<File, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (FileToReferencedImageLayerGenerator, qel::ObjectConverter)

public:
    /** "Reference Image". */
    juce::String toString() const override;
    /** Whether a file format reads file as a colour buffer. */
    bool canConvertTyped (const File& file) const override;
    /** A new generator referencing file, stored into target; false without the class. */
    bool convertTyped (qel::ExecutionContext& context, const File& file, qel::ObjectOwnedPointer& target) const override;
};

/** A colour buffer becomes a generator owning a copy of its pixels. */
class Color2dBufferToOwnedLayerGenerator : public PointedObjectConverter
{
    QEL_OBJECT (Color2dBufferToOwnedLayerGenerator, qel::ObjectConverter)

public:
    /** The new generator; the rows are copied one by one, so the two strides may differ. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A cube-map file becomes a skybox whose "CubeDirectionalMapGenerator" reads it ("Make SkyBox"). */
class CubeMapFileToSkyboxRenderable : public qel::Converter<CubeMapFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (CubeMapFileToSkyboxRenderable, qel::ObjectConverter)

public:
    /** "Make SkyBox". */
    juce::String toString() const override;
    /** The new skybox stored into target, its generator's file pointed at file; false, target
        left as it was, while the generator class is missing. */
    bool convertTyped (qel::ExecutionContext& context, const CubeMapFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
