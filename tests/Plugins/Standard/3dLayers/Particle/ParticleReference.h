// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle update pass on the CPU, written again from its description: the shader library's
// hash, the samplers' formulas, the emission count with its carried fraction, the creation of a
// particle from an emitter slot, the trip to world space and back and the integration of a step
// without fields and with the dummy rule. Single precision throughout, as on the GPU.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace particleReference
{
constexpr float pi = 3.1415926535897932384626433832795f;

// ---- Random.kglsl
inline std::uint32_t hash (std::uint32_t x)
{
    // Unsigned overflow wraps modulo 2^32, which is what the shader's uint does as well; a signed
    // type would be undefined here. Zero maps to zero, so random (0.0f) is exactly 0.
    x += (x << 10u);
    x ^= (x >> 6u);
    x += (x << 3u);
    x ^= (x >> 11u);
    x += (x << 15u);
    return x;
}
inline std::uint32_t bits (float f)
{
    std::uint32_t u;
    // Copies the bit pattern without converting the value. 0.0f and -0.0f compare equal but have
    // different bits, so they lead to different draws.
    std::memcpy (&u, &f, 4);
    return u;
}
inline float floatConstruct (std::uint32_t m)
{
    // Keeps the 23 mantissa bits and sets the exponent of 1, which gives a float in [1, 2) and,
    // after the subtraction, one in [0, 1). For m = 0x00400000 the bits become 0x3FC00000, that is
    // 1.5, and the result is 0.5.
    m &= 0x007FFFFFu;
    m |= 0x3F800000u;
    float f;
    std::memcpy (&f, &m, 4);
    return f - 1.0f;
}
inline float random (float x)
{
    return floatConstruct (hash (bits (x)));
}
inline float random2 (float a, float b)
{
    // The second value is hashed before it is combined with the first, so swapping a and b gives
    // another number.
    return floatConstruct (hash (bits (a) ^ hash (bits (b))));
}
inline float random4 (float a, float b, float c, float d)
{
    // The first argument enters unhashed and the other three hashed, joined by xor. Exchanging b,
    // c and d among themselves changes nothing, but exchanging one of them with a does.
    return floatConstruct (hash (bits (a) ^ hash (bits (b)) ^ hash (bits (c)) ^ hash (bits (d))));
}

// ---- CreateReferential.kglsl, as written (the y test compares without abs).
inline void createReferential (glm::vec3 i, glm::vec3& j, glm::vec3& k)
{
    float m = std::abs (i.x);
    int axis = 0;
    if (std::abs (i.y) < m)
    {
        m = i.y;
        axis = 1;
    }
    if (std::abs (i.z) < m)
        axis = 2;
    j = axis == 0 ? glm::vec3 (1, 0, 0) : (axis == 1 ? glm::vec3 (0, 1, 0) : glm::vec3 (0, 0, 1));
    // i must not be zero, or the normalisation divides by zero. The helper axis in j need not be
    // perpendicular to i, so j is rebuilt from k and i on the next line. For i = (0, 1, 0) the x
    // axis is chosen, k becomes (0, 0, -1) and j stays (1, 0, 0).
    k = glm::normalize (glm::cross (i, j));
    j = glm::normalize (glm::cross (k, i));
}

/** What a position sampler yields. */
struct Sample
{
    glm::vec3 position, normal;
    glm::vec4 color { 1.0f };
};

inline glm::vec3 transformPoint (const glm::mat4& m, glm::vec3 p)
{
    const glm::vec4 q = m * glm::vec4 (p, 1.0f);
    return glm::vec3 (q) / q.w;
}
inline glm::vec3 transformDirection (const glm::mat4& m, glm::vec3 d)
{
    // With w = 0 the translation drops out, but scale remains, so a direction can change its
    // length.
    return glm::vec3 (m * glm::vec4 (d, 0.0f));
}

// ---- The position samplers.
inline Sample pointSample (const glm::mat4& matrix, float)
{
    return { transformPoint (matrix, glm::vec3 (0.0f)), transformDirection (matrix, { 0, 1, 0 }) };
}
inline Sample lineSample (glm::vec3 b, glm::vec3 e, float seed)
{
    const glm::vec3 t = e - b;
    const float l = glm::length (t);
    glm::vec3 bitangent, normal;
    // A segment of length zero has no tangent; the x axis replaces it, so that nothing is divided
    // by zero. The seed itself is the place on the segment: 0 gives b, 0.5 the middle.
    createReferential (l > 0.0f ? t / l : glm::vec3 (1, 0, 0), bitangent, normal);
    return { b + (e - b) * seed, normal };
}
inline Sample planeSample (const glm::mat4& placement, glm::vec2 size, float seed)
{
    const float x = random (seed), y = random (seed + 1.0f);
    return { transformPoint (placement, { (x - 0.5f) * size.x, 0.0f, (y - 0.5f) * size.y }), { 0, 1, 0 } };
}
inline glm::vec3 boxNormal (glm::vec3 p)
{
    const glm::vec3 a = glm::abs (p);
    // x has to be strictly the largest to win, and y strictly larger than z, so ties go to the
    // later axis. (0.2, -0.9, 0.5) gives (0, -1, 0), and the centre gives (0, 0, -1).
    if (a.x > a.y && a.x > a.z)
        return { p.x > 0.0f ? 1.0f : -1.0f, 0, 0 };
    if (a.y > a.z)
        return { 0, p.y > 0.0f ? 1.0f : -1.0f, 0 };
    return { 0, 0, p.z > 0.0f ? 1.0f : -1.0f };
}
inline Sample boxSample (glm::vec3 size, float seed)
{
    const glm::vec3 p = (glm::vec3 (random (seed), random (seed + 1.0f), random (seed + 2.0f)) - 0.5f) * size;
    return { p, boxNormal (p) };
}
inline glm::vec3 randomPositionInSphere (float seed)
{
    // Draws points in the cube from -1 to 1 until one lies inside the unit sphere, which succeeds
    // about every second time. Each attempt uses three consecutive seeds, hence the step of 3.
    // After 100 failures the centre is returned.
    for (int i = 0; i < 100; ++i)
    {
        const glm::vec3 candidate = glm::vec3 (random (seed), random (seed + 1.0f), random (seed + 2.0f)) * 2.0f - 1.0f;
        if (glm::length (candidate) < 1.0f)
            return candidate;
        seed += 3.0f;
    }
    return glm::vec3 (0.0f);
}
inline Sample sphereSample (glm::vec3 centre, float radius, float penetration, float seed)
{
    glm::vec3 p = randomPositionInSphere (seed);
    const float k = glm::length (p);
    if (k == 0.0f)
        return { centre, { 0, 1, 0 } };
    // Changes the length from k to (1 - penetration) + penetration × k. A penetration of 0 puts
    // the point on the surface and 1 leaves it in place; 0.5 moves a length of 0.4 to 0.7. The
    // case k == 0 has to be dealt with before this division.
    p *= (1.0f - penetration) / k + penetration;
    return { centre + radius * p, p / glm::length (p) };
}
inline Sample cylinderSample (float height, glm::vec2 radius, float seed)
{
    float a = random (seed), b = random (seed + 1.0f);
    if (b < a)
        std::swap (a, b);
    // After the swap b is the larger draw. It serves as the relative radius, and a / b, which lies
    // in [0, 1], as the share of the full turn. Larger radii are thus more frequent and the disc
    // is covered evenly.
    const float angle = b > 0.0f ? 2.0f * pi * a / b : 0.0f;
    const float c = std::cos (angle), s = std::sin (angle);
    const float y = random (seed + 2.0f);
    // The radius runs from radius.y at the bottom to radius.x at the top: with (1.0, 0.5) the
    // limit at half height is 0.75. The normal stays horizontal whatever the taper.
    const float r = b * (radius.y + (radius.x - radius.y) * y);
    return { { s * r, y * height, c * r }, { s, 0, c } };
}

// ---- The direction samplers.
inline glm::vec3 sampleRandomDirection (float seed)
{
    for (int i = 0; i < 100; ++i)
    {
        const glm::vec3 v = 2.0f * glm::vec3 (random (seed), random (seed + 1.0f), random (seed + 2.0f)) - 1.0f;
        const float l = glm::length (v);
        if (l < 1.0f && l > 0.0f)
            return v / l;
        seed += 3.0f;
    }
    return glm::vec3 (0.0f);
}
inline glm::vec3 sampleDirectionWithSpread (glm::vec3 direction, float spread, float seed)
{
    if (spread >= 2.0f * pi)
        return sampleRandomDirection (seed);
    const float l = glm::length (direction);
    if (l == 0.0f)
        return glm::vec3 (0.0f);
    const glm::vec3 d = direction / l;
    if (spread == 0.0f)
        return d;
    glm::vec3 x, y;
    createReferential (d, x, y);
    // theta turns around d and phi tilts away from it by at most half the spread, in radians, so a
    // spread of pi / 2 stays within 45 degrees of d. x, y and d are orthonormal, so the result has
    // length 1.
    const float theta = (random (seed) - 0.5f) * 2.0f * pi;
    const float phi = (random (seed + 1.0f) - 0.5f) * spread;
    return std::cos (theta) * std::sin (phi) * x + std::sin (theta) * std::sin (phi) * y + std::cos (phi) * d;
}

/** One particle record, in the buffer's order. */
struct Particle
{
    glm::vec3 position { 0.0f }, velocity { 0.0f };
    float seed = 0.0f;
    glm::vec3 life { 0.0f };
    glm::vec4 color { 0.0f };

    std::array<float, 14> toRecord() const
    {
        return { position.x, position.y, position.z, velocity.x, velocity.y, velocity.z, seed, life.x, life.y, life.z, color.r, color.g, color.b, color.a };
    }
};

/** The update shader's settings. */
struct Settings
{
    int seed = 0;
    float time = 0.0f, deltaTime = 0.0f, lifeTime = 10.0f, lifeTimeRandom = 0.0f, speed = 0.1f, speedRandom = 0.0f, ageThreshold = 1.0f;
    bool interpolateBetweenFrames = true;
    // The two matrices are set separately and nothing derives one from the other; whoever changes
    // worldMatrix has to set its inverse too.
    glm::mat4 worldMatrix { 1.0f }, inverseWorldMatrix { 1.0f };
    std::function<bool (float seed, Sample&)> positions;
    std::function<glm::vec3 (glm::vec3 position, glm::vec3 normal, float seed)> directions;
};

/** The seed of emitter slot i: the i-th draw of the framework's generator seeded with 0, × 2^-32. */
inline std::vector<float> slotSeeds (std::size_t count)
{
    std::vector<float> seeds;
    std::uint64_t state = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        state = (state * 25214903917ull + 11ull) & ((1ull << 48) - 1);
        seeds.push_back ((float) ((double) (std::uint32_t) (state >> 16) / 4294967296.0));
    }
    return seeds;
}

