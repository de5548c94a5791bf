// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace graphics
{
class GraphicsContext;
}

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
class BlendingModeTechnique;
class FrameBufferRenderer;

/**
    The one object per rendering service that holds what every renderer shares: the small meshes
    of the renderer's primitives, unit grids, the standard colour shaders, constant textures, one
    blending technique per mode (made on first use) and the BRDF integration map. Its meta-class
    carries the engine's common shader include files ("Common.kglsl", "Random.kglsl", ...) as the
    class attributes shaderInclude<Name> and shaderInclude<Name>Origin, through which the shader
    source library resolves an include of one of them. The class is abstract: the rendering
    service builds the single instance, right after its graphics context, and releases its GPU
    objects when it ends.
*/
class GraphicsStandardResources : public qel::Object
{
    QEL_OBJECT (GraphicsStandardResources, qel::Object)

public:
    /** Declares the twenty include attributes, two per common include file. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Builds every member, CPU side only. */
    GraphicsStandardResources();
    /** Deletes the techniques, then the members. */
    ~GraphicsStandardResources() override;

    /** The resources of the rendering service that runs the calling thread, or null. */
    static GraphicsStandardResources* getInstance() noexcept;
    /** Makes resources the calling thread's instance (null to clear); the rendering service calls
        it on its thread when it creates and destroys them. */
    static void setInstance (GraphicsStandardResources* resources) noexcept;

    /** Sets up the BRDF integration map's 512 × 512 half-float RGB pass (gamma 1) on context. The
        pass itself takes seconds on software GL, so it runs at the first getBrdfIntegrationMap. */
    void initialize (graphics::GraphicsContext& context);
    /** The BRDF integration map, rendered at the first call with the context of initialize
        current; null before initialize or when it could not be rendered. */
    Texture* getBrdfIntegrationMap();
    /** Releases every technique's GPU objects, in mode order, then the BRDF map's frame buffer. */
    void releaseGpuResources (graphics::GraphicsContext& context);

    /** The shared technique of mode, made on first use. A value without a technique class
        (passThrough, or any other) answers the normal technique, with one warning per value. */
    BlendingModeTechnique* getBlendingModeTechnique (BlendingMode::Value mode);
    /** The technique stored for mode, or null when none was made. */
    BlendingModeTechnique* findBlendingModeTechnique (int mode) const;
    /** The number of technique slots. */
    int getNumTechniqueSlots() const noexcept { return (int) techniques.size(); }

    /** The helper mesh element of cls: the file "Standard Pack/Helper/" + class name + ".fbx" of
        the class or its nearest base that has one, looked up once in the data root's media
        directories. No converter turns such a file into a renderable, so the answer is null; it is
        remembered, found or not. Null for a null class. */
    qel::Object* getStandardElement (qel::Class* cls);
    /** The geometry of getStandardElement; without one, the built-in mesh of the class or its
        nearest base that has one: the helper sphere for "NullRenderable", the camera helper for
        "Camera", line icons for "DirectionalLight", "SpotLight" and "ProjectorLight"; null
        otherwise. */
    Geometry* getStandardGeometry (qel::Class* cls);
    /** Whether cls was looked up already. */
    bool hasLookedUpStandardElement (qel::Class* cls) const { return standardElements.count (cls) != 0; }

    /** The shared uniform colorizer, set to colour (notifying). */
    UniformColorizer* getUniformColorizer (const glm::vec4& colour);
    /** The shared texture shader, pointed at texture with opacity (clamped to 0 and above). */
    TextureFragmentColorShader* getTextureShader (Texture* texture, float opacity);

