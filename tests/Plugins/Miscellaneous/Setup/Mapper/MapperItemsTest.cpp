// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mapper library's rows, the item tree (moving, picking, editing, validity, conversion from
// layers), the mapper generator's defaults and saving, and the surface item's settings.
#include "MapperItemTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/StageTestSupport.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Mapper/LayerToMapperItem.h"
#include "Plugins/Miscellaneous/Setup/Mapper/SurfaceMapperItem.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace mapperItemsTest
{
using mapperTestSupport::make;
using mapperTestSupport::makePoint;
using vimortest::Held;

// Builds mapper objects, mostly by registered class name, and checks them through their public
// variables and queries. Objects that a test keeps go into a Held for its duration; those appended
// to a list or set as a child are left to that parent, and the raw pointers stay in use while it
// lives. Placement and settings are tested on a lone item. Where a projection matters, the chain
// of projector, layer, mapper and item is assembled first, since the item gets its projector from
// the objects around it.
class MapperItemsTest : public mapperTestSupport::MapperSuite
{
protected:
    /** The placement's "position" of item. */
    static glm::vec2 positionOf (vimor::Placement2d* placement)
    {
        // No placement, no variable of that name or one of another type gives (-1, -1), so a
        // failed lookup does not dereference null.
        auto* position = placement != nullptr ? dynamic_cast<vimor::Canvas2dPosition*> (placement->findVariable ("position")) : nullptr;
        return position != nullptr ? position->getVector() : glm::vec2 (-1.0f);
    }
};

TEST_F (MapperItemsTest, TheMapperLibraryRegistersItsTwentyOneRowsInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Mapper");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // A row reads name:base, with an asterisk for an abstract class.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? "*" : ""));
    // Arrays are compared in order, so a new class needs its row at the right place. A base class
    // stands before the classes derived from it, and MapperPoint before the vector of it.
    EXPECT_EQ (rows, juce::StringArray ({ "MapperExtractedTexture:ExtractedTexture",
                                          "MapperItem:Element*",
                                          "MapperPoint:Object",
                                          "MapperPointOwnedVector:OwnedVector(MapperPoint)",
                                          "MapperShape:Object*",
                                          "TriangleMapperShape:MapperShape",
                                          "QuadMapperShape:MapperShape",
                                          "GridMapperItemMode:Enumeration",
                                          "GridMapperItem:MapperItem*",
                                          "PlacedGridMapperItem:GridMapperItem*",
                                          "FullMapperItem:PlacedGridMapperItem",
                                          "AreaRelatedMapperItem:PlacedGridMapperItem*",
                                          "AreaMapperItem:AreaRelatedMapperItem",
                                          "RemapMapperItem:AreaRelatedMapperItem",
                                          "SurfaceMapperItemFragmentModifier:VertexMaskBasedFragmentModifier",
                                          "SurfaceCutoffParameters:Object",
                                          "SurfaceMapperItem:GridMapperItem",
                                          "GroupMapperItem:MapperItem",
                                          "MapperDebugTexture:Texture",
                                          "MapperLayerGenerator:ConfigurableResolutionLayerGenerator",
                                          "LayerToMapperItem:OwnedPointerConverter({sourcePointed = Layer, targetPointed = MapperItem})" }));

    auto* modes = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("GridMapperItemMode"));
    ASSERT_NE (modes, nullptr);
    ASSERT_EQ (modes->getNumElements(), 3);
    // Goes from the value to its index and then to the name, which ties the names to the values 0,
    // 1 and 2 rather than to their position in the enumeration.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (modes->getElementName (modes->findIndexByValue (i)), (juce::StringArray { "editSource", "editTarget", "locked" })[i]);
}

TEST_F (MapperItemsTest, EveryConcreteMapperClassInstantiatesAndSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/Mapper");
    ASSERT_NE (library, nullptr);
    int swept = 0;
    swept += testSupport::sweepClasses (library->getClasses(), { .skip = [] (const qel::Class& cls) { return cls.getName() == "LayerToMapperItem"; } });
    // Twenty-one rows less the five abstract ones and the skipped converter. A new concrete class
    // raises this number together with the list of rows above.
    EXPECT_EQ (swept, 15);
}

