// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/ReferencedSvgSplineNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"

namespace vimor
{
namespace
{
/** The index of the first variable that an SVG geometry has beyond its buffer-array bases. */
int getFirstPathVariable()
{
    // Counting starts at JucePathSplineGeometry's first own variable, not SvgSplineGeometry's, so
    // variables declared at the path level are shown by the generator too. Without that class the
    // index is 0.
    auto* cls = qel::classOf<JucePathSplineGeometry>();
    return cls != nullptr ? cls->getFirstOwnVariable() : 0;
}

/** Past file, a variable of the generator is its geometry's own object. */
class GeneratorClass : public qel::TypedClass<ReferencedSvgSplineNodeGenerator>
{
public:
    GeneratorClass() : TypedClass ("NodeGenerator", {}) {}

    // The order matters: the generator's own variables are declared and counted first, then the
    // geometry's signatures are appended. getVariable relies on this layout to tell the two groups
    // apart.
    void declareVariables (qel::ExecutionContext& context) override
    {
        TypedClass::declareVariables (context);
        // Must be read before declareVariablesOf, or the geometry's variables would be counted as
        // the generator's own.
        numOwn = getNumVariableSignatures() - getFirstOwnVariable();
        // The geometry's class may not have been initialised yet, and its variables are about to
        // be taken over.
        if (auto* geometry = qel::classOf<SvgSplineGeometry>(); geometry != nullptr && ! geometry->isClassInitialized())
            geometry->initialize();
        geometryFirst = getFirstPathVariable();
        declareVariablesOf ("SvgSplineGeometry", geometryFirst, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Inherited variables give a negative own and so also take the base path. With numOwn 1,
        // own 0 is file, own 1 maps to geometryFirst and own 2 to geometryFirst + 1.
        const int own = index - getFirstOwnVariable();
        if (own < numOwn)
            return TypedClass::getVariable (object, index);
        auto* generator = dynamic_cast<ReferencedSvgSplineNodeGenerator*> (object);
        return generator != nullptr ? generator->getSplineGeometry().getVariable (geometryFirst + own - numOwn) : nullptr;
    }

private:
    int numOwn = 0;
    int geometryFirst = 0;
};
} // namespace

void ReferencedSvgSplineNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainGeometryType", "\"lines\"");
    c.attribute ("creatableInteractively", "False");
}

void ReferencedSvgSplineNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedSvgSplineNodeGenerator::file, "FileReference(SvgContent)", "file");
}

ReferencedSvgSplineNodeGenerator::ReferencedSvgSplineNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // geometry is a plain member that declareVariables does not name, so its parent is set by
    // hand.
    geometry.setParent (this);
    // The geometry's variables are also the generator's: the generator's class initialises them
    // again, from its own prototype.
    if (auto* cls = qel::classOf<SvgSplineGeometry>())
        cls->initializeInstance (&geometry, cls->getDefaultObject());
}

ReferencedSvgSplineNodeGenerator::~ReferencedSvgSplineNodeGenerator()
{
    // Runs in the destructor's body, while the geometry and the file loader base both still exist.
    geometry.content.set (nullptr, false);
}

Geometry* ReferencedSvgSplineNodeGenerator::getGeometry (GraphicsRenderer&)
{
    // The pointer refers to a member, so it is never null and lives only as long as the generator.
    return &geometry;
}

void ReferencedSvgSplineNodeGenerator::onContentChanged()
{
    auto* loaded = getContent();
    geometry.content.set (loaded, true);
    // The outline is cached, so invalidate alone would flatten the previous file's outline again.
    // This also applies when loaded is null, which empties the geometry.
    geometry.markPathDirty();
    geometry.invalidate();
    // Without content, preloading or a graphics context, the bounds are left alone here.
    if (loaded != nullptr && isPreloaded())
        if (auto* context = getGraphicsContext())
            geometry.updateBounds (*context);
}

void ReferencedSvgSplineNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The geometry's variables hang below the generator: their changes are handed on. (A change
    // inside the geometry itself reaches it on its own.)
    if (child != nullptr && child != &geometry && child->getParent() == this && child != &file)
        geometry.childChanged (child, origin);
    // Runs for every child, including file, which is deliberately not forwarded to the geometry
    // above.
    FileLoaderElement::childChanged (child, origin);
}

qel::Class* createReferencedSvgSplineNodeGeneratorClass()
{
    auto* cls = new GeneratorClass();
    ReferencedSvgSplineNodeGenerator::staticMetaClass = cls;
    return cls;
}

//==============================================================================
bool FileToReferencedSvgSplineNodeGenerator::canConvertTyped (const SvgFile&) const
{
    return true;
}

bool FileToReferencedSvgSplineNodeGenerator::convertTyped (qel::ExecutionContext&, const SvgFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<ReferencedSvgSplineNodeGenerator>();
    // A missing class or an object of another type both end as nullptr, and target is then left
    // untouched.
    auto* generator = cls != nullptr ? qel::dynamicCast<ReferencedSvgSplineNodeGenerator> (cls->createObject (nullptr)) : nullptr;
    if (generator == nullptr)
        return false;
    target.set (generator, true);
    // setFile takes a non-const pointer, hence the cast. The generator is already held by target
    // at this point.
    generator->file.setFile (const_cast<SvgFile*> (&file));
    return true;
}

} // namespace vimor
