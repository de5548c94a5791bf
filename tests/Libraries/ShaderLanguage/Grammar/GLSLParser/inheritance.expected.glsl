struct Material
{
  vec4 albedo;
  float roughness;
  float shade(vec3 n, vec3 l)
  {
    return max(dot(n, l), 0.0) * (1.0 - roughness);
  }

};
struct GlossyMaterial : Material
{
  float gloss[2];
  vec2 uv;
  vec3 normal, tangent;
  float highlight(in vec3 h, const float exponent)
  {
    return pow(max(h.z, 0.0), exponent);
  }

  float average(float samples[], int count)
  {
    float sum = 0.0;
    for (int i = 0;
    i < count; ++i)
      sum += samples[i];
    return sum / float(count);
  }

};
GlossyMaterial material;
vec4 lit(GlossyMaterial m, vec3 n)
{
  return m.albedo * m.shade(n, normalize(vec3(1.0, 1.0, 0.0))) + vec4(m.gloss[0]);
}

