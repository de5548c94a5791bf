// Billboarded particles with per-instance attributes.
layout (location = 0) in vec3 corner;
layout (location = 1) in vec4 positionAndSize;
layout (location = 2) in vec4 tint;
layout (location = 3) in float age;

uniform mat4 view;
uniform mat4 projection;
uniform float lifetime;
uniform vec2 fadeRange;

out vec2 uv;
out vec4 particleColour;

mat2 rotation (float angle)
{
    float c = cos (angle), s = sin (angle);
    return mat2 (c, s, -s, c);
}

void main ()
{
    float life = clamp (age / lifetime, 0.0, 1.0);
    float fade = smoothstep (0.0, fadeRange.x, life) * (1.0 - smoothstep (fadeRange.y, 1.0, life));
    vec4 centre = view * vec4 (positionAndSize.xyz, 1.0);
    vec2 offset = rotation (age * 0.5) * corner.xy * positionAndSize.w;
    gl_Position = projection * (centre + vec4 (offset, 0.0, 0.0));
    uv = corner.xy * 0.5 + 0.5;
    particleColour = vec4 (tint.rgb, tint.a * fade);
    if (life >= 1.0)
        gl_Position = vec4 (2.0, 2.0, 2.0, 1.0);
}
