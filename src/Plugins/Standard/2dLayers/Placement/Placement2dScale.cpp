// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/Placement2dScale.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
namespace placement2dScale
{
// The canvas unit of a stored value: its identifier or its number; "percents" when absent.
bool readUnit (const qel::State* state, const char* name, juce::String& unit)
{
    // A false result means an unusable type or number, and unit is then left as it was.
    auto* saved = state->findVariablePointer (name);
    if (saved == nullptr)
    {
        unit = "percents";
        return true;
    }
    if (saved->getType() == qel::State::Type::stringType)
        unit = saved->getString();
    else if (saved->getType() == qel::State::Type::integerType)
    {
        // The stored number is the position in this array, so the order must stay: 1 reads as
        // "pixels".
        static const char* const names[] = { "percents", "pixels", "meters" };
        const auto index = saved->getInteger();
        if (index < 0 || index > 2)
            return false;
        unit = names[index];
    }
    else
        return false;
    return true;
}

// Accepts a real or an integer; an absent value or one of another type reads as 0.0, so the caller
// can't tell these from a stored zero.
double readReal (const qel::State* state, const char* name)
{
    auto* saved = state->findVariablePointer (name);
    if (saved == nullptr)
        return 0.0;
    if (saved->getType() == qel::State::Type::realType)
        return saved->getReal();
    if (saved->getType() == qel::State::Type::integerType)
        return (double) saved->getInteger();
    return 0.0;
}

// The name of the property that holds the placement owning pointer.
juce::String getHolderName (const qel::Object& pointer)
{
    // The walk starts at the parent, not at the pointer, so the pointer's own property name is
    // never the answer. The first ancestor that has a signature wins; without one the name is
    // empty and matches no holder in load.
    auto* placement = pointer.getParent();
    for (auto* o = placement; o != nullptr; o = o->getParent())
        if (auto* signature = o->getVariableSignatureInParent())
            return signature->getName();
    return {};
}

// Imports the named child of the current state into object. The scope has to be entered before
// importObject runs, and it lasts until the return. False means that the child couldn't be entered
// or that its import failed.
bool importInto (qel::ObjectImporter& importer, const char* name, qel::Object& object)
{
    qel::ObjectImporter::VariableScope scope (importer, name);
    return scope.isEntered() && importer.importObject (object);
}

template <class T>
T* makeScale()
{
    // Null when T has no class, so callers test the result before they fill it and hand it to set.
    auto* cls = qel::classOf<T>();
    return cls != nullptr ? static_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

void setClassByName (qel::Object& object, const char* name)
{
    // An unknown name leaves the object with the class it already had.
    if (auto* cls = qel::findClassByName (name))
        object.setClass (cls);
}
} // namespace placement2dScale

//==============================================================================
bool Placement2dScale::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const Placement2dScale*> (&target) != nullptr || dynamic_cast<const graphics::Vector2d*> (&target) != nullptr;
}

void Placement2dScale::convertTo (qel::Object& target) const
{
    // getScale isn't const, hence the cast. Going through getScale and setScale lets the two kinds
    // convert without knowing each other: factor 1 with a target-to-content ratio of 2 reads as
    // 0.5, and a size scale then stores 0.5.
    auto& self = const_cast<Placement2dScale&> (*this);
    if (auto* scale = dynamic_cast<Placement2dScale*> (&target))
        scale->setScale (self.getScale());
    else if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
        vector->setValue (self.getScale());
    else
        Object::convertTo (target);
}

//==============================================================================
void SizePlacement2dScale::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SizePlacement2dScale::size, "Canvas2dSize", "size", { { "default", "{width = 0.0, height = 0.0, linked = True}" }, { "oftenAnimated", "True" } });
}

SizePlacement2dScale::SizePlacement2dScale()
{
    qel::parentDeclaredMembers (*this);
    size.linked.setValue (true, false);
    size.setSize (0.0, 0.0, false);
}

glm::vec2 SizePlacement2dScale::getScale()
{
    return { (float) size.getWidth(), (float) size.getHeight() };
}

void SizePlacement2dScale::setScale (const glm::vec2& scale)
{
    size.setSize (scale.x, scale.y, true);
}

//==============================================================================
void ScaleFactorPlacement2dScale::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ScaleFactorPlacement2dScale::scaleFactor, "Size2d(UnboundedPercentage)", "scaleFactor",
                { { "default", "{width = 1.0, height = 1.0, linked = True}" }, { "oftenAnimated", "True" } });
}

