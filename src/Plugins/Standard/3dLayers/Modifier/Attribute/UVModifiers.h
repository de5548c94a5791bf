// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The node modifiers that give vertices new texture coordinates: by a 3D mapping placed in the
// node, by the frustum of a camera where it stands in the world, or by a 2D frame placement of
// the existing coordinates.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class Frustum;

/** Texture coordinates projected through mapping from the position taken by inverseMatrix into
    the mapping's space, blended in by the weight. Declares geometryProperty "texCoords", so a
    geometry it decorates has texture coordinates. */
class GenerateUVVertexModifier : public VertexModifier
{
    /** Declares mapping and inverseMatrix (a uniform). */
    VIMOR_OBJECT_DECLARING_VARIABLES (GenerateUVVertexModifier, VertexModifier);
    /** No mapping, the identity. */
    GenerateUVVertexModifier();

    /** The projection. */
    qel::WeakPointer<Mapping3d> mapping;
    /** From the node's space into the mapping's; its hosts set it before every use. */
    graphics::Matrix4d inverseMatrix;
};

/** The node modifiers that project positions into texture coordinates: they hold one
    GenerateUVVertexModifier (not saved) whose mapping and matrix they set at each use. */
class GenerateUVNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (GenerateUVNodeModifier, ShaderVertexNodeModifier)

public:
    /** Releases the held modifier's mapping. */
    ~GenerateUVNodeModifier() override;

protected:
    /** The held modifier parented to this. */
    GenerateUVNodeModifier();
    /** Points the held modifier at mapping, sets its matrix to inverseMatrix (unchanged within
        1e-9) and returns it. */
    VertexModifier* useMapping (Mapping3d& mapping, const glm::mat4& inverseMatrix);

    /** The vertex modifier applied. */
    GenerateUVVertexModifier generateUV;
};

/** "UV Mapping": texture coordinates by a mapping (any Mapping3d) standing at a placement in the
    node's own coordinates. A frustum put into mapping uses its own aspect ratio. */
class UVMappingNodeModifier : public GenerateUVNodeModifier
{
    /** Declares placement and mapping. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UVMappingNodeModifier, GenerateUVNodeModifier);
    /** Both pointers pass their targets' changes on; empty until the declared defaults apply. */
    UVMappingNodeModifier();
    /** Releases the placement and the mapping. */
    ~UVMappingNodeModifier() override;

    /** Null without mapping; else the held modifier with the inverse of the placement's matrix
        (the identity without placement). */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** The node modifier's registrations, then the mapping under the placement's matrix. */
    void collectUsedElements (HelpersHost& host) override;
    /** A frustum put into mapping has its inherited aspect ratio switched off; then the element's. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** When active, the mapping's helper under the placement's matrix. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** Where the mapping stands in the node. */
    qel::OwnedPointer<Placement3d> placement;
    /** The projection. */
    qel::OwnedPointer<Mapping3d> mapping;
};

/** "UV Camera Mapping": texture coordinates by the frustum of a camera or stage element, where it
    stands in the world. Loads the earlier name "referencedCamera" of camera. */
class UVCameraMappingNodeModifier : public GenerateUVNodeModifier
{
    /** Declares camera. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UVCameraMappingNodeModifier, GenerateUVNodeModifier);
    /** No camera. */
    UVCameraMappingNodeModifier();

    /** Null without camera or without its frustum; else the held modifier taking node positions
        into the camera's space. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** "referencedCamera" (a reference or none, nothing else) loads as camera; else as usual. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "No selected camera" without camera; else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** When active, the camera's frustum where the camera stands in the world. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The node's matrix: the world matrix of the nearest renderable ancestor (else of the nearest
        stage element) times the placement of the nearest node renderer ancestor. */
    glm::mat4 getNodeMatrix() const;

    /** The camera or stage element whose frustum projects. */
    qel::WeakPointer<Element> camera;

private:
    /** The camera's frustum and, in cameraMatrix, its world matrix; null when there is none. */
    Frustum* findFrustum (glm::mat4& cameraMatrix);
};

/** The texture coordinates through a 2D transform. */
class UVTransformVertexModifier : public VertexModifier
{
    /** Declares transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UVTransformVertexModifier, VertexModifier);
    /** No transform. */
    UVTransformVertexModifier();
    /** Releases the transform. */
    ~UVTransformVertexModifier() override;

    /** The transform's shader form, shared with the transform's cache. */
    qel::OwnedPointer<Transform2d> transform;
};

/** "UV Transform": the texture coordinates through the transform of a frame placement, computed
    against a canvas of nothing (size zero, aspect ratio 1). */
class UVTransformNodeModifier : public ShaderVertexNodeModifier, public CanvasProvider
{
    /** Declares frame. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UVTransformNodeModifier, ShaderVertexNodeModifier);
    /** Empty until the declared default applies. */
    UVTransformNodeModifier();
    /** Releases the frame. */
    ~UVTransformNodeModifier() override;

    /** Null without frame or without a shader form of its transform; else the hosted modifier
        with that shader form. */
    VertexModifier* getVertexModifier (Geometry& geometry) override;
    /** The empty canvas. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The empty canvas. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The frame placement (class Placement2d). */
    qel::ObjectOwnedPointer frame { nullptr };
};

} // namespace vimor