    /** One vertex at the origin, no primitive. */
    OwnedBufferArrayGeometry& getPointGeometry() noexcept { return pointGeometry; }
    /** (0, 0, 0) to (1, 0, 0), no primitive. */
    OwnedBufferArrayGeometry& getLineGeometry() noexcept { return lineGeometry; }
    /** The triangle (0, 1, 0), (1, 0, 0), (0, 0, 0), primitive "Triangle". */
    OwnedBufferArrayGeometry& getTriangleGeometry() noexcept { return triangleGeometry; }
    /** The 1 × 1 grid (the unit quad). */
    OwnedBufferArrayGeometry& getGrid1() noexcept { return grid1; }
    /** The 4 × 4 grid. */
    OwnedBufferArrayGeometry& getGrid4() noexcept { return grid4; }
    /** The 20 × 20 grid. */
    OwnedBufferArrayGeometry& getGrid20() noexcept { return grid20; }
    /** The 32 × 32 grid. */
    OwnedBufferArrayGeometry& getGrid32() noexcept { return grid32; }
    /** The 100 × 100 grid. */
    OwnedBufferArrayGeometry& getGrid100() noexcept { return grid100; }
    /** The 250 × 250 grid. */
    OwnedBufferArrayGeometry& getGrid250() noexcept { return grid250; }
    /** 360 vertices (i / 359, 1, 0), drawn as a line strip through the spherical modifier. */
    OwnedBufferArrayGeometry& getArcGeometry() noexcept { return arcGeometry; }
    /** Three unit circles about the axes, strips "x", "y" and "z". */
    OwnedBufferArrayGeometry& getAxisCircles() noexcept { return axisCircles; }
    /** Three great circles of radius 0.01, in lines. */
    OwnedBufferArrayGeometry& getHelperSphere() noexcept { return helperSphere; }
    /** A camera looking down -Z from the origin (a body and a lens, about 0.2 m wide), in lines. */
    OwnedBufferArrayGeometry& getCameraHelper() noexcept { return cameraHelper; }
    /** The filled unit disc, fan "Plain Circle". */
    OwnedBufferArrayGeometry& getPlainCircle() noexcept { return plainCircle; }
    /** The shared colorizer of getUniformColorizer. */
    UniformColorizer& getUniformColorizerMember() noexcept { return uniformColorizer; }
    /** Opaque white. */
    UniformColorizer& getWhiteColorizer() noexcept { return whiteColorizer; }
    /** The shared texture shader of getTextureShader. */
    TextureFragmentColorShader& getTextureShaderMember() noexcept { return textureShader; }
    /** (0, 0, 0, 0). */
    UniformTexture& getTransparentTexture() noexcept { return transparentTexture; }
    /** (1, 1, 1, 1). */
    UniformTexture& getWhiteTexture() noexcept { return whiteTexture; }
    /** (0, 0, 0, 1). */
    UniformTexture& getBlackTexture() noexcept { return blackTexture; }
    /** The sphere of the class defaults. */
    SphereGeometry& getSphere() noexcept { return sphere; }
    /** The plane of precision 1 × 1. */
    PlaneGeometry& getPlane() noexcept { return plane; }
    /** Moves vertices through a 2D transform. */
    Transform2dVertexModifier& getTransform2dVertexModifier() noexcept { return transform2dVertexModifier; }
    /** Maps (x, y, z) to (y sin 2πx, 0, y cos 2πx). */
    SphericalToCartesianVertexModifier* getSphericalToCartesianVertexModifier() noexcept { return &sphericalToCartesianVertexModifier; }
    /** Lays vertices out over their texture coordinates. */
    RenderToUVVertexModifier& getRenderToUVVertexModifier() noexcept { return renderToUVVertexModifier; }
    /** The texture coordinates as a colour. */
    UVTexture& getUvTexture() noexcept { return uvTexture; }

private:
    OwnedBufferArrayGeometry pointGeometry, lineGeometry, triangleGeometry;
    OwnedBufferArrayGeometry grid1, grid4, grid20, grid32, grid100, grid250;
    SphereGeometry sphere;
    OwnedBufferArrayGeometry arcGeometry, axisCircles, plainCircle, helperSphere, cameraHelper;
    OwnedBufferArrayGeometry directionalLightHelper, spotLightHelper, projectorLightHelper;
    PlaneGeometry plane;
    UniformColorizer uniformColorizer, whiteColorizer;
    TextureFragmentColorShader textureShader;
    Transform2dVertexModifier transform2dVertexModifier;
    SphericalToCartesianVertexModifier sphericalToCartesianVertexModifier;
    RenderToUVVertexModifier renderToUVVertexModifier;
    UniformTexture transparentTexture, whiteTexture, blackTexture;
    UVTexture uvTexture;
    std::vector<BlendingModeTechnique*> techniques;
    std::set<int> warnedModes;
    BRDFIntegrationMapTexture brdfIntegrationMap;
    std::unique_ptr<FrameBufferRenderer> brdfRenderer;
    std::map<qel::Class*, qel::Object*> standardElements;
    Texture* brdfMap = nullptr;

    BlendingModeTechnique* createTechnique (int mode);
};

} // namespace vimor
