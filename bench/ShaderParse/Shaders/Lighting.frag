// Physically based lighting of a surface with several point lights.
struct PointLight
{
    vec3 position;
    vec3 colour;
    float radius;
};

struct Surface
{
    vec3 albedo;
    vec3 normal;
    float roughness;
    float metallic;
};

layout (std140) uniform Lights
{
    PointLight lights[8];
    int lightCount;
};

uniform sampler2D albedoMap;
uniform sampler2D normalMap;
uniform vec3 eye;
uniform float exposure;

in vec3 worldPosition;
in vec2 uv;
in mat3 tangentFrame;
layout (location = 0) out vec4 colour;

const float pi = 3.14159265;

float distribution (vec3 n, vec3 h, float roughness)
{
    float a = roughness * roughness;
    float a2 = a * a;
    float nh = max (dot (n, h), 0.0);
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (pi * d * d);
}

float geometry (float nv, float roughness)
{
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    return nv / (nv * (1.0 - k) + k);
}

vec3 fresnel (float cosTheta, vec3 f0)
{
    return f0 + (1.0 - f0) * pow (clamp (1.0 - cosTheta, 0.0, 1.0), 5.0);
}

vec3 shade (Surface s, PointLight light, vec3 v)
{
    vec3 toLight = light.position - worldPosition;
    float distance = length (toLight);
    if (distance > light.radius)
        return vec3 (0.0);
    vec3 l = toLight / distance;
    vec3 h = normalize (v + l);
    float attenuation = 1.0 / (distance * distance);
    vec3 radiance = light.colour * attenuation;
    vec3 f0 = mix (vec3 (0.04), s.albedo, s.metallic);
    float nv = max (dot (s.normal, v), 0.0);
    float nl = max (dot (s.normal, l), 0.0);
    vec3 f = fresnel (max (dot (h, v), 0.0), f0);
    float g = geometry (nv, s.roughness) * geometry (nl, s.roughness);
    vec3 specular = distribution (s.normal, h, s.roughness) * g * f / (4.0 * nv * nl + 0.0001);
    vec3 kd = (vec3 (1.0) - f) * (1.0 - s.metallic);
    return (kd * s.albedo / pi + specular) * radiance * nl;
}

void main ()
{
    Surface s;
    s.albedo = texture (albedoMap, uv).rgb;
    s.normal = normalize (tangentFrame * (texture (normalMap, uv).xyz * 2.0 - 1.0));
    s.roughness = 0.5;
    s.metallic = 0.0;
    vec3 v = normalize (eye - worldPosition);
    vec3 result = vec3 (0.0);
    for (int i = 0; i < lightCount; ++i)
        result += shade (s, lights[i], v);
    result = vec3 (1.0) - exp (-result * exposure);
    colour = vec4 (pow (result, vec3 (1.0 / 2.2)), 1.0);
}
