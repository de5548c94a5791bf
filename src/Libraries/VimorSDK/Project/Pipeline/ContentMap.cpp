// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
namespace
{
// The x, y and w rows and columns of a placement's 4 × 4 matrix.
glm::mat3 toPlacement3x3 (const glm::mat4& m)
{
    // Index 2, the z row and column, is dropped because areas lie in a plane. Keeping w preserves
    // translation and perspective: a move by (0.25, 0.5), held in column 3 of the 4 × 4 matrix,
    // becomes column 2 of the result, (0.25, 0.5, 1).
    constexpr int slot[3] = { 0, 1, 3 };
    glm::mat3 r (1.0f);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[c][row] = m[slot[c]][slot[row]];
    return r;
}

// Depth first from the root area; inactive areas and what lies under them are left alone.
void updateArea (ContentMap& map, ContentArea& area, ContentArea* parent)
{
    // Returning here leaves the resolution and transform of the whole subtree at their last values
    // until the area is active again.
    if (! isActivationOn (area))
        return;
    auto* placement = area.getPlacement();
    if (parent == nullptr)
        area.resolution.inheritFromCanvas ("Content Map Resolution", &map.rasterizer);
    else
    {
        auto* source = area.getSourceCanvas();
        auto* transform = area.getPlacementTransform();
        const glm::vec2 scale = transform != nullptr ? transform->getScale() : glm::vec2 (1.0f);
        // A child's source is its parent area, whose resolution was set earlier in this same
        // descent, so parents must be handled before children. A 1920 × 1080 parent and a scale of
        // (0.5, 0.25) give 960 × 270. Without a source the size is zero.
        const glm::vec2 size = source != nullptr ? source->getResolution() * scale : glm::vec2 (0.0f);
        // The conversion to integers truncates, so adding 0.5 first rounds positive sizes to the
        // nearest pixel: 540.5 becomes 541, 540.4 becomes 540.
        area.resolution.setInheritedResolution ("Extracted Resolution", &area, glm::ivec2 (size + 0.5f));
    }
    const glm::mat3 local = placement != nullptr ? toPlacement3x3 (placement->getMatrix()) : glm::mat3 (1.0f);
    // The parent's matrix stands on the left, so a point goes through the area's own placement
    // first and then through those above it. With a scale of 0.5 at both levels, the child's unit
    // square covers a quarter of the map's width. The root's own placement counts too, and carries
    // down to every active area below.
    area.placementTransform.matrix.setMatrix (parent != nullptr ? parent->placementTransform.matrix.getMatrix() * local : local);
    for (int i = 0; i < area.areas.size(); ++i)
        if (auto* child = dynamic_cast<ContentArea*> (area.areas.getElement (i)))
            updateArea (map, *child, &area);
}

bool isOwnedPointerToItem (const qel::State& entry)
{
    // The null test has to come before the pointee is used below. The class is then compared by
    // its exact text, so a derived class or another spelling does not match.
    if (entry.getType() != qel::State::Type::ownedPointerType || entry.getOwnedPointer() == nullptr)
        return false;
    auto* expression = entry.getOwnedPointer()->getClassExpression();
    return expression != nullptr && expression->toString() == "ContentAreaProcessorItem";
}
} // namespace

void ContentMap::declareVariables (qel::DeclarationContext& c)
{
    // These strings are the names loadVariable and getVariableByName deal in; changing one also
    // calls for a conversion in loadVariable, as "processor" has for the rasterizer.
    c.variable (&ContentMap::rasterizer, "ContentMapVideoRasterizer", "rasterizer");
    c.variable (&ContentMap::rootArea, "ContentArea", "rootArea");
    c.variable (&ContentMap::modifiers, "OwnedVector(LayerModifier)", "modifiers", { { "showAtBottom", "True" } });
    c.variable (&ContentMap::opacity, "Percentage", "opacity",
                { { "default", "1.0" }, { "advanced", "True" }, { "oftenAnimated", "True" }, { "displayInRedIfDifferentFromDefaultValue", "True" } });
    c.variable (&ContentMap::signalMonitor, "VideoSignalMonitor", "signalMonitor");
    c.variable (&ContentMap::prepassRendering, "Boolean", "prepassRendering", { { "advanced", "True" } });
    c.readOnlyVariable (&ContentMap::isRequiredLocaly, "Boolean", "isRequiredLocaly", { { "advanced", "True" } });
}

ContentMap::ContentMap()
{
    qel::parentDeclaredMembers (*this);
}

