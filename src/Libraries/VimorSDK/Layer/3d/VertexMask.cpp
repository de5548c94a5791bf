// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <algorithm>

namespace vimor
{
// Decides which masks can weigh a geometry and merges them into one mask for the shader to read.
// Each mask takes its geometry requirement from its class and tests it in prepare.
// VertexMaskCombiner keeps the active masks that pass, puts them in its composite, or uses the
// full mask when none is left, and multiplies in an extra mask if one is given. It returns one of
// its own members, so each call overwrites the result of the one before. The weights themselves
// are computed by the shader sources declared here.
void VertexMask::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "VertexMask.kglsl");
    c.attribute ("friendlyName", "\"3D Mask\"");
    c.attribute ("mainValue", "\"opacity\"");
    c.attribute ("secondValue", "\"blendingMode\"");
    c.attribute ("presets", "{random = 'RandomVertexMask void, linear = 'LinearVertexMask void, sphere = 'SphereVertexMask void, "
                            "cylinder = 'CylinderVertexMask void, box = 'BoxVertexMask void, void, depth = 'DepthVertexMask void, "
                            "normal = 'NormalVertexMask void, fresnel = 'FresnelVertexMask void, void, "
                            "noise2d = 'LayerVertexMask {generator = => 'NoiseLayerGenerator void}, noise3d = 'NoiseVertexMask void, void, "
                            "color = 'ColorVertexMask void, void, "
                            "horizontalTextureCoordinate = 'TextureCoordinateVertexMask {coordinate = \"horizontal\"}, "
                            "verticalTextureCoordinate = 'TextureCoordinateVertexMask {coordinate = \"vertical\"}, "
                            "angleTextureCoordinate = 'TextureCoordinateVertexMask {coordinate = \"angle\"}, "
                            "radiusTextureCoordinate = 'TextureCoordinateVertexMask {coordinate = \"radius\"}, void, "
                            "age = 'AgeVertexMask void, group = 'GroupSelectorVertexMask void, velocity = 'VelocityVertexMask void, void, "
                            "function = 'FunctionVertexMask void, layer = 'LayerVertexMask void}");
}

void VertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexMask::blendingMode, "MaskBlendingMode", "blendingMode", { { "default", "\"add\"" }, { "advanced", "True" } });
    c.variable (&VertexMask::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&VertexMask::inverse, "Boolean", "inverse", { { "default", "False" } });
}

VertexMask::VertexMask()
{
    qel::parentDeclaredMembers (*this);
}

void VertexMask::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
}

// On failure the requirement's message is rewritten to name what is missing, and checkValidity can
// then report it. Without a geometry it returns false at once and leaves the message alone.
bool VertexMask::prepare (Geometry* geometry)
{
    if (geometry == nullptr)
        return false;
    if (checkGeometryProperties (requirement, *geometry))
        return true;
    // Masks name the missing attributes as documents do: "No ages nor velocities information in geometry".
    std::vector<GeometryProperty::Value> required;
    readGeometryPropertyList (requirement, required);
    juce::StringArray missing;
    // Only properties the geometry lacks are listed. If none turns up, the message is left as it
    // is.
    for (auto property : required)
        if (! geometry->hasProperty (property))
            missing.add (GeometryProperty::getValueName (property));
    if (! missing.isEmpty())
    {
        // The last name is copied before it is removed, because it is joined with "nor" and the
        // others with commas: A, B and C give "No A, B nor C information in geometry", and A alone
        // gives "No A information in geometry".
        const auto last = missing[missing.size() - 1];
        missing.remove (missing.size() - 1);
        requirement.message = "No " + (missing.isEmpty() ? last : missing.joinIntoString (", ") + " nor " + last) + " information in geometry";
    }
    return false;
}

// The base class must switch first, since the requirement is loaded from what getClass then
// returns.
void VertexMask::setClass (qel::Class* cls)
{
    AnnotatedElement::setClass (cls);
    requirement.load (getClass());
}

