// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Shader/ShaderGlobalsInterface.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/Matrix4d.h"

#include <cstdint>
#include <vector>

namespace vimor
{
/** Carries the shader record of a geometry's surface attributes; its text is the geometry
    component's shared include of the same name. */
class BaseGeometryAttributes : public qel::Object
{
    QEL_OBJECT (BaseGeometryAttributes, qel::Object)

public:
    /** An instance. */
    BaseGeometryAttributes() : Object (staticMetaClass) {}
};

/** Carries the per-vertex input record of every geometry; its source includes the geometry
    component's shared include "BaseGeometryAttributes.kglsl", which declares it. */
class GeometryAttributes : public qel::Object
{
    QEL_OBJECT (GeometryAttributes, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    GeometryAttributes() : Object (staticMetaClass) {}
};

/** Carries the record the renderer's vertex stage hands to the fragment stage. */
class VertexToFragmentAttributes : public qel::Object
{
    QEL_OBJECT (VertexToFragmentAttributes, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    VertexToFragmentAttributes() : Object (staticMetaClass) {}
};

//==============================================================================
/**
    The uniform record of every draw: the target's gamma and resolution, the transforms with their
    derived products and inverses, and the group and instance counts. Four dirty flags tell which
    of window, projection, view and model changed since they were last taken into account; the
    derived matrices are computed when a program reads them (or updateDerivedMatrices is called).
    The last variable, inverseViewProjectionWindow, takes a window position back to the world
    with one product where a program would otherwise chain two inverses for every pixel.
*/
class GraphicsRendererGlobals : public qel::Object,
                                public graphics::ShaderGlobalsInterface
{
    QEL_OBJECT (GraphicsRendererGlobals, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the twenty variables; the derived matrices read-only. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Gamma 2.2, identity matrices, all four dirty flags set. */
    GraphicsRendererGlobals();

    /** Sets the flag of whichever of window, projection, view and model changed. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Recomputes the derived matrices from the changed inputs and clears the flags. */
    void updateDerivedMatrices();
    /** Recomputes, of the derived matrices at these indices (all with allVariables), those whose
        inputs changed. */
    void prepareUsedVariables (const std::vector<int>& variableIndices, bool allVariables) override;
    /** Sets targetResolution. */
    void setTargetResolution (int width, int height);

    /** The dirty flags. */
    bool windowDirty = true, projectionDirty = true, viewDirty = true, modelDirty = true;

    /** The target's gamma. */
    graphics::GammaValue renderingGamma;
    /** The target's size in pixels. */
    qel::PixelSize targetResolution;
    /** The inputs. */
    graphics::Matrix4d window, projection, view, model;
    /** Camera (3D) mode. */
    qel::Boolean insideCamera;
    /** The derived matrices. */
    graphics::Matrix4d inverseWindow, inverseView, inverseModel, modelView, inverseModelView, projectionWindow, inverseProjectionWindow,
        modelViewProjectionWindow, inverseModelViewProjectionWindow;
    /** Group uniforms. */
    qel::PositiveInteger numGroups, currentGroup;
    /** The instance count of the current draw. */
    qel::PositiveInteger numRenderingInstances;
    /** Window to world: the inverse of window x projection x view, derived like the others; last
        so that the variables before it keep their indices. */
    graphics::Matrix4d inverseViewProjectionWindow;

private:
    /** Computes the wanted derived matrices (one bit each) whose inputs changed. */
    void updateDerived (std::uint32_t wanted);

    /** The derived matrices whose inputs changed since they were computed, one bit each. */
    std::uint32_t staleDerived = 0;
    /** The variable index of each derived matrix, -1 until looked up. */
    int derivedIndices[10] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    /** Whether the first nine derivedIndices follow one another, once they are looked up. */
    bool derivedConsecutive = false;
};

//==============================================================================
/** The renderer's vertex stage: reads its geometry through its vertex modifiers. */
class GraphicsRendererVertexShader : public graphics::VertexShader
{
    QEL_OBJECT (GraphicsRendererVertexShader, graphics::VertexShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares geometry and vertexModifiers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The geometry being drawn. */
    qel::ObjectWeakPointer geometry;
    /** The modifiers applied in order to every vertex. */
    qel::ObjectSelection vertexModifiers;

protected:
    /** A vertex stage of the given class. */
    explicit GraphicsRendererVertexShader (qel::Class* cls);
};

/** The vertex stage in front of a geometry stage. */
class GraphicsRendererWithGSVertexShader : public GraphicsRendererVertexShader
{
    QEL_OBJECT (GraphicsRendererWithGSVertexShader, GraphicsRendererVertexShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An empty stage. */
    GraphicsRendererWithGSVertexShader() : GraphicsRendererVertexShader (staticMetaClass) {}
};

/** The vertex stage feeding the fragment stage directly. */
class GraphicsRendererWithoutGSVertexShader : public GraphicsRendererVertexShader
{
    QEL_OBJECT (GraphicsRendererWithoutGSVertexShader, GraphicsRendererVertexShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares insideCamera. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty stage. */
    GraphicsRendererWithoutGSVertexShader();

    /** Never set: the programs take the draw's globals.insideCamera in its place, inlined, so that
        each holds only the matrix to the window that its draws use. */
    qel::Boolean insideCamera;
};

/** The full-target vertex stage: the unit square covers the target, (0, 0) at its top left. */
class Simple2dVertexShader : public graphics::VertexShader
{
    QEL_OBJECT (Simple2dVertexShader, graphics::VertexShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    Simple2dVertexShader();
};

} // namespace vimor
