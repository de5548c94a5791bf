// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

namespace vimor
{
/** How a null object shows as a helper: "none", "sphere" or "sphereAndText". */
class NullRenderableDisplay : public qel::Enumeration
{
    QEL_OBJECT (NullRenderableDisplay, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        none,
        sphere,
        sphereAndText
    };

    /** sphere. */
    NullRenderableDisplay() noexcept : Enumeration (staticMetaClass, sphere) {}
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    An empty placed object: it draws nothing into the image and shows as a helper sphere (with
    its name) that other elements can aim at.
*/
class NullRenderable : public Placed3dRenderable, public GeometryBasedHitTestable
{
    QEL_OBJECT (NullRenderable, Placed3dRenderable)

public:
    /** Declares mainValue "placement". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares display and radius. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A sphere of 0.1 m. */
    NullRenderable();

    /** Creates the label text generator. */
    bool preload() override;
    /** Releases it. */
    void unload() override;
    /** Registers itself as a helper of the renderer, inside the camera. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The sphere (when the standard resources have one) and the name, inside the placement. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** The helper mesh scaled by 10, placed by the placement. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;

    /** How it shows. */
    NullRenderableDisplay display;
    /** The radius of its sphere. */
    qel::PositiveMeters radius { 0.1 };

private:
    qel::ObjectReference textHelper;
};

} // namespace vimor