ScaleFactorPlacement2dScale::ScaleFactorPlacement2dScale()
{
    qel::parentDeclaredMembers (*this);
    placement2dScale::setClassByName (scaleFactor, "Size2d(UnboundedPercentage)");
    scaleFactor.linked.setValue (true, false);
    scaleFactor.setSize (1.0, 1.0, false);
}

bool ScaleFactorPlacement2dScale::getRatio (glm::vec2& ratio)
{
    Canvas* content = nullptr;
    Canvas* target = findCanvas (this, &content);
    auto& empty = EmptyCanvas::getInstance();
    // The order sets the precedence: two empty canvases, then sizes, then resolutions. Both
    // canvases must offer the same kind of measure, so a size is never divided by a resolution. If
    // just one has a size, the resolutions decide.
    if (target == &empty && content == &empty)
    {
        ratio = glm::vec2 (1.0f);
        return true;
    }
    if (target->hasSize() && content->hasSize())
    {
        ratio = target->getSize() / content->getSize();
        return true;
    }
    if (target->hasResolution() && content->hasResolution())
    {
        ratio = target->getResolution() / content->getResolution();
        return true;
    }
    return false;
}

glm::vec2 ScaleFactorPlacement2dScale::getScale()
{
    glm::vec2 r;
    if (! getRatio (r))
        return glm::vec2 (0.0f);
    // The inverse of setScale: with a ratio of 2, factor 1 gives 0.5 here, and setting 0.5 gives 2
    // · 0.5 = 1 again.
    return { (float) scaleFactor.getWidth() / r.x, (float) scaleFactor.getHeight() / r.y };
}

void ScaleFactorPlacement2dScale::setScale (const glm::vec2& scale)
{
    glm::vec2 r;
    if (getRatio (r))
        scaleFactor.setSize (r.x * scale.x, r.y * scale.y, true);
}

