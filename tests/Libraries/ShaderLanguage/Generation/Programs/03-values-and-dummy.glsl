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
struct Tint_0
{
  float _dummy_;
};

/// Variables ///
uniform Tint_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
FragmentOutput Tint_0_kglslMain(const Tint_0 _this_, VertexToFragment v)
{
  FragmentOutput o;
  o.color = vec4(1.0 * 1.0, (-2.000000000), float((-3)), 1.0);
  if (!true)
    o.color = vec4(0.0);
  return o;
}

void main()
{
  FragmentOutput res = Tint_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


