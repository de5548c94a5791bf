// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SvgSplineGeometry.h"

namespace vimor
{
class SvgFile;

/**
    A generator drawing the outlines of an SVG file of the data root as 3D polylines: the file's
    content feeds the generator's own SvgSplineGeometry, whose variables (maxDeviation,
    maxDistance, anchor, enableGroupId, importScaleFactor) follow file as the generator's own. A
    new modification time of the file loads it again and rebuilds the outline; a change of the
    geometry's variables only flattens the cached outline again.

    @code
    generator->file.path.setValue ("Show/logo.svg");   // loaded at the next update
    generator->getSplineGeometry().getNumLines();        // the outline's segments
    @endcode

    Validity: "No selected file"; once activated "Could not find file " + path, or the data file's
    error or warning. The geometry is empty while no content is loaded.
*/
class ReferencedSvgSplineNodeGenerator : public FileLoaderElement<NodeGenerator, SvgContent>
{
    /** Declares mainGeometryType "lines" and creatableInteractively False.
        Declares file; the meta-class appends the geometry's variables. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ReferencedSvgSplineNodeGenerator, NodeGenerator);

    /** No file; the geometry initialised with its defaults. */
    ReferencedSvgSplineNodeGenerator();
    /** Clears the geometry's content before the geometry goes. */
    ~ReferencedSvgSplineNodeGenerator() override;

    /** The embedded geometry. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** The geometry drawing the outline. */
    SvgSplineGeometry& getSplineGeometry() noexcept { return geometry; }

    /** Hands the loaded content (or none) to the geometry and rebuilds its outline; once the
        generator was preloaded, new content recomputes the bounds at once. */
    void onContentChanged() override;
    /** Changes of the geometry's variables reach the geometry; then the file loader's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

private:
    SvgSplineGeometry geometry;
};

/** ReferencedSvgSplineNodeGenerator's meta-class: file, then the SVG geometry's variables, which
    are the embedded geometry's own objects. */
qel::Class* createReferencedSvgSplineNodeGeneratorClass();

/** An SVG file becomes a generator referencing it. */
class FileToReferencedSvgSplineNodeGenerator : public qel::Converter<SvgFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (FileToReferencedSvgSplineNodeGenerator, qel::ObjectConverter)

public:
    /** True for every SVG file. */
    bool canConvertTyped (const SvgFile& file) const override;
    /** A new generator referencing file (by its path below the data root), stored into target;
        false only when the generator's class is missing. */
    bool convertTyped (qel::ExecutionContext& context, const SvgFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
