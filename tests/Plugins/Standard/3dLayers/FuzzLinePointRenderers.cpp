// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a line or point renderer, a 3D-coordinate
// colorizer, a 3D texture, a triplanar texture set or the path animation node user, legacy inputs
// included, without GL. The object is saved and loaded into a fresh object of its class; texture
// sets are converted into each kind of set and back; the node user samples its (missing) path.
// Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is a whole object text, class included), a spare byte, then
// the text. Classes not registered (components still to come) are skipped.
#include "FuzzObjectTextSupport.h"

#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"
#include "Plugins/Standard/3dLayers/Renderer/PathAnimationNodeUser.h"

namespace
{
const char* const classNames[] = { "PathAnimationNodeUser",
                                   "TriplanarColorizer",
                                   "Texture3dColorizer",
                                   "CheckerBoard3dTexture",
                                   "Triplanar3dTexture",
                                   "SingleTriplanarTextures",
                                   "ThreeTriplanarTextures",
                                   "SixTriplanarTextures",
                                   "WireframeLinesNodeRenderer",
                                   "ThickLinesGeometryShader",
                                   "ThickLinesNodeRenderer",
                                   "ThickLines3dGeometryShader",
                                   "TubeLinesGeometryShader",
                                   "TubeLinesNodeRenderer",
                                   "PointsToSortGeometryShader",
                                   "PointsToSortRenderedGeometry",
                                   "SimplePointsNodeRenderer",
                                   "SpritePointsGeometryShader",
                                   "SpritePointsFragmentColorShader",
                                   "SpritePointsNodeRenderer",
                                   "BallPointsFragmentColorShader",
                                   "BallPointsNodeRenderer",
                                   "BoxPointsGeometryShader",
                                   "BoxPointsNodeRenderer",
                                   "VertexReferentialGeometryShader",
                                   "VertexReferentialNodeRenderer" };

const char* const setClassNames[] = { "SingleTriplanarTextures", "ThreeTriplanarTextures", "SixTriplanarTextures" };

/** Converts set into a new set of each kind that accepts it, and that one back into set. */
void convertThroughEachKind (vimor::TriplanarTextures& set)
{
    for (const char* name : setClassNames)
    {
        auto* cls = qel::findClassByName (name);
        auto* other = cls != nullptr ? cls->createObject (nullptr) : nullptr;
        if (other == nullptr)
            continue;
        other->addReference();
        if (set.canConvertTo (*other))
            set.convertTo (*other);
        if (other->canConvertTo (set))
            other->convertTo (set);
        other->releaseReference();
    }
}

/** The set an object holds in its textures property (a colorizer's or a 3D texture's), or itself. */
vimor::TriplanarTextures* findSet (qel::Object& object)
{
    if (auto* set = dynamic_cast<vimor::TriplanarTextures*> (&object))
        return set;
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (object.getVariableByName ("textures")))
        return dynamic_cast<vimor::TriplanarTextures*> (pointer->get());
    return nullptr;
}

void exercise (qel::Object& object)
{
    if (auto* set = findSet (object))
        convertThroughEachKind (*set);
    if (auto* user = dynamic_cast<vimor::PathAnimationNodeUser*> (&object))
    {
        glm::mat4 matrix;
        (void) user->computeSampleMatrix (matrix);
        (void) user->acceptsGeometry (vimor::GeometryProperty::lines);
    }
    fuzzObjectTextSupport::copyThroughState (object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();
    fuzzObjectTextSupport::withObjectOfInput (data, size, classNames, [] (qel::Object& object) { exercise (object); });
    return 0;
}
