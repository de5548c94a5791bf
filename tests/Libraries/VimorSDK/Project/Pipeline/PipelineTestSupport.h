// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Content maps over the real composition test classes, with a placement of separate x and y
// scales, an offset and a shear.
#pragma once

#include "../../Layer/2d/CompoTestSupport.h"
#include "../ProjectTestSupport.h"

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"

namespace pipelinetest
{
/** A projective map kept exactly (a homogeneous transform ignores changes below its threshold). */
class ExactTestTransform : public vimor::Transform2d
{
    QEL_OBJECT (ExactTestTransform, vimor::Transform2d)

public:
    ExactTestTransform() : Transform2d (staticMetaClass) {}
    bool apply (const glm::vec2& p, glm::vec2& out) override
    {
        const glm::vec3 h = m * glm::vec3 (p, 1.0f);
        out = glm::vec2 (h) / h.z;
        return true;
    }
    glm::mat4 getHomogeneousMatrix() override
    {
        glm::mat4 r (1.0f);
        constexpr int slot[3] = { 0, 1, 3 };
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                r[slot[c]][slot[row]] = m[c][row];
        return r;
    }
    glm::mat3 m { 1.0f };
};

/** Maps (x, y) to (scaleX x + shear y + offsetX, scaleY y + offsetY) in the unit square. */
class AreaTestPlacement : public vimor::Placement2d
{
    QEL_OBJECT (AreaTestPlacement, vimor::Placement2d)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&AreaTestPlacement::scaleX, "Real", "scaleX", { { "default", "1.0" } });
        c.variable (&AreaTestPlacement::scaleY, "Real", "scaleY", { { "default", "1.0" } });
        c.variable (&AreaTestPlacement::offsetX, "Real", "offsetX");
        c.variable (&AreaTestPlacement::offsetY, "Real", "offsetY");
        c.variable (&AreaTestPlacement::shear, "Real", "shear");
    }
    AreaTestPlacement()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &scaleX, &scaleY, &offsetX, &offsetY, &shear })
            member->setParent (this);
    }
    void setFromMatrix (const glm::mat4& m) override
    {
        scaleX.setValue (m[0][0]);
        scaleY.setValue (m[1][1]);
        shear.setValue (m[1][0]);
        offsetX.setValue (m[3][0]);
        offsetY.setValue (m[3][1]);
    }
    void updateTransform (vimor::Transform2d& transform) override
    {
        static_cast<ExactTestTransform&> (transform).m = glm::mat3 ((float) scaleX.getValue(), 0.0f, 0.0f, (float) shear.getValue(), (float) scaleY.getValue(), 0.0f,
                                                                    (float) offsetX.getValue(), (float) offsetY.getValue(), 1.0f);
    }
    qel::Class* getTransformClass() const override { return qel::classOf<ExactTestTransform>(); }

    qel::Real scaleX { 1.0 }, scaleY { 1.0 }, offsetX { 0.0 }, offsetY { 0.0 }, shear { 0.0 };
};

/** A mask of one value everywhere. */
class UniformTestMask : public vimor::Mask
{
    QEL_OBJECT (UniformTestMask, vimor::Mask)

public:
    explicit UniformTestMask (float value = 1.0f) { texture.color.setRGBA (value, value, value, 1.0); }
    vimor::Texture* getMaskTexture (const vimor::LayerModifierInput&) override { return &texture; }
    vimor::UniformTexture texture;
};

/** A uniform colour that also names the rasterizer it reads, as pipeline generators do. */
class RasterizerReadingGenerator : public compoTestSupport::UniformColorTestGenerator
{
    QEL_OBJECT (RasterizerReadingGenerator, compoTestSupport::UniformColorTestGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&RasterizerReadingGenerator::processor, "WeakPointer(VideoRasterizer)", "processor"); }
    RasterizerReadingGenerator() { processor.setParent (this); }
    qel::WeakPointer<vimor::VideoRasterizer> processor;
};

class PipelineTestLibrary : public qel::Library
{
public:
    PipelineTestLibrary()
    {
        qel::declareClass<ExactTestTransform> (*this, "ExactTestTransform", "Transform2d");
        qel::declareClass<AreaTestPlacement> (*this, "AreaTestPlacement", "Placement2d");
        qel::declareClass<UniformTestMask> (*this, "UniformTestMask", "Mask");
        qel::declareClass<RasterizerReadingGenerator> (*this, "RasterizerReadingGenerator", "UniformColorTestGenerator");
    }
    ~PipelineTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "PipelineTests"; }
};

/** The project component, then the composition test classes and the test placement. */
inline void ensurePipelineLibraries()
{
    elementTestSupport::ensureElementClasses();
    projecttest::ensureProjectLibrary();
    compoTestSupport::ensureCompoLibraries();
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    if (sdk->findChildLibrary ("PipelineTests") == nullptr)
    {
        auto* tests = new PipelineTestLibrary();
        sdk->addChildLibrary (tests);
        tests->initialize();
    }
}

/** Removes what ensurePipelineLibraries added. */
inline void unloadPipelineLibraries()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
    {
        sdk->removeChildLibrary ("PipelineTests");
        sdk->removeChildLibrary ("Project");
    }
    compoTestSupport::unloadCompoLibraries();
}

/** A new area placed by scale (x, y) and offset, held by its future owner. */
inline vimor::ContentArea* makeArea (const juce::String& name, glm::vec2 scale = { 1.0f, 1.0f }, glm::vec2 offset = { 0.0f, 0.0f }, float shear = 0.0f)
{
    auto* area = new vimor::ContentArea();
    area->label.setValue (name);
    auto* placement = new AreaTestPlacement();
    placement->scaleX.setValue (scale.x);
    placement->scaleY.setValue (scale.y);
    placement->offsetX.setValue (offset.x);
    placement->offsetY.setValue (offset.y);
    placement->shear.setValue (shear);
    area->placement.set (placement, false);
    return area;
}

/** A content map of the given resolution, counted. */
inline vimortest::Held makeMap (const juce::String& name, int width, int height)
{
    vimortest::Held held (new vimor::ContentMap());
    auto* map = held.as<vimor::ContentMap>();
    map->label.setValue (name);
    map->rasterizer.resolution.setSize (width, height, true);
    return held;
}

} // namespace pipelinetest
