#version 330 core

/// Dependent structs ///
struct FragmentOutput
{
  vec4 color;
};
struct VertexToFragment
{
  vec4 position;
  vec2 uv;
};

/// Structs ///
struct Toy_0
{
  float iTime;
  vec3 iChannelResolution1;
};

/// Variables ///
vec3 Toy_0_accumulated;
const float Toy_0_speed = 2.0;
float Toy_0_phase;
in vec2 vUv;
uniform Toy_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
float Toy_0_wave(const Toy_0 _this_, float t)
{
  return sin(t * Toy_0_speed + Toy_0_phase);
}

vec4 Toy_0_mainImage(const Toy_0 _this_, vec2 fragCoord)
{
  Toy_0_accumulated = _this_.iChannelResolution1 * Toy_0_wave(_this_, _this_.iTime);
  return vec4(Toy_0_accumulated.xy * fragCoord, vUv);
}

FragmentOutput Toy_0_kglslMain(const Toy_0 _this_, VertexToFragment v)
{
  Toy_0_phase = 0.25;
  FragmentOutput o;
  o.color = Toy_0_mainImage(_this_, v.uv);
  return o;
}

void main()
{
  FragmentOutput res = Toy_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


