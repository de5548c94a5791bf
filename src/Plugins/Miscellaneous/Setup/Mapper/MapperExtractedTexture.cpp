// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

namespace vimor
{
void MapperExtractedTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareSetupShaderSource (c, "Mapper/MapperExtractedTexture.kglsl");
}

void MapperExtractedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperExtractedTexture::opacity, "Percentage", "opacity", { { "default", "1.0" } });
    c.variable (&MapperExtractedTexture::discardHalfTriangle, "Boolean", "discardHalfTriangle", { { "default", "False" } });
    c.variable (&MapperExtractedTexture::depth, "WeakPointer(DepthMap)", "depth");
}

MapperExtractedTexture::MapperExtractedTexture() : ExtractedTexture (staticMetaClass)
{
    opacity.setParent (this);
    discardHalfTriangle.setParent (this);
    depth.setParent (this);
    opacity.setValue (1.0, false);
}

DepthMap& MapperExtractedTexture::getSharedEmptyDepthMap()
{
    // Made again when the classes were registered anew, kept for the life of the process otherwise.
    static qel::Object* shared = nullptr;
    static std::uint64_t revision = 0;
    if (shared == nullptr || revision != qel::getClassRevision())
    {
        revision = qel::getClassRevision();
        auto* cls = qel::classOf<EmptyDepthMap>();
        shared = cls != nullptr ? cls->createObject (nullptr) : nullptr;
        if (shared != nullptr)
            shared->addReference(); // kept for the life of the process
    }
    if (auto* map = dynamic_cast<DepthMap*> (shared))
        return *map;
    static EmptyDepthMap* const fallback = [] {
        auto* map = new EmptyDepthMap();
        map->addReference(); // kept for the life of the process
        return map;
    }();
    return *fallback;
}

} // namespace vimor
