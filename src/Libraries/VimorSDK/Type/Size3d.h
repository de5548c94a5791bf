// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Value/Boolean.h"

#include <glm/vec3.hpp>

namespace vimor
{
/**
    Three extents x, y and z of some number class, optionally linked so that changing one scales
    the two others by the proportions last recorded (a snapshot of the three extents, taken
    whenever they change unlinked, and after every load). The class Size3d is abstract; the
    generator "Size3d" makes the concrete classes Size3d(X). Loads the earlier variable names
    "width", "height", "length" and "uniform".

    @code
    auto* cls = qel::findClassByName ("Size3d(Meters)");
    auto* size = static_cast<vimor::Size3d*> (cls->createObject (nullptr));   // 1 × 1 × 1
    @endcode
*/
class Size3d : public qel::Object
{
    QEL_OBJECT (Size3d, qel::Object)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** No extents until a generated class is set; not linked; snapshot (0, 0, 0). */
    Size3d();
    /** Releases the extents. */
    ~Size3d() override;

    /** The extents as doubles (0 for a missing one). */
    double getX() const noexcept;
    /** See getX. */
    double getY() const noexcept;
    /** See getX. */
    double getZ() const noexcept;
    /** The extents in single precision. */
    glm::vec3 getVector() const noexcept;
    /** The extent objects (null before the class is set). */
    qel::Object* getComponentObject (int index) const noexcept { return components[index < 0 || index > 2 ? 2 : index]; }
    /** The snapshot of the extents that linked changes scale by. */
    glm::vec3 getRatio() const noexcept { return ratio; }

    /** Sets the three extents (notified) without propagation, then takes the snapshot. */
    void setSize (double x, double y, double z);
    /** setSize with single-precision values. */
    void setSize (float x, float y, float z);
    /** Takes the snapshot of the current extents. */
    void updateRatio();
    /** Unlinks, then setSize (1, 1, 1), without propagation. */
    void reset();

    /** Stores the class, then creates each missing extent from the class attribute real. */
    void setClass (qel::Class* cls) override;
    /** Into another 3D size (given this class first): its setSize with the
        extents, linked and the snapshot; other targets as objects copy. */
    void copyTo (qel::Object& target) const override;
    /** True for a Vector3d target, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** The object rule, then a new snapshot whatever the result. */
    bool load (qel::ObjectImporter& importer) override;
    /** Also reads "width" as x, "height" as y, "length" as z and "uniform" as linked. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** 3. */
    int getNumComponents() const override;
    /** x for 0, y for 1, z otherwise. */
    qel::Object* getComponent (int index) const override;
    /** Linked: scales the two other extents by the snapshot; unlinked: takes a new snapshot. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Into another 3D size as copyTo; into a Vector3d at full precision; else the object rule. */
    void convertTo (qel::Object& target) const override;
    /** True for a Vector3d. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a Vector3d: setSize with its components in single precision, then links (notified). */
    void convertFrom (const qel::Object& source) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** When true, changing one extent scales the two others. */
    qel::Boolean linked;

private:
    qel::Object* components[3] = { nullptr, nullptr, nullptr };
    glm::vec3 ratio { 0.0f };
};

/** Makes the classes Size3d(X): base Size3d, friendly name "3D Size in " + X's, variables x, y
    and z of class X (default 1.0) and linked. */
class Size3dClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class Size3dClass;
    /** A new Size3dClass. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter real, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
