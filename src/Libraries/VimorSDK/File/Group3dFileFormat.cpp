// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Group3dFileFormat.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

namespace vimor
{
namespace group3dFileFormat
{
// Reaching any one of these three limits is enough for the warning in loadFileContent. The
// warning's text spells the same numbers out by hand, so a changed limit needs a changed text.
constexpr std::uint64_t heavyMeshes = 500;
constexpr std::uint64_t heavyTriangles = 2000000;
constexpr std::uint64_t heavyVertices = 6000000;

// Running totals passed by reference through the whole recursion of walk. They are 64 bits wide so
// that sums over many nodes don't wrap before computeScene3dStatistics narrows them to int.
struct Counts
{
    std::uint64_t materials = 0, animations = 0, lights = 0, cameras = 0, meshes = 0, vertices = 0, triangles = 0;
};

// Looks the variable up by name at run time, so this code needs no header of the 3D scene classes.
// An absent variable or one of another type gives null, which callers treat as "nothing there".
qel::ObjectOwnedVector* vectorOf (qel::Object& object, const char* name)
{
    return dynamic_cast<qel::ObjectOwnedVector*> (object.findVariable (name));
}

qel::Object* pointedBy (qel::Object& object, const char* name)
{
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (object.findVariable (name));
    return pointer != nullptr ? pointer->get() : nullptr;
}

/** The items a bank holds: its own tools. */
std::uint64_t numBankItems (qel::Object& bank)
{
    auto* items = vectorOf (bank, "tools");
    return items != nullptr ? (std::uint64_t) items->size() : 0;
}

// Adds to counts and never resets them, which lets nested groups share one total. For example, a
// group with a 3-item material bank that holds a group with a 4-item one ends with materials = 7.
void walk (qel::Object& group, Counts& counts)
{
    if (auto* tools = vectorOf (group, "tools"))
        for (auto* tool : tools->getElements())
        {
            if (namedClasses::isOfClass (tool, "AnimationBank"))
                counts.animations += numBankItems (*tool);
            else if (namedClasses::isOfClass (tool, "MaterialBank"))
                counts.materials += numBankItems (*tool);
        }
    if (auto* cameras = vectorOf (group, "cameras"))
        counts.cameras += (std::uint64_t) cameras->size();
    // Tools and cameras are counted before this point, so a group without renderables still
    // contributes them.
    auto* renderables = vectorOf (group, "renderables");
    if (renderables == nullptr)
        return;
    for (auto* renderable : renderables->getElements())
    {
        if (renderable == nullptr)
            continue;
        if (namedClasses::isOfClass (renderable, "Light"))
            ++counts.lights;
        else if (namedClasses::isOfClass (renderable, "Group3d"))
            walk (*renderable, counts);
        else if (namedClasses::isOfClass (renderable, "Node"))
        {
            // A node without a generator draws nothing of its own and isn't counted as a mesh. One
            // with a generator counts as a mesh even when no geometry is found below.
            auto* generator = pointedBy (*renderable, "generator");
            if (generator == nullptr)
                continue;
            ++counts.meshes;
            // A generator holds its mesh in a pointer, or owns it in place (read meshes).
            auto* held = generator->findVariable ("geometry");
            // When the variable is an owning pointer, held moves on to the object it points to,
            // possibly null. Otherwise the variable itself is the geometry, and the cast below
            // accepts both cases.
            if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (held))
                held = pointer->get();
            if (auto* geometry = dynamic_cast<Geometry*> (held))
            {
                counts.triangles += geometry->getNumTriangles();
                // Only a BufferArrayGeometry adds vertices here; another kind of geometry adds its
                // triangles alone.
                if (auto* buffers = dynamic_cast<BufferArrayGeometry*> (geometry))
                    counts.vertices += buffers->getNumVertices();
            }
        }
    }
}
} // namespace group3dFileFormat

bool Group3dFileFormat::isSecret() const
{
    return true;
}

juce::String Group3dFileFormat::toString() const
{
    return "Import 3D Layer as Stored";
}

// The codec starts as the class's friendly name and goes to importGroup3d by reference, so a
// format can replace it. Message serves both outcomes: it is the error when no group comes back,
// and a warning when one does.
qel::Object* Group3dFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* cls = getClass();
    auto codec = cls != nullptr ? cls->getFriendlyName() : juce::String();
    juce::String message;
    auto* group = importGroup3d (context, codec, message);
    auto& executionContext = context.getExecutionContext();
    if (group == nullptr)
    {
        executionContext.error (message);
        return nullptr;
    }
    if (message.isNotEmpty())
        executionContext.warning (message);

    // Files of another class skip the codec, the statistics and the heavy-scene check, but their
    // group is still returned.
    if (auto* scene = qel::dynamicCast<Scene3dFile> (&context.file))
    {
        scene->codec.setValue (codec, true);
        // Must run before the comparison below, which reads the counts back from the file's
        // variables and would otherwise judge the values of an earlier load.
        computeScene3dStatistics (*scene, *group);
        using namespace group3dFileFormat;
        if ((std::uint64_t) scene->meshes.getValue() >= heavyMeshes || (std::uint64_t) scene->triangles.getValue() >= heavyTriangles || (std::uint64_t) scene->vertices.getValue() >= heavyVertices)
            executionContext.warning ("Warning: " + scene->getDataPath() + " contains more than 500 meshes (or more than 2 millions triangles, or 6 millions vertices), please try to merge all your object into minimum of parts");
    }
    return group;
}

// Counts from zero on each call, so loading the file again replaces the old statistics and doesn't
// add to them.
void computeScene3dStatistics (Scene3dFile& file, Element& group)
{
    group3dFileFormat::Counts counts;
    group3dFileFormat::walk (group, counts);
    const std::pair<qel::PositiveInteger*, std::uint64_t> values[] = {
        { &file.materials, counts.materials },
        { &file.animations, counts.animations },
        { &file.lights, counts.lights },
        { &file.cameras, counts.cameras },
        { &file.meshes, counts.meshes },
        { &file.vertices, counts.vertices },
        { &file.triangles, counts.triangles },
    };
    // Clamps before the cast, since a larger count would not fit an int: 3,000,000,000 vertices
    // are stored as 2,147,483,647.
    for (const auto& [variable, value] : values)
        variable->setValue ((int) juce::jmin<std::uint64_t> (value, (std::uint64_t) std::numeric_limits<int>::max()), false);
    // Notifies in a second loop, so whoever reacts to the first change already sees all seven new
    // values and not a mix of old and new ones.
    for (const auto& [variable, value] : values)
        variable->changed();
}

} // namespace vimor
