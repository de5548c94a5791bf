// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"

#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
void DepthMap::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "DepthMap.kglsl");
}

void DepthMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthMap::projectionMatrix, "Matrix4d", "projectionMatrix", { { "dynamic", "True" } });
    c.variable (&DepthMap::inverseProjectionMatrix, "Matrix4d", "inverseProjectionMatrix", { { "dynamic", "True" } });
}

DepthMap::DepthMap (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
}

void EmptyDepthMap::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "EmptyDepthMap.kglsl");
}

DepthMap& EmptyDepthMap::getShared()
{
    static qel::Object* shared = nullptr;
    static std::uint64_t revision = 0;
    if (shared == nullptr || revision != qel::getClassRevision())
    {
        // Any class initialised moves the revision on: the map is made again only when its own
        // class was made again (its libraries reloaded), not at every template class generated.
        revision = qel::getClassRevision();
        auto* cls = qel::classOf<EmptyDepthMap>();
        if (shared == nullptr || shared->getClass() != cls)
        {
            shared = cls != nullptr ? cls->createObject (nullptr) : nullptr;
            if (shared != nullptr)
                shared->addReference(); // kept for the life of the process
        }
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

void Sampler2dDepthMap::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Sampler2dDepthMap.kglsl");
}

void Sampler2dDepthMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Sampler2dDepthMap::sampler, "Sampler2d", "sampler");
    c.variable (&Sampler2dDepthMap::resolution, "PixelSize", "resolution");
}

Sampler2dDepthMap::Sampler2dDepthMap() : DepthMap (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Sampler2dDepthMap::setPixelBuffer (graphics::Pixel2dBuffer* buffer)
{
    if (buffer != nullptr)
    {
        // PixelSize has no setter: its two declared variables are set in place.
        if (auto* w = dynamic_cast<qel::Integer*> (resolution.getVariableByName ("width")))
            w->setValue (buffer->getWidth(), true);
        if (auto* h = dynamic_cast<qel::Integer*> (resolution.getVariableByName ("height")))
            h->setValue (buffer->getHeight(), true);
    }
    sampler.setPixelBuffer (buffer, true);
}

} // namespace vimor