void ContentMap::updateAreas()
{
    // The null parent marks the root, which takes its resolution from the rasterizer instead of
    // from an area above.
    updateArea (*this, rootArea, nullptr);
}

void ContentMap::accept (ElementVisitor& visitor)
{
    visitor.visitContentMap (*this);
}

bool ContentMap::isFrameProfiled() const
{
    return true;
}

std::int64_t ContentMap::computeContentVersion()
{
    return getFrameNumber();
}

void ContentMap::preUpdate (FrameInformation& frame)
{
    updateAreas();
    AnnotatedElement::preUpdate (frame);
}

bool ContentMap::checkValidity (qel::SuccessStatus& result)
{
    // A failure found by the base class stays in result as it is; the rasterizer's state and
    // message are copied only once that check has passed.
    if (! AnnotatedElement::checkValidity (result))
        return false;
    if (rasterizer.status.isSuccess())
        return true;
    result.setState (rasterizer.status.getState(), rasterizer.status.getMessage());
    return false;
}

void ContentMap::deactivate()
{
    signalMonitor.deinitializeMonitor();
    AnnotatedElement::deactivate();
}

qel::Object* ContentMap::getVariableByName (const juce::String& name) const
{
    // The cast is needed because this const lookup has to hand out a mutable object.
    if (name == "processor")
        return const_cast<ContentMapVideoRasterizer*> (&rasterizer);
    return AnnotatedElement::getVariableByName (name);
}

bool ContentMap::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without reading anything counts these names as handled and drops their
    // values.
    if (name == "customPostProcessor" || name == "mousePosition")
        return true;
    // Older maps held the rasterizer's settings themselves.
    if (name == "resolution" || name == "quality" || name == "alphaLayer")
        return rasterizer.loadVariable (importer, name);
    if (name == "processor")
    {
        const bool loaded = AnnotatedElement::loadVariable (importer, name);
        // This has to follow the load, which can change both preset and size. A rasterizer left on
        // the inherited preset is given its current size through setResolution.
        if (rasterizer.resolution.preset.getValue() == ImageResolutionPreset::inheritedResolution)
            rasterizer.resolution.setResolution (rasterizer.resolution.getSize());
        return loaded;
    }
    if (name == "mapper")
    {
        // The older map held its areas in a mapper: the root area of each of its items, in order.
        auto* state = importer.getCurrentState();
        // The mapper may be stored behind an owned pointer; its items are then looked up in the
        // object pointed to.
        if (state != nullptr && state->getType() == qel::State::Type::ownedPointerType)
            state = state->getOwnedPointer().get();
        auto items = state != nullptr ? state->findVariable ("items") : nullptr;
        // A mapper without a list of items is accepted, and rootArea keeps what it had.
        if (items == nullptr || items->getType() != qel::State::Type::variablesType)
            return true;
        bool result = true;
        for (int i = 0; i < items->getNumVariables(); ++i)
        {
            const auto& entry = items->getVariable (i);
            if (entry == nullptr || ! isOwnedPointerToItem (*entry))
            {
                // A foreign or null entry costs only a warning and does not by itself make the
                // load fail.
                importer.sendWarning (importer.getErrorContext ("ContentMap"), "Skipped a mapper item that is not a ContentAreaProcessorItem");
                continue;
            }
            // The item's state is made current so that "rootArea" is looked up inside it. The pop
            // below must match this push, or later reads would start from the wrong state.
            importer.pushState (entry->getOwnedPointer());
            result = importer.readVariable ("rootArea", rootArea);
            importer.popState();
        }
        return result;
    }
    return AnnotatedElement::loadVariable (importer, name);
}

void ContentMap::childChanged (qel::Object* child, qel::Object* origin)
{
    // Both canvas getters return the same pointer whatever the resolution, so users cannot notice
    // a new size by comparing pointers and have to be told. Other rasterizer changes, such as
    // quality, go only to the base class.
    if (child == &rasterizer && (origin == &rasterizer.resolution.width || origin == &rasterizer.resolution.height))
        notifyCanvasChanged();
    AnnotatedElement::childChanged (child, origin);
}

Canvas* ContentMap::getCanvasOf (qel::Object*)
{
    // The object is ignored: whatever asks the map directly gets the full picture's canvas, while
    // content areas answer for what lies beneath them.
    return &rasterizer;
}

Canvas* ContentMap::getCanvasOfDescendant (qel::Object*)
{
    return &rasterizer;
}

bool ContentMap::announcesCanvasChanges() const
{
    return true;
}

} // namespace vimor
