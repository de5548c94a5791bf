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
struct Solid_0
{
  vec4 tint;
  float gain;
};

/// Variables ///
uniform Solid_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
float shade(float x)
{
  return clamp(x, 0.0, 1.0);
}

float brighten(float x)
{
  return shade(x * 1.5);
}

FragmentOutput Solid_0_kglslMain(const Solid_0 _this_, VertexToFragment v)
{
  FragmentOutput o;
  o.color = _this_.tint * brighten(v.uv.x * _this_.gain);
  return o;
}

void main()
{
  FragmentOutput res = Solid_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