inline Particle generateParticle (const Settings& s, glm::vec3 position, float seed, glm::vec3 normal, glm::vec4 color)
{
    // A running offset that gives each draw its own input. It advances only for draws made: with
    // both random settings the direction gets seed + 1667, with neither seed + 1665. Reordering
    // the draws would change every later value.
    float index = 1664.0f;
    Particle p;
    p.position = position;
    p.seed = random2 (seed, index);
    index += 1.0f;
    p.color = color;
    p.life = { 0.0f, s.lifeTime, 1.0f };
    if (s.lifeTimeRandom > 0.0f)
    {
        // A lifetime of 0.5 with 0.2 random falls between 0.3 and 0.7. The floor of 0.01 keeps the
        // age quotient in updateParticle() from dividing by zero or by a negative number; an
        // infinite lifetime stays infinite.
        p.life.y = std::max (0.01f, s.lifeTime + (random2 (seed, index) - 0.5f) * 2.0f * s.lifeTimeRandom);
        index += 1.0f;
    }
    float particleSpeed = s.speed;
    if (s.speedRandom > 0.0f)
    {
        particleSpeed += (random2 (seed, index) * 2.0f - 1.0f) * s.speedRandom;
        index += 1.0f;
    }
    if (particleSpeed != 0.0f)
        p.velocity = s.directions (position, normal, seed + index) * particleSpeed;
    return p;
}

