// Separable Gaussian blur with a variable radius.
uniform sampler2D source;
uniform vec2 direction;
uniform float radius;
uniform int taps;

in vec2 uv;
out vec4 colour;

float gaussian (float x, float sigma)
{
    return exp (-(x * x) / (2.0 * sigma * sigma)) / (sqrt (2.0 * 3.14159265) * sigma);
}

void main ()
{
    vec2 texel = 1.0 / vec2 (textureSize (source, 0));
    float sigma = max (radius / 3.0, 0.001);
    vec4 sum = texture (source, uv) * gaussian (0.0, sigma);
    float total = gaussian (0.0, sigma);
    for (int i = 1; i <= taps; i++)
    {
        float offset = float (i) * radius / float (taps);
        float w = gaussian (offset, sigma);
        vec2 delta = direction * texel * offset;
        sum += (texture (source, uv + delta) + texture (source, uv - delta)) * w;
        total += 2.0 * w;
    }
    switch (taps)
    {
        case 0:
            colour = texture (source, uv);
            break;
        default:
            colour = total > 0.0 ? sum / total : vec4 (0.0);
            break;
    }
}