//==============================================================================
bool Placement2dScaleOwnedPointer::load (qel::ObjectImporter& importer)
{
    using namespace placement2dScale;
    // Sorts the stored state in steps: an empty one keeps the current scale, one that isn't a set
    // of variables goes to the base class, and the rest is read as an inline form, with the mode
    // form tested before the stretch form. In the inline forms a new scale object is filled first
    // and only then passed to set.
    auto* state = importer.getCurrentState();
    // An empty inline scale ("{}") changes nothing.
    if (state != nullptr && state->getType() == qel::State::Type::voidType && state->getClassExpression() == nullptr)
        return true;
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return OwnedPointer::load (importer);

    // Shared by both inline forms as the landing place for "size". It starts like a new
    // SizePlacement2dScale, linked and 0 × 0, because the scale object to receive it is made only
    // once the form calls for one.
    Canvas2dSize workingSize;
    setClassByName (workingSize, "Canvas2dSize");
    workingSize.linked.setValue (true, false);
    workingSize.setSize (0.0, 0.0, false);

    auto* savedSize = state->findVariablePointer ("size");
    // "size" occurs in both inline forms, so by itself it counts as the mode form only at version
    // 1; "mode" or "ratio" settles it at once.
    const bool modeForm = state->findVariablePointer ("mode") != nullptr || state->findVariablePointer ("ratio") != nullptr || (savedSize != nullptr && savedSize->getVersion() == 1);
    if (modeForm)
    {
        auto* mode = state->findVariablePointer ("mode");
        if (mode != nullptr && mode->getType() == qel::State::Type::stringType && mode->getString() == "relative")
        {
            // A missing or malformed ratio, or an unreadable unit, counts as loaded and leaves the
            // current scale alone; of the unit checks, only the mismatch below reports an error.
            auto* ratio = state->findVariablePointer ("ratio");
            if (ratio == nullptr || ratio->getType() != qel::State::Type::variablesType)
                return true;
            juce::String targetUnit, sourceUnit;
            if (! readUnit (ratio, "targetUnit", targetUnit) || ! readUnit (ratio, "sourceUnit", sourceUnit))
                return true;
            // When both units are absent they both read as "percents" and so agree.
            if (targetUnit != sourceUnit)
            {
                importer.sendError (getClassName() + "::load()", "The scale's source unit \"" + sourceUnit + "\" differs from its target unit \"" + targetUnit + "\": the scale is kept");
                return false;
            }
            const auto holder = getHolderName (*this);
            // Pixels become a factor under any holder, percents only under "extractor" or "frame".
            // For other combinations, such as meters, the current scale stays and the load still
            // succeeds.
            if (targetUnit == "pixels" || (targetUnit == "percents" && (holder == "extractor" || holder == "frame")))
            {
                if (auto* factor = makeScale<ScaleFactorPlacement2dScale>())
                {
                    factor->scaleFactor.setSize (readReal (ratio, "width"), readReal (ratio, "height"), false);
                    set (factor, true);
                }
            }
            return true;
        }
        // Reached for any mode other than "relative", also when only "ratio" made this the mode
        // form. Without a size that imports, the current scale stays.
        if (savedSize != nullptr && importInto (importer, "size", workingSize))
        {
            if (auto* sized = makeScale<SizePlacement2dScale>())
            {
                workingSize.copyTo (sized->size);
                set (sized, true);
            }
        }
        return true;
    }

    // With none of these three keys the state holds nothing to convert, and the current scale is
    // kept.
    if (state->findVariablePointer ("stretch") != nullptr || state->findVariablePointer ("scaleFactor") != nullptr || savedSize != nullptr)
    {
        Size2d factor;
        setClassByName (factor, "Size2d(UnboundedPercentage)");
        factor.linked.setValue (true, false);
        factor.setSize (1.0, 1.0, false);
        // Both values are read whatever "stretch" says, since it only picks which one is used. The
        // import results aren't tested, so a scale object is made even after a failed import.
        if (state->findVariablePointer ("scaleFactor") != nullptr)
            importInto (importer, "scaleFactor", factor);
        if (savedSize != nullptr)
            importInto (importer, "size", workingSize);
        // Absent or not a boolean counts as false. A state with just a "size" of another version
        // than 1 therefore ends as a scale factor of 1 × 1, and its size isn't used.
        bool stretch = false;
        if (auto* saved = state->findVariablePointer ("stretch"); saved != nullptr && saved->getType() == qel::State::Type::booleanType)
            stretch = saved->getBoolean();
        if (stretch)
        {
            if (auto* sized = makeScale<SizePlacement2dScale>())
            {
                workingSize.copyTo (sized->size);
                set (sized, true);
            }
        }
        else if (auto* scaled = makeScale<ScaleFactorPlacement2dScale>())
        {
            factor.copyTo (scaled->scaleFactor);
            set (scaled, true);
        }
    }
    return true;
}

qel::Object* Placement2dScaleOwnedPointer::getVariableByName (const juce::String& name) const
{
    // Answered before the general lookup, so this name never reaches the base class.
    if (name == "stretch")
        return nullptr;
    // Forwarded to the held scale, so the result depends on its current kind; an empty pointer
    // gives null.
    if (name == "size" || name == "scaleFactor")
        return get() != nullptr ? get()->getVariableByName (name) : nullptr;
    return OwnedPointer::getVariableByName (name);
}

bool Placement2dScaleOwnedPointer::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || OwnedPointer::canConvertTo (target);
}

bool Placement2dScaleOwnedPointer::canConvertFrom (const qel::Object& source) const
{
    // Unlike canConvertTo, this doesn't ask the base class: a Vector2d is the one accepted source.
    return dynamic_cast<const graphics::Vector2d*> (&source) != nullptr;
}

void Placement2dScaleOwnedPointer::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
        vector->setValue (get() != nullptr ? get()->getScale() : glm::vec2 (0.0f));
    else
        OwnedPointer::convertTo (target);
}

void Placement2dScaleOwnedPointer::convertFrom (const qel::Object& source)
{
    // An empty pointer ignores the value, as no scale object is created here. A held factor scale
    // ignores it too while its canvases give no ratio.
    if (auto* vector = dynamic_cast<const graphics::Vector2d*> (&source); vector != nullptr && get() != nullptr)
        get()->setScale (vector->getVector());
}

void Placement2dScaleOwnedPointer::childChanged (qel::Object* child, qel::Object* origin)
{
    // The owner's count is raised before the base class is called, so whatever that call triggers
    // already sees the new number.
    if (auto* owner = getParent())
        owner->setNumChanges (owner->getNumChanges() + 1);
    OwnedPointer::childChanged (child, origin);
}

} // namespace vimor