TEST_F (MapperItemsTest, ANewMapperShowsATestPatternThroughOneFullItemAndNeedsItsInput)
{
    Held held (make<vimor::MapperLayerGenerator> ("MapperLayerGenerator"));
    auto* mapper = held.as<vimor::MapperLayerGenerator>();
    ASSERT_NE (mapper, nullptr);
    ASSERT_NE (mapper->input.get(), nullptr);
    EXPECT_EQ (mapper->input->getClassName(), "TestPatternLayerGenerator");
    ASSERT_EQ (mapper->items.size(), 1);
    auto* full = dynamic_cast<vimor::FullMapperItem*> (mapper->items[0]);
    ASSERT_NE (full, nullptr);
    EXPECT_EQ (full->getPlacement()->getClassName(), "Parametric2dPlacement");
    EXPECT_EQ (full->gridMode.get(), vimor::GridMapperItemMode::locked);
    EXPECT_EQ (full->points.size(), 0);
    // The label is built from the input's name, so this has to be read before the input is cleared
    // further down.
    EXPECT_EQ (mapper->getDefaultLabel(), "Mapper " + mapper->input->getFriendlyName());
    EXPECT_EQ (mapper->getCanvasOfDescendant (full->getPlacement()), mapper->input.get()) << "item positions are fractions of the input";

    qel::SuccessStatus status;
    EXPECT_TRUE (mapper->checkValidity (status)) << status.getMessage();
    // The default test pattern is what makes a new mapper valid. Without it the mapper must report
    // the reason, and asking for its texture gives null instead of failing.
    mapper->input.set (nullptr, true);
    EXPECT_FALSE (mapper->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No input");
    EXPECT_EQ (mapper->getRawTexture(), nullptr);
}

TEST_F (MapperItemsTest, PlacedItemsAndContentAreasMoveTheirPlacementPosition)
{
    Held full (make<vimor::FullMapperItem> ("FullMapperItem"));
    Held group (make<vimor::GroupMapperItem> ("GroupMapperItem"));
    Held area (make<vimor::ContentArea> ("ContentArea"));
    struct Row
    {
        qel::Object* object;
        vimor::Placement2d* placement;
    };
    // Three unrelated classes are moved through one interface. Their placements are fetched
    // separately, so the effect of moveBy is read from the placement itself and not from the
    // object that was asked to move.
    const Row rows[] = { { full.object, full.as<vimor::FullMapperItem>()->getPlacement() },
                         { group.object, group.as<vimor::GroupMapperItem>()->getPlacement() },
                         { area.object, area.as<vimor::ContentArea>()->getPlacement() } };
    for (const auto& row : rows)
    {
        auto* movable = dynamic_cast<vimor::InteractivelyMovable*> (row.object);
        ASSERT_NE (movable, nullptr) << row.object->getClassName();
        ASSERT_NE (row.placement, nullptr) << row.object->getClassName();
        EXPECT_TRUE (movable->isMovable());
        EXPECT_FALSE (movable->canTransformInteractively());
        // The move is relative, so the expected value is built from wherever the placement starts.
        // The y coordinate must stay put, as the offset has none.
        const auto before = positionOf (row.placement);
        movable->moveBy ({ 0.1f, 0.0f });
        EXPECT_NEAR (positionOf (row.placement).x, before.x + 0.1f, 1e-6f) << row.object->getClassName();
        EXPECT_FLOAT_EQ (positionOf (row.placement).y, before.y) << row.object->getClassName();
    }

    // Without placement nothing moves and nothing fails.
    full.as<vimor::FullMapperItem>()->placement.set (nullptr, true);
    full.as<vimor::FullMapperItem>()->moveBy ({ 0.1f, 0.0f });
}

TEST_F (MapperItemsTest, ARayHitsAPlacedItemOnlyInsideItsUnitSquare)
{
    Held held (make<vimor::FullMapperItem> ("FullMapperItem"));
    auto* item = held.as<vimor::FullMapperItem>();
    item->placement.set (nullptr, true); // the identity: the unit square itself
    // The item is hit where the ray meets z = 0. The second ray meets it at x = 1.2 and the third
    // at y = -0.1, both outside the unit square, and the last stays at z = 0.5 and never meets it.
    struct Row
    {
        glm::vec3 origin, target;
        bool hits;
    } rows[] = {
        { { 0.5f, 0.5f, 1.0f }, { 0.5f, 0.5f, 0.0f }, true },
        { { 1.2f, 0.5f, 1.0f }, { 1.2f, 0.5f, 0.0f }, false },
        { { 0.5f, -0.1f, 1.0f }, { 0.5f, -0.1f, -1.0f }, false },
        { { 0.0f, 0.5f, 0.5f }, { 1.0f, 0.5f, 0.5f }, false }, // parallel to the plane
    };
    for (const auto& row : rows)
    {
        // Starts at a point that none of the rays reaches, so a hit reported without its position
        // being written would fail the comparison.
        glm::vec3 hit (-1.0f);
        EXPECT_EQ (item->hitTestRay ({ row.origin, row.target }, hit), row.hits) << row.origin.x << ", " << row.origin.y;
        if (row.hits)
        {
            EXPECT_EQ (hit, glm::vec3 (row.origin.x, row.origin.y, 0.0f));
        }
    }
    // The box is the whole unit cube, depth included, although rays hit the item in the plane z =
    // 0.
    const auto box = item->getBoundingBox();
    EXPECT_EQ (box.min, glm::vec3 (0.0f));
    EXPECT_EQ (box.max, glm::vec3 (1.0f));
}

TEST_F (MapperItemsTest, OnlyAnUnlockedGridIsEditableAndOnlyEditTargetDrawsHelpers)
{
    Held held (make<vimor::FullMapperItem> ("FullMapperItem"));
    auto* item = held.as<vimor::FullMapperItem>();
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // Points and shapes are locked together by the mode, while clipToShapes stays editable even on
    // a locked grid. Helpers are a separate matter: editSource allows editing without them.
    struct Row
    {
        vimor::GridMapperItemMode::Value mode;
        bool editable, customHelpers;
    } rows[] = { { vimor::GridMapperItemMode::locked, false, false },
                 { vimor::GridMapperItemMode::editSource, true, false },
                 { vimor::GridMapperItemMode::editTarget, true, true } };
    for (const auto& row : rows)
    {
        item->gridMode.setValue (row.mode);
        EXPECT_EQ (item->isVariableEditable (&item->points, declarator), row.editable) << row.mode;
        EXPECT_EQ (item->isVariableEditable (&item->shapes, declarator), row.editable) << row.mode;
        EXPECT_TRUE (item->isVariableEditable (&item->clipToShapes, declarator)) << row.mode;
        EXPECT_EQ (item->hasCustomHelpers(), row.customHelpers) << row.mode;
    }
    EXPECT_TRUE (item->recordsChangesAsWhole());
    EXPECT_TRUE (item->isFrameProfiled());

    // Two kinds of edit have to change the version: the list growing, and a value changing inside
    // a point that is already in it. The second needs the item to take its points' contents into
    // account and not just their number.
    const auto version = item->computeContentVersion();
    item->points.append (makePoint ({ 0.5f, 0.5f }, { 0.5f, 0.5f }), true);
    const auto withPoint = item->computeContentVersion();
    EXPECT_NE (withPoint, version);
    item->points[0]->output.setVector ({ 0.6f, 0.5f }, true);
    EXPECT_NE (item->computeContentVersion(), withPoint) << "a moved point changes the item's version";
}

TEST_F (MapperItemsTest, AreaItemsNeedAnAreaAndAreNamedAfterIt)
{
    Held held (make<vimor::AreaMapperItem> ("AreaMapperItem"));
    auto* item = held.as<vimor::AreaMapperItem>();
    qel::SuccessStatus status;
    // Without an area the item is invalid but can still be asked things: its source transform is
    // null and its label falls back to one without the [[ ]] that encloses an area's name.
    EXPECT_FALSE (item->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected content area");
    EXPECT_EQ (item->getSourceTransform(), nullptr);
    const auto unnamed = item->getDefaultLabel();
    EXPECT_FALSE (unnamed.startsWith ("[["));

    Held area (new vimor::ContentArea());
    area.as<vimor::ContentArea>()->label.setValue ("Left");
    item->area.set (area.as<vimor::ContentArea>(), true);
    EXPECT_TRUE (item->checkValidity (status)) << status.getMessage();
    EXPECT_EQ (item->getDefaultLabel(), "[[Left]]");
    EXPECT_NE (item->getSourceTransform(), nullptr);
    // The item's placement is measured against the area, where that of an item using the whole
    // input is measured against the mapper's input.
    EXPECT_EQ (item->getCanvasOfDescendant (item->getPlacement()), area.as<vimor::ContentArea>());
}

TEST_F (MapperItemsTest, AGroupNeedsDepthWhenAnActiveChildDoes)
{
    Held held (make<vimor::GroupMapperItem> ("GroupMapperItem"));
    auto* group = held.as<vimor::GroupMapperItem>();
    EXPECT_FALSE (group->needsDepth());
    // The group has no need of its own: empty or holding a full item it reports none, and the
    // surface item alone turns it on. Setting that item inactive turns it off again, though it is
    // still in the list.
    group->items.append (make<vimor::FullMapperItem> ("FullMapperItem"), true);
    EXPECT_FALSE (group->needsDepth());
    auto* surface = make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
    group->items.append (surface, true);
    EXPECT_TRUE (group->needsDepth());
    surface->activation.setValue (qel::ActivationState::inactive);
    EXPECT_FALSE (group->needsDepth());
}

TEST_F (MapperItemsTest, ALayerShowingAContentAreaBecomesAnAreaItemAndStaysAsItWas)
{
    Held area (new vimor::ContentArea());
    auto* pipeline = make<vimor::PipelineLayerGenerator> ("PipelineLayerGenerator");
    ASSERT_NE (pipeline, nullptr);
    // A pipeline generator whose source is a content area is what makes the layer convertible; the
    // last check of the test clears this source and the same layer is refused.
    pipeline->source.set (area.as<vimor::ContentArea>(), true);
    Held layerHeld (vimor::Layer::createLayer (pipeline, qel::findClassByName ("Parametric2dPlacement")));
    auto* layer = layerHeld.as<vimor::Layer>();
    ASSERT_NE (layer, nullptr);
    auto* renderer = dynamic_cast<vimor::SingleLayerRenderer*> (layer->renderer.get());
    ASSERT_NE (renderer, nullptr);
    // Label, activation, colour, opacity and position get values chosen for this test, so that
    // they can be recognised on the converted item. The first three sit on the layer, opacity and
    // placement on its renderer, and the item has to collect them from both.
    layer->label.setValue ("Wall");
    layer->activation.setValue (qel::ActivationState::inactive);
    layer->colorLabel.setRGB (1.0, 0.5, 0.0);
    renderer->opacity.setValue (0.25);
    auto* layerPlacement = renderer->placement.get();
    ASSERT_NE (layerPlacement, nullptr);
    dynamic_cast<vimor::Canvas2dPosition*> (layerPlacement->findVariable ("position"))->setVector ({ 0.25f, 0.75f }, true);

    vimor::LayerToMapperItem converter;
    EXPECT_TRUE (vimor::LayerToMapperItem::canConvert (layer));
    qel::ObjectOwnedPointer source (layer);
    layer->addReference(); // the pointer releases it with the test's holder
    // Starts empty and receives the item that the converter creates.
    qel::ObjectOwnedPointer target;
    qel::ExecutionContext context;
    ASSERT_TRUE (converter.convertTyped (context, source, target));
    auto* item = dynamic_cast<vimor::AreaMapperItem*> (target.get());
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->area.get(), area.as<vimor::ContentArea>());
    EXPECT_EQ (item->label.getValue(), "Wall");
    EXPECT_EQ (item->activation.getValue(), qel::ActivationState::inactive);
    EXPECT_EQ (item->colorLabel.getRgb(), (std::array<float, 3> { 1.0f, 0.5f, 0.0f }));
    EXPECT_DOUBLE_EQ (item->opacity.getValue(), 0.25);
    ASSERT_NE (item->getPlacement(), nullptr);
    // The placement must be a copy: if layer and item shared one object, moving either would move
    // the other. The next check shows that the copy carries the position over.
    EXPECT_NE (item->getPlacement(), layerPlacement);
    EXPECT_EQ (positionOf (item->getPlacement()), glm::vec2 (0.25f, 0.75f));
    EXPECT_EQ (renderer->placement.get(), layerPlacement) << "the layer keeps its placement";
    source.release();

    // A layer of another generator is refused.
    Held other (vimor::Layer::createLayer (make<vimor::LayerGenerator> ("TestPatternLayerGenerator"), qel::findClassByName ("Parametric2dPlacement")));
    EXPECT_FALSE (vimor::LayerToMapperItem::canConvert (other.as<vimor::Layer>()));
    pipeline->source.set (nullptr, true);
    EXPECT_FALSE (vimor::LayerToMapperItem::canConvert (layer));
}

TEST_F (MapperItemsTest, SavingAndReloadingAMapperKeepsItsItemsPointsCellsAndPlacements)
{
    Held held (make<vimor::MapperLayerGenerator> ("MapperLayerGenerator"));
    auto* mapper = held.as<vimor::MapperLayerGenerator>();
    auto* full = dynamic_cast<vimor::FullMapperItem*> (mapper->items[0]);
    ASSERT_NE (full, nullptr);
    full->gridMode.setValue (vimor::GridMapperItemMode::editTarget);
    const glm::vec2 inputs[] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f }, { 0.5f, 0.4f } };
    // Outputs are shifted by 0.05 from the inputs, so a load that swapped the two or filled one
    // from the other would be noticed.
    for (const auto& p : inputs)
        full->points.append (makePoint (p, p + glm::vec2 (0.0f, 0.05f)), true);
    auto* triangle = make<vimor::TriangleMapperShape> ("TriangleMapperShape");
    triangle->a.setValue (0);
    triangle->b.setValue (1);
    triangle->c.setValue (4);
    full->shapes.append (triangle, true);
    auto* quad = make<vimor::QuadMapperShape> ("QuadMapperShape");
    // The quad's corners are 1, 2, 3 and 4, in contrast to the triangle's 0, 1 and 4. The numbers
    // are indices into the five points above, so points and cells only make sense if both come
    // back in order.
    for (auto [corner, index] : { std::pair { &quad->a, 1 }, { &quad->b, 2 }, { &quad->c, 3 }, { &quad->d, 4 } })
        corner->setValue (index);
    full->shapes.append (quad, true);
    full->clipToShapes.setValue (true);
    // Moves the placement off its default; otherwise a placement that was not saved at all would
    // still compare equal after loading.
    full->moveBy ({ 0.125f, -0.25f });
    auto* group = make<vimor::GroupMapperItem> ("GroupMapperItem");
    group->opacity.setValue (0.5);
    // The nested item has no area and would fail its validity check, but it must be saved and
    // loaded all the same.
    group->items.append (make<vimor::AreaMapperItem> ("AreaMapperItem"), true);
    mapper->items.append (group, true);
    mapper->debugDisplay.setValue (true);

    juce::String errors;
    auto copyHeld = vimortest::roundTripThroughText (*mapper, errors);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* copy = copyHeld.as<vimor::MapperLayerGenerator>();
    ASSERT_NE (copy, nullptr);
    EXPECT_TRUE (copy->debugDisplay.getValue());
    // A new mapper already has one full item. Loading has to replace it with the saved items, or
    // the copy would hold three.
    ASSERT_EQ (copy->items.size(), 2);
    auto* fullCopy = dynamic_cast<vimor::FullMapperItem*> (copy->items[0]);
    ASSERT_NE (fullCopy, nullptr);
    EXPECT_EQ (fullCopy->gridMode.get(), vimor::GridMapperItemMode::editTarget);
    EXPECT_TRUE (fullCopy->clipToShapes.getValue());
    // Stops the test here if points are missing, because the loop below indexes five of them.
    ASSERT_EQ (fullCopy->points.size(), 5);
    for (int i = 0; i < 5; ++i)
    {
        // Exact equality: the text has to carry enough digits to give back the same float, for
        // instance for 0.4.
        EXPECT_EQ (fullCopy->points[i]->input.getVector(), inputs[i]) << i;
        EXPECT_EQ (fullCopy->points[i]->output.getVector(), inputs[i] + glm::vec2 (0.0f, 0.05f)) << i;
    }
    ASSERT_EQ (fullCopy->shapes.size(), 2);
    auto* triangleCopy = dynamic_cast<vimor::TriangleMapperShape*> (fullCopy->shapes[0]);
    auto* quadCopy = dynamic_cast<vimor::QuadMapperShape*> (fullCopy->shapes[1]);
    ASSERT_NE (triangleCopy, nullptr);
    ASSERT_NE (quadCopy, nullptr);
    EXPECT_EQ (triangleCopy->getCorners(), (std::vector<int> { 0, 1, 4 }));
    EXPECT_EQ (quadCopy->getCorners(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (positionOf (fullCopy->getPlacement()), positionOf (full->getPlacement()));
    auto* groupCopy = dynamic_cast<vimor::GroupMapperItem*> (copy->items[1]);
    ASSERT_NE (groupCopy, nullptr);
    EXPECT_DOUBLE_EQ (groupCopy->opacity.getValue(), 0.5);
    ASSERT_EQ (groupCopy->items.size(), 1);
    EXPECT_EQ (groupCopy->items[0]->getClassName(), "AreaMapperItem");
}

TEST_F (MapperItemsTest, ASurfaceItemReportsWhatItLacksAndLocksItsIlluminanceWhenItMasks)
{
    Held held (make<vimor::SurfaceMapperItem> ("SurfaceMapperItem"));
    auto* item = held.as<vimor::SurfaceMapperItem>();
    ASSERT_NE (item, nullptr);
    EXPECT_TRUE (item->needsDepth());
    EXPECT_EQ (item->correctivePlacement->getClassName(), "PositionOrientationSize3dPlacement");
    // The limit is off by default but already holds the value it will have once enabled.
    EXPECT_FALSE (item->targetIlluminance.isEnabled());
    EXPECT_DOUBLE_EQ (item->targetIlluminance->getValue(), 300.0);
    EXPECT_NEAR (item->cutoffParameters.threshold.getValue(), glm::radians (30.0), 1e-12);

    qel::SuccessStatus status;
    EXPECT_FALSE (item->checkValidity (status));
    // The checks run in sequence and the first lack is the one reported: no surface, then a
    // surface without content, then valid. The second message names the surface, which is why it
    // gets a label first.
    EXPECT_EQ (status.getMessage(), "No selected surface");
    Held surface (new vimor::Surface());
    surface.as<vimor::Surface>()->label.setValue ("Wall");
    item->surface.set (surface.as<vimor::Surface>(), true);
    EXPECT_FALSE (item->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Surface Wall is not connected to content");
    EXPECT_EQ (item->getDefaultLabel(), "[[Wall]]");
    Held area (new vimor::ContentArea());
    surface.as<vimor::Surface>()->source.set (area.as<vimor::ContentArea>(), true);
    EXPECT_TRUE (item->checkValidity (status)) << status.getMessage();

    glm::mat4 matrix;
    // A surface item takes its shape from the projector's view of the surface. This one stands
    // alone, so there is no geometry even though its settings are valid.
    EXPECT_EQ (item->getHitTestGeometry (matrix), nullptr) << "outside any projector";

    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_TRUE (item->isVariableEditable (&item->targetIlluminance, declarator));
    // A mask passes on no illuminance target, as the third row of the next test shows, so the
    // value is locked while this is set.
    item->treatAsMask.setValue (true);
    EXPECT_FALSE (item->isVariableEditable (&item->targetIlluminance, declarator));
}

TEST_F (MapperItemsTest, TheFragmentModifierTakesTheProjectorsLightAndTheCutoff)
{
    Held projectorHeld (make<vimor::VideoProjector> ("VideoProjector"));
    auto* projector = projectorHeld.as<vimor::VideoProjector>();
    ASSERT_NE (projector, nullptr);
    projector->optics.throwRatio.setValue (2.0);
    projector->luminance.intensity.setValue (5000.0);
    projector->processor.rasterizer.resolution.setSize (1600, 900, true);
    Held held (make<vimor::SurfaceMapperItem> ("SurfaceMapperItem"));
    auto* item = held.as<vimor::SurfaceMapperItem>();
    // This is the item's own modifier, updated in place by configureFragmentModifier, so one
    // reference serves all rows.
    auto& modifier = item->getFragmentModifier();
    const double pi = glm::pi<double>();

    // A target of -1 means no limit and a cutoff of pi means no cutoff. The third row shows the
    // mask overriding an enabled limit, and the last a threshold of 4.0 held down to pi.
    struct Row
    {
        bool limit, mask, cutoff;
        double threshold, expectedTarget, expectedCutoff;
    } rows[] = {
        { false, false, false, 0.5, -1.0, pi },
        { true, false, false, 0.5, 300.0, pi },
        { true, true, false, 0.5, -1.0, pi },
        { false, false, true, 0.5, -1.0, 0.5 },
        { false, false, true, 4.0, -1.0, pi },
    };
    // One item serves all rows, so each row writes all four settings and nothing carries over from
    // the row before. They reach the modifier with the configure call.
    for (const auto& row : rows)
    {
        item->targetIlluminance.enabled.setValue (row.limit);
        item->treatAsMask.setValue (row.mask);
        item->cutoffParameters.enable.setValue (row.cutoff);
        item->cutoffParameters.threshold.setValue (row.threshold);
        item->configureFragmentModifier (*projector);
        EXPECT_DOUBLE_EQ (modifier.targetIlluminance.getValue(), row.expectedTarget);
        EXPECT_NEAR (modifier.cutoffThreshold.getValue(), row.expectedCutoff, 1e-9);
        EXPECT_DOUBLE_EQ (modifier.cutoffExponent.getValue(), 2.0);
        if (row.expectedTarget > 0.0)
        {
            // The light spread over the image at 1 m. A throw ratio of 2 makes it 0.5 m wide and,
            // at 1600 by 900, 0.28125 m high; 5000 over that area is about 35556, the same as 2 *
            // 2 * 16 / 9 * 5000.
            EXPECT_NEAR (modifier.luxAtOneMeter.getValue(), 2.0 * 2.0 * 16.0 / 9.0 * 5000.0, 0.5);
        }
    }
}

TEST_F (MapperItemsTest, ARayHitsASurfaceItemWhereTheSurfaceCoversTheMapperOutput)
{
    //  the projector at the origin looks down -z; a plane 0.2 m wide faces it 2 m away, covering
    //  the middle of the output: a ray along the output's depth at (x, y), a position in the
    //  mapper's unit square (y down), hits where the projector shows the plane
    stagetest::ensureStageTestClasses();
    Held projectorHeld (make<vimor::VideoProjector> ("VideoProjector"));
    auto* projector = projectorHeld.as<vimor::VideoProjector>();
    ASSERT_NE (projector, nullptr);
    projector->worldMatrix.setMatrix (glm::mat4 (1.0f));
    projector->optics.throwRatio.setValue (2.0);
    Held surfaceHeld (make<vimor::Surface> ("Surface"));
    auto* surface = surfaceHeld.as<vimor::Surface>();
    auto* plane = make<vimor::PlaneGeometry> ("PlaneGeometry");
    auto* generator = make<stagetest::TestGeometryGenerator> ("TestGeometryGenerator");
    generator->setGeometry (plane);
    surface->setGeometry (generator);
    // Read from right to left: shrink the plane to 0.2, turn it a quarter about x so that it faces
    // the projector, then push it 2 m down -z. Moving it before turning or scaling would put it
    // somewhere else.
    surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, -2.0f }) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (0.2f)));
    auto* mapper = make<vimor::MapperLayerGenerator> ("MapperLayerGenerator");
    projector->processor.renderables.append (vimor::Layer::createLayer (mapper, qel::findClassByName ("Parametric2dPlacement")), true);
    auto* item = make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
    mapper->items.append (item, true);
    glm::vec3 hit (-1.0f);
    // The chain up to the projector is complete here, so the missing surface is the one reason for
    // the miss. Setting it below is all that changes before the hits.
    EXPECT_FALSE (item->hitTestRay ({ { 0.5f, 0.5f, -1.0f }, { 0.5f, 0.5f, 1.0f } }, hit)) << "no surface, nothing to hit";
    item->surface.set (surface, true);

    // The plane's corner (0.1, 0.1) and centre as the projector shows them: normalized device
    // coordinates, y up.
    const glm::mat4 toDevice = projector->optics.getProjectionMatrix() * projector->getViewMatrix();
    const glm::vec4 corner = toDevice * glm::vec4 (0.1f, 0.1f, -2.0f, 1.0f), centre = toDevice * glm::vec4 (0.0f, 0.0f, -2.0f, 1.0f);
    // Dividing by w gives the plane's half extent on the device. The plane is centred on the
    // projector's axis, so this one corner describes all four sides, and comparing absolute values
    // is enough below.
    const glm::vec2 reach = glm::vec2 (corner) / corner.w;
    // Keeps the plane clear of the outer probes: output x = 0.9 is device x = 0.8, which must
    // miss. A plane reaching that far would leave the test with too few misses.
    ASSERT_LT (reach.x, 0.8f);
    ASSERT_LT (reach.y, 0.8f);
    int hits = 0, misses = 0;
    for (const glm::vec2 output : { glm::vec2 (0.5f), glm::vec2 (0.35f, 0.5f), glm::vec2 (0.3f, 0.5f), glm::vec2 (0.65f, 0.45f), glm::vec2 (0.7f, 0.55f),
                                    glm::vec2 (0.9f, 0.5f), glm::vec2 (0.5f, 0.2f), glm::vec2 (0.45f, 0.6f), glm::vec2 (0.55f, 0.95f) })
    {
        // From the unit square with y down to device coordinates with y up: output (0.45, 0.6)
        // becomes (-0.1, -0.2).
        const glm::vec2 device (output.x * 2.0f - 1.0f, 1.0f - output.y * 2.0f);
        const bool expected = std::abs (device.x) < reach.x && std::abs (device.y) < reach.y;
        (expected ? hits : misses)++;
        // Cleared before each ray, so a position left by the previous hit cannot pass for this
        // one's.
        hit = glm::vec3 (-1.0f);
        EXPECT_EQ (item->hitTestRay ({ { output, -1.0f }, { output, 1.0f } }, hit), expected) << output.x << ", " << output.y;
        if (expected)
        {
            EXPECT_NEAR (hit.x, output.x, 1e-4f);
            EXPECT_NEAR (hit.y, output.y, 1e-4f);
            EXPECT_NEAR (hit.z, centre.z / centre.w, 1e-4f) << "the plane's depth";
        }
    }
    // The expected result is computed, so a change of optics could quietly put all probes on one
    // side. These counts make sure that both outcomes are still tried.
    EXPECT_GE (hits, 3);
    EXPECT_GE (misses, 3);
    const auto box = item->getBoundingBox();
    // Back from device to unit square: a half extent of 0.4, for example, would give 0.3 to 0.7.
    // The flip of y changes nothing here, as the box is symmetric about the middle.
    EXPECT_NEAR (box.min.x, (1.0f - reach.x) / 2.0f, 1e-4f);
    EXPECT_NEAR (box.max.x, (1.0f + reach.x) / 2.0f, 1e-4f);
    EXPECT_NEAR (box.min.y, (1.0f - reach.y) / 2.0f, 1e-4f);
    EXPECT_NEAR (box.max.y, (1.0f + reach.y) / 2.0f, 1e-4f);
}

