uniform sampler2D source;
uniform vec2 texel;
vec4 blur(vec2 uv)
{
  vec4 sum = vec4(0.0);
  for (int i = 0;
  i < 4; i++)
    sum += texture(source, uv + texel * float(i)) * (1.0 / float(i + 1));
  return sum;
}