std::uint32_t VertexMask::getDisplayColour() const
{
    return 0xfff1c355;
}

void VertexMask::accept (ElementVisitor& visitor)
{
    visitor.visitVertexMask (*this);
}

// An unmet requirement is reported first and ends the check, so the element's own check runs only
// when the requirement passes.
bool VertexMask::checkValidity (qel::SuccessStatus& status)
{
    if (! requirement.checkStatus (status))
        return false;
    return AnnotatedElement::checkValidity (status);
}

void FullVertexMask::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "FullVertexMask.kglsl");
}

} // namespace vimor

namespace vimor
{
void MultiplyVertexMask::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "MultiplyVertexMask.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void MultiplyVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultiplyVertexMask::first, "WeakPointer(VertexMask)", "first");
    c.variable (&MultiplyVertexMask::second, "WeakPointer(VertexMask)", "second");
}

MultiplyVertexMask::MultiplyVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

void CompositeVertexMask::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "CompositeVertexMask.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void CompositeVertexMask::declareVariables (qel::DeclarationContext& c)
{
    // Changes the inherited opacity for this class only; combine writes a new value to it for each
    // draw that has usable masks.
    c.variableAttribute ("opacity", "dynamic", "True");
    c.variable (&CompositeVertexMask::masks, "Selection(VertexMask)", "masks");
}

CompositeVertexMask::CompositeVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

// The composite registers before its members, and inactive members are left out.
void CompositeVertexMask::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    for (auto* object : masks.getObjects())
        if (auto* mask = qel::dynamicCast<VertexMask> (object); mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

bool CompositeVertexMask::prepare (Geometry* geometry)
{
    bool all = true;
    // The call stands to the left of && so that it runs even after an earlier member has failed.
    // Every active member then has its own requirement tested and its message updated.
    for (auto* object : masks.getObjects())
        if (auto* mask = qel::dynamicCast<VertexMask> (object); mask != nullptr && isActivationOn (*mask))
            all = mask->prepare (geometry) && all;
    return all;
}

VertexMaskCombiner::VertexMaskCombiner() = default;

// The masks point at each other and at masks owned elsewhere, so these links are cut while all the
// members still exist.
VertexMaskCombiner::~VertexMaskCombiner()
{
    multiply.first.set (nullptr, false);
    multiply.second.set (nullptr, false);
    composite.masks.set ({}, false);
}

// A mask that does not suit the geometry is dropped and the others still apply. The list order is
// kept, as it is the blending order. The returned pointer is valid while the combiner lives, but
// what it describes changes at the next call.
VertexMask* VertexMaskCombiner::combine (Geometry* geometry, const qel::ObjectOwnedVector& masks, double intensity, VertexMask* extra)
{
    // Draw state filled on every draw, not content: silent, so a first draw does not count as an edit.
    usable.clear();
    for (auto* object : masks.getElements())
        if (auto* mask = qel::dynamicCast<VertexMask> (object); mask != nullptr && isActivationOn (*mask) && mask->prepare (geometry))
            usable.push_back (mask);
    VertexMask* combined = &composite;
    if (usable.empty())
    {
        // The full mask at the intensity weighs what the composite of it would: its program reads
        // one opacity where the composite's reads two.
        full.opacity.setValue (std::clamp (intensity, 0.0, 1.0), false);
        // Drops the masks left from an earlier call, so that the unused composite does not go on
        // referring to them.
        composite.masks.set ({}, false);
        combined = &full;
    }
    else
    {
        composite.masks.set (usable, false);
        // The intensity is the composite's opacity, limited to 0 to 1: 1.5 becomes 1.0 and -0.2
        // becomes 0.0.
        composite.opacity.setValue (std::clamp (intensity, 0.0, 1.0), false);
    }
    if (extra == nullptr)
        return combined;
    // The extra mask is taken as given: it is not prepared or tested for activation here, so that
    // is up to the caller.
    multiply.first.set (combined, false);
    multiply.second.set (extra, false);
    return &multiply;
}

} // namespace vimor
