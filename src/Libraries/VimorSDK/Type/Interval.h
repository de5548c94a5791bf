// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"

namespace vimor
{
/**
    A range kept consistent in two forms: center and size, and begin and end. Editing center or
    size moves begin and end; editing begin or end moves center and size. The center is held
    within the bounds of its number class (a size that would reach past them shrinks); begin is
    never past end. The class Interval is abstract; the generator "Interval" makes Interval(X),
    whose center, begin and end are X objects and whose size is of X's difference class (the
    class attribute "diff": Percentage gives SignedPercentage). Loads the earlier names "x" (begin)
    and "y" (end).

    @code
    auto* cls = qel::findClassByName ("Interval(Percentage)");
    auto* range = static_cast<vimor::Interval*> (cls->createObject (nullptr));   // 0 to 1
    range->setBeginEnd (0.25, 0.75);   // center 0.5, size 0.5
    @endcode
*/
class Interval : public qel::Object
{
    QEL_OBJECT (Interval, qel::Object)

public:
    /** No components until a generated class is set. */
    Interval() noexcept : Object (staticMetaClass) {}
    /** Center, begin and end of valueClass and size of its difference class, holding the values
        as given (no constraint, no consistency); the class is left for the owner to set. */
    Interval (qel::Class* valueClass, double center, double size, double begin, double end);
    /** Releases the components. */
    ~Interval() override;

    /** The component values (0 for a missing one). */
    double getCenter() const noexcept;
    /** See getCenter. */
    double getSize() const noexcept;
    /** See getCenter. */
    double getBegin() const noexcept;
    /** See getCenter. */
    double getEnd() const noexcept;
    /** The component objects, in the order center, size, begin, end (null before the class is set). */
    qel::Object* getComponentObject (int index) const noexcept { return components[index < 0 || index > 3 ? 3 : index]; }

    /** Sets begin, then end, then center and size from them; nothing when both are unchanged. */
    void setBeginEnd (double begin, double end);
    /** begin := center − size / 2, end := center + size / 2 (notified). */
    void updateBeginEnd();
    /** size := end − begin, then center := (begin + end) / 2 (notified). */
    void updateCenterSize();
    /** Center 0.5, size 1, begin 0, end 1, without propagation. */
    void reset();

    /** Stores the class, then creates the missing components from the class attribute real (and
        its difference class for the size). */
    void setClass (qel::Class* cls) override;
    /** True for a Vector2d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The object rule, then center and size from begin and end. */
    bool load (qel::ObjectImporter& importer) override;
    /** Also reads "x" as begin and "y" as end; accepts and ignores "uniform". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** 2. */
    int getNumComponents() const override;
    /** begin for 0, end otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Keeps the two forms consistent and the center within its bounds. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into a Vector2d: (begin, end); else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector2d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector2d: begin := x, then end := y, each reacting on its own. */
    void convertFrom (const qel::Object& source) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

private:
    enum Index
    {
        centerIndex,
        sizeIndex,
        beginIndex,
        endIndex
    };
    qel::Object* components[4] = { nullptr, nullptr, nullptr, nullptr };
};

/** Makes the classes Interval(X): base Interval, friendly name X's + " Interval", variables
    center (default 0.5), size of X's difference class (default 1.0), begin and end (default 1.0). */
class IntervalClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class IntervalClass;
    /** A new IntervalClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter real, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
