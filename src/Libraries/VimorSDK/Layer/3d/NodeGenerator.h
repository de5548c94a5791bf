// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class Geometry;
class GraphicsRenderer;
class LayerInterpreter;

/** A 3D node source: an element that builds a geometry (a plane, a mesh, a model). */
class NodeGenerator : public Element
{
    QEL_OBJECT (NodeGenerator, Element)

public:
    /** A generator. */
    NodeGenerator() = default;

    /** The generator's output geometry; null before its first generation or when it has none.
        Null here. */
    virtual Geometry* getGeometry();
    /** The visitor's visitNodeGenerator. */
    void accept (ElementVisitor& visitor) override;
};

/** An element that draws a node's geometry (a node renderer and the like). */
class NodeUser : public Element
{
    QEL_OBJECT (NodeUser, Element)

public:
    /** A user. */
    NodeUser() = default;

    /** Whether the user casts shadows; false here. */
    virtual bool isShadowCaster();
    /** Draws geometry with renderer at opacity; nothing here. */
    virtual void renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double opacity);
    /** Whether the user can draw geometry; true here. */
    virtual bool acceptsGeometry (Geometry& geometry);
    /** The visitor's visitNodeUser. */
    void accept (ElementVisitor& visitor) override;
};

} // namespace vimor
