// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Graphics/Widget/GraphicsWidget.h"

#include <glm/vec4.hpp>

namespace vimor
{
class PointHelper;

/**
    A graphics widget bound to one edited object, its target: it draws a handle for the target and
    changes the target when the user drags the handle. The target is followed through the
    attachable view; a target that is not editable disables the helper.

    @code
    auto* helper = vimor::createPointHelper (&layer->position);   // null when the class has none
    helper->name.setValue ("Position", false);
    @endcode
*/
class ObjectHelper : public GraphicsWidget, public qel::Attachable
{
    QEL_OBJECT (ObjectHelper, GraphicsWidget)

public:
    /** Declares target and name. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Without target and name. */
    ObjectHelper();
    /** Named helperName, requesting newTarget with immediate synchronisation. */
    ObjectHelper (qel::Object* newTarget, const juce::String& helperName);
    /** Destructor. */
    ~ObjectHelper() override;

    /** The colour of the helper's handles: the target's (or its nearest ancestor's) non-black
        colorLabel with the default's alpha, else the look-and-feel colour 0x1000206 (the default
        helper colour when the look-and-feel has none). */
    virtual glm::vec4 getHelperColor();

    /** The object's own initialisation, then synchronizeTarget. */
    void initializeVariables() override;
    /** A change of target goes to updateTarget; any other to the widget. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True exactly when attached to a target that is not editable. */
    bool isDisabled() override;

    /** The colour used when the look-and-feel gives none for 0x1000206. */
    static glm::vec4 getDefaultHelperColor();

    /** The helper's name in the undo history. */
    qel::StringObject name;
};

/** An object helper whose target is accessed as a Target. */
template <class Target>
class Helper : public ObjectHelper
{
public:
    /** Without target. */
    Helper() = default;
    /** Named helperName, aiming at newTarget. */
    Helper (Target* newTarget, const juce::String& helperName)
        : ObjectHelper (newTarget, helperName) {}

    /** The attached target as a Target, or null. */
    Target* getTypedTarget() { return dynamic_cast<Target*> (isAttached() ? getTarget() : nullptr); }
};

/**
    A helper with the dragging protocol: the drag button pressed on the helper itself saves a copy
    of the target; each drag movement changes the target inside a volatile transaction; the
    release restores the saved value and applies the final change once more in one recorded
    transaction "Move " + getDragDescription, so that each drag is one undo entry.
*/
template <class Target>
class MouseDraggableHelper : public Helper<Target>
{
public:
    /** Without target. */
    MouseDraggableHelper() = default;
    /** Named helperName, aiming at newTarget. */
    MouseDraggableHelper (Target* newTarget, const juce::String& helperName)
        : Helper<Target> (newTarget, helperName) {}

    /** Applies a drag movement to the target, from the saved value; nothing here. */
    virtual void dragged (const juce::MouseEvent& event, qel::Object* savedValue)
    {
        (void) event;
        (void) savedValue;
    }
    /** Keeps a copy of the target, parented (without ownership) like the target. */
    virtual void saveValueBeforeDrag()
    {
        auto* target = this->getTarget();
        if (target == nullptr)
            return;
        auto* copy = target->clone (nullptr);
        savedValue = copy;
        if (copy != nullptr)
            copy->setParent (target->getParent());
    }
    /** The helper's name. */
    virtual juce::String getDragDescription() { return this->name.getValue(); }

    /** Starts a drag when the drag button is pressed on this helper and the target is editable;
        otherwise the widget dispatch. */
    bool mouseDown (const juce::MouseEvent& event) override
    {
        if (GraphicsWidget::getMouseEventType (event) == dragButton && this->findWidgetAt (event) == this && this->isTargetEditable())
        {
            saveValueBeforeDrag();
            return true;
        }
        return GraphicsWidget::mouseDown (event);
    }

    /** Moves the target inside a volatile transaction, or hands the event to the captured child. */
    void mouseDrag (const juce::MouseEvent& event) override
    {
        auto* target = this->getTarget();
        if (this->getCapturedChild() != nullptr || ! this->isTargetEditable() || target == nullptr)
            return GraphicsWidget::mouseDrag (event);
        qel::VolatileTransactionBuilder guard (*target);
        dragged (event, savedValue.get());
    }

    /** Records the drag as one transaction, or hands the event to the captured child. */
    void mouseUp (const juce::MouseEvent& event) override
    {
        auto* target = this->getTarget();
        if (this->getCapturedChild() != nullptr || ! this->isTargetEditable() || target == nullptr)
            return GraphicsWidget::mouseUp (event);
        auto* saved = savedValue.get();
        if (GraphicsWidget::getMouseEventType (event) != dragButton || saved == nullptr || saved->equals (*target))
            return;
        {
            // Restored outside any edit so that the recorded one starts from the drag start.
            qel::VolatileTransactionBuilder guard (*target);
            saved->copyTo (*target);
        }
        qel::TransactionBuilder guard ("Move " + getDragDescription(), *target);
        dragged (event, saved);
    }

    /** The copy of the target taken when the last drag started, or null. */
    qel::Object* getSavedValue() const noexcept { return savedValue.get(); }

protected:
    /** The copy taken at drag start. */
    qel::ObjectReference savedValue;
    /** The button that drags. */
    MouseEventType::Value dragButton = MouseEventType::leftButton;
};

/** The generator of the classes Helper(X): concrete object helpers carrying the class attribute
    target = X. */
class HelperClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A class Helper(X). */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares target, default Object. */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** Whether a concrete companion class named after object's class (or its nearest base) and suffix exists. */
bool hasHelper (qel::Object* object, const juce::String& suffix);
/** A new counted instance of that companion, without parent, aiming at object (synchronised); null when none. */
ObjectHelper* createHelper (qel::Object* object, const juce::String& suffix);
/** Whether object's class has a point-helper companion ("PointHelper", else a "Helper" whose class name ends with "PointHelper"). */
bool hasPointHelper (qel::Object* object);
/** A new point helper aiming at object; null when there is none. */
PointHelper* createPointHelper (qel::Object* object);

} // namespace vimor
