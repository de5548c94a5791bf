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
struct RedLight_0
{
  float _dummy_;
};
struct Loops_0
{
  RedLight_0 lights_0;
  RedLight_0 lights_1;
  float i;
};

/// Variables ///
uniform Loops_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
FragmentOutput Loops_0_kglslMain(const Loops_0 _this_, VertexToFragment v)
{
  vec3 sum = vec3(0.0);
  for (int i = 0;
  i < 2; i++)
    sum += lights[i].color();
  for (int j = 0;
  j < 2; ++j)
    sum += vec3(i);
  FragmentOutput o;
  o.color = vec4(sum, i);
  return o;
}

void main()
{
  FragmentOutput res = Loops_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


//// messages
// Error: Could not compute type of expression lights[i]
