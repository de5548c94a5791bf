// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace graphics
{
class GammaValue;
}

namespace qel
{
class Class;
class Object;
} // namespace qel

namespace vimor
{
class Canvas;
class Element;

/**
    A class of a higher component (the pipeline, the tools) that the layers ask for by name: found
    once and kept until the registry loses or replaces a class; a missing class is looked up again
    at each call. Keep one per thread and name.

    @code
    thread_local NamedClass contentMap { "ContentMap" };
    if (contentMap.isInstance (object)) ...
    @endcode
*/
struct NamedClass
{
    /** The class, or null while none of that name is registered. */
    qel::Class* get();
    /** Whether object is an instance of the class (false while it is not registered). */
    bool isInstance (const qel::Object* object);

    const char* name;
    qel::Class* cls = nullptr;
    std::uint64_t removals = 0;
};

/** Whether object is a content map of the pipeline. */
bool isContentMap (const qel::Object* object);
/** Whether object is a content area of the pipeline. */
bool isContentArea (const qel::Object* object);
/** Whether object is a shared element of the tools. */
bool isSharedElement (const qel::Object* object);

/** The nearest object at or above object that is an instance of the named class; null. */
qel::Object* findAtOrAbove (qel::Object* object, NamedClass& cls);
/** The nearest content map at or above object; null. */
Element* findContentMap (qel::Object* object);
/** The gamma a content map renders with: its rasterizer's quality's; null when it has none. */
const graphics::GammaValue* getContentMapGamma (qel::Object* contentMap);
/** The scene target a content map stands for: its root area; null. */
qel::Object* findOwnSceneTarget (qel::Object& contentMap);
/** The canvas a content map gives what it holds: its rasterizer's; null. */
Canvas* getContentMapCanvas (qel::Object* contentMap);
/** The gamma of the nearest set-up at or above object: its processor quality's; null. */
const graphics::GammaValue* findSetupGamma (qel::Object* object);
/** Whether the element is needed on this machine: its read-only "isRequiredLocaly" is set. */
bool isRequiredLocally (const Element& element);

} // namespace vimor
