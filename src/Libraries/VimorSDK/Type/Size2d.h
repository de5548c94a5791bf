// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Value/Boolean.h"

namespace vimor
{
/**
    A width and a height of some number class, optionally linked so that changing one extent
    changes the other to keep the proportion recorded before linking. The class Size2d is abstract;
    the generator "Size2d" makes the concrete classes Size2d(X), whose extents are X objects:
    Size2d(PositivePixels) for sizes in pixels, Size2d(Meters) for physical sizes.

    A declared "minimum" (of the size's declaration in its owner, else of its class) holds both
    extents at or above it. Loads the earlier variable names "x", "y" and "uniform".

    @code
    vimor::Size2d size (qel::classOf<qel::PositivePixels>(), 1920.0, 1080.0);   // Size2d(PositivePixels)
    size.linked.setValue (true, true);
    size.setWidth (960.0);   // the height follows: 540
    @endcode
*/
class Size2d : public qel::Object
{
    QEL_OBJECT (Size2d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** No extents until a generated class is set; not linked; ratio 1. */
    Size2d();
    /** Extents of valueClass holding width and height as the class constrains them, not linked,
        ratio width / height (1 for a zero height); the class becomes Size2d(valueClass). */
    Size2d (qel::Class* valueClass, double width, double height);
    /** Releases the extents. */
    ~Size2d() override;

    /** The width, or 0 without extents. */
    double getWidth() const noexcept;
    /** The height, or 0 without extents. */
    double getHeight() const noexcept;
    /** Sets the width (notified), reacting as a change made by the user. */
    void setWidth (double value);
    /** Sets the height (notified), reacting as a change made by the user. */
    void setHeight (double value);
    /** The width object, or null. */
    qel::Object* getWidthObject() const noexcept { return width; }
    /** The height object, or null. */
    qel::Object* getHeightObject() const noexcept { return height; }
    /** The width divided by the height as last recorded. */
    double getRatio() const noexcept { return ratio; }

    /** Sets both extents without linked propagation, then records their proportion when both are
        non-zero (it stays 0 otherwise). */
    void setSize (double newWidth, double newHeight, bool notify = true);
    /** Records width / height when both are non-zero; otherwise leaves the ratio alone. */
    void updateRatio();
    /** setSize (width + delta × ratio, height + delta). */
    void enlarge (double delta);
    /** Unlinks (notified), then setSize (1, 1). */
    void reset();

    /** Stores the class, then creates each missing extent from the class attribute real. */
    void setClass (qel::Class* cls) override;
    /** Copies the extents, linked and the ratio into another size, which is given this class
        first; other targets as objects copy. */
    void copyTo (qel::Object& target) const override;
    /** True for a Vector2d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The declared variables, then "ratio". */
    void save (qel::ObjectExporter& exporter) const override;
    /** The object rule; after a successful load the ratio is recorded again. */
    bool load (qel::ObjectImporter& importer) override;
    /** Also reads "x" as width, "y" as height, "uniform" as linked and "ratio". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** 2. */
    int getNumComponents() const override;
    /** The width for 0, the height otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Enforces the declared minimum, then follows a linked change or records the new ratio. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into a Vector2d: x and y from the extents rounded to single precision. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector2d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector2d: setSize with its components rounded to single precision; linked stays. */
    void convertFrom (const qel::Object& source) override;
    /** True: a change of an extent is recorded as a change of the size. */
    bool recordsChangesAsWhole() const override;

    /** When true, changing one extent changes the other to keep the ratio. */
    qel::Boolean linked;

protected:
    /** A size of the given class without extents. */
    explicit Size2d (qel::Class* cls);

    /** The extents; held by the size, which is their parent. */
    qel::Object* width = nullptr;
    /** See width. */
    qel::Object* height = nullptr;

private:
    double ratio = 1.0;

    double getMinimum() const;
};

/** Makes the classes Size2d(X): base Size2d, friendly name "2D Size in " + X's, variables width
    and height of class X and linked. */
class Size2dClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class Size2dClass;
    /** A new Size2dClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter real, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
