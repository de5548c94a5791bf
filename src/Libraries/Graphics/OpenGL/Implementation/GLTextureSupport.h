// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the texture classes share: allocation and deletion of their names, mipmap regeneration
// and the common lines of their memory descriptions.
#pragma once

#include <GL/glew.h>

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace qel
{
class MemoryBlockDescription;
class Object;
} // namespace qel

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;
class PixelFormat;

namespace textureSupport
{
/** Generates a texture name, binds it to target in a binding scope, lets specify give level 0
    its storage and, when that succeeded and mipmaps is set, generates the mipmap chain. The
    name, or 0 (deleted again) when specify failed. */
GLuint allocate (GLFunctions& functions, GLenum target, bool mipmaps, const std::function<bool()>& specify);
/** Unbinds name from every unit of target and deletes it, on the current native context; name
    becomes 0. Nothing without a current native context or for name 0. */
void deleteTexture (GLGraphicsContext& context, GLenum target, GLuint& name);
/** Unbinds name from every unit of target on the current native context, without deleting it. */
void unbindTexture (GLGraphicsContext& context, GLenum target, GLuint name);
/** Regenerates every level from level 0 of name, bound in a binding scope; false for name 0. */
bool regenerateMipmaps (GLFunctions& functions, GLenum target, GLuint name);
/** Appends the format's own properties to block. */
void addFormatProperties (qel::MemoryBlockDescription& block, const PixelFormat& format);
/** Appends "OpenGL ID" and "Version" (the object's change count). */
void addNameAndVersion (qel::MemoryBlockDescription& block, GLuint name, const qel::Object& object);
} // namespace textureSupport

} // namespace graphics