TEST_F (MapperItemsTest, APointBoundToALocatorFollowsItsProjectionAndIsNotEditable)
{
    Held projectorHeld (make<vimor::VideoProjector> ("VideoProjector"));
    auto* projector = projectorHeld.as<vimor::VideoProjector>();
    ASSERT_NE (projector, nullptr);
    auto* mapper = make<vimor::MapperLayerGenerator> ("MapperLayerGenerator");
    projector->processor.renderables.append (vimor::Layer::createLayer (mapper, qel::findClassByName ("Parametric2dPlacement")), true);
    auto* item = make<vimor::SurfaceMapperItem> ("SurfaceMapperItem");
    mapper->items.append (item, true);
    Held locatorHeld (make<vimor::PointLocator> ("PointLocator"));
    auto* locator = locatorHeld.as<vimor::PointLocator>();
    ASSERT_NE (locator, nullptr);
    auto* point = makePoint ({ 0.0f, 0.0f }, { 0.5f, 0.5f });
    point->locator.set (locator, true);
    item->points.append (point, true);
    // A second point without locator serves as the control: it must stay editable and keep its
    // input through the same updates.
    auto* free = makePoint ({ 0.25f, 0.25f }, { 0.25f, 0.25f });
    item->points.append (free, true);

    // The mode has to be one that allows editing; in a locked grid the input would be read-only
    // for another reason, and the locator's effect would not show.
    item->gridMode.setValue (vimor::GridMapperItemMode::editSource);
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (point->isVariableEditable (&point->input, declarator));
    EXPECT_TRUE (free->isVariableEditable (&free->input, declarator));

    glm::mat4 projection (1.0f), view (1.0f);
    projector->processor.getCurrentCameraMatrices (projection, view);
    vimor::FrameInformation frame;
    // Two positions, so that the input has to follow the locator and not just be computed once.
    for (const glm::vec3 position : { glm::vec3 (0.5f, 1.0f, -2.0f), glm::vec3 (-0.25f, 0.5f, -3.0f) })
    {
        locator->position.setValue (position, true);
        // The update after the frame is what writes the input, so it has to run after the locator
        // has moved and before the input is read.
        item->postUpdate (frame);
        // The expected input is the projected position after the division by w, with no further
        // scaling to the unit square.
        const glm::vec4 p = projection * view * glm::vec4 (locator->getWorldPosition(), 1.0f);
        EXPECT_NEAR (point->input.getVector().x, p.x / p.w, 1e-5f);
        EXPECT_NEAR (point->input.getVector().y, p.y / p.w, 1e-5f);
    }
    EXPECT_EQ (free->input.getVector(), glm::vec2 (0.25f)) << "an unbound point keeps its input";
}

TEST_F (MapperItemsTest, TheFuzzSeedOfMappersIsAProjectWithEveryKindOfItem)
{
    const auto seed = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("FuzzSetupProjectDocumentSeeds/mapper-items-grids-and-surfaces-body").loadFileAsString();
    ASSERT_TRUE (seed.startsWith ("1"));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The seed holds only a project's body behind a leading 1. That character is dropped and the
    // opening of a project object is put in its place, so the rest parses as a complete document.
    auto state = qel::State::parse (context, "'Project " + seed.substring (1), "seed");
    ASSERT_NE (state, nullptr) << errors;
    // Parsing and creating report into the same string through the context. A project can be
    // created and still have reported errors, so the string is checked on its own at the end.
    Held project (qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr));
    ASSERT_NE (project.object, nullptr) << errors;
    // Saved again, the project still holds every kind of item: none was dropped on loading.
    const auto text = qel::toText (*qel::saveObjectToState (*project.object, false));
    for (const char* kind : { "MapperLayerGenerator", "FullMapperItem", "GroupMapperItem", "AreaMapperItem", "RemapMapperItem", "SurfaceMapperItem", "QuadMapperShape" })
        EXPECT_TRUE (text.contains (kind)) << kind;
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

} // namespace mapperItemsTest