/** Ages the particle and moves it one step in world space; false when it dies. */
inline bool updateParticle (const Settings& s, Particle& p, float stepTime)
{
    p.position = transformPoint (s.worldMatrix, p.position);
    p.velocity = transformDirection (s.worldMatrix, p.velocity);
    p.life.x += stepTime;
    // The age is tested before the move. A particle that dies returns in world space, not
    // converted back, so callers must discard p when the result is false.
    if (p.life.x / p.life.y >= s.ageThreshold)
        return false;
    p.position += p.velocity * stepTime; // no field adds a force: the velocity stays
    p.position = transformPoint (s.inverseWorldMatrix, p.position);
    p.velocity = transformDirection (s.inverseWorldMatrix, p.velocity);
    return true;
}

/** One pass: the first kept particles of input, then emitted new ones from the slots. */
inline std::vector<Particle> step (const Settings& s, const std::vector<Particle>& input, std::size_t emitCount, std::size_t maximumCount)
{
    const std::size_t emitted = std::min (emitCount, maximumCount);
    // New particles take precedence over old ones: with a maximum of 1000 and 20 emitted, at most
    // 980 are kept. emitted is limited first, so the unsigned subtraction cannot wrap.
    const std::size_t kept = std::min (input.size(), maximumCount - emitted);
    std::vector<Particle> output;
    for (std::size_t i = 0; i < kept; ++i)
    {
        Particle p = input[i];
        if (updateParticle (s, p, s.deltaTime))
            output.push_back (p);
    }
    const auto seeds = slotSeeds (emitted);
    for (std::size_t i = 0; i < emitted; ++i)
    {
        // Spreads the births over the step: of 200 new particles, slot 0 moves for no time and
        // slot 100 for half of deltaTime. The quotient stays below 1.
        const float stepTime = s.deltaTime * ((float) i / (float) emitted);
        // The slot seeds are the same in every step, so it is the time that makes two steps
        // differ.
        const float newSeed = random4 (s.time, seeds[i], s.lifeTime, (float) s.seed);
        Sample sample;
        if (! s.positions (newSeed, sample))
            continue;
        Particle p = generateParticle (s, sample.position, newSeed, sample.normal, sample.color);
        if (updateParticle (s, p, s.interpolateBetweenFrames ? stepTime : 0.0f))
            output.push_back (p);
    }
    return output;
}

/** The particles to create in a step of dt at rate per second, the fraction carried over. */
inline std::size_t emissionCount (double dt, double rate, double& carried)
{
    // At 250 per second and a step of 1/60 the first call gives 4 and carries about 0.1667, so the
    // next one starts from about 4.3333. The caller keeps carried between the steps and starts it
    // at 0.
    const double exact = dt * rate + carried;
    const double whole = std::floor (exact);
    carried = exact - whole;
    return (std::size_t) whole;
}
} // namespace particleReference
