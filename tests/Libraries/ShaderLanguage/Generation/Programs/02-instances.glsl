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
struct Light_0
{
  float _dummy_;
};
struct Light_1
{
  float _dummy_;
};
struct Lit_0
{
  Light_0 key;
  Light_1 fill;
  Light_0 rim;
};

/// Variables ///
uniform Lit_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
vec3 Light_0_color(const Light_0 _this_)
{
  return vec3(0.500000000);
  return vec3(0.0);
}

vec3 Light_1_color(const Light_1 _this_)
{
  return vec3(0.250000000, 0.0, 0.0);
}

FragmentOutput Lit_0_kglslMain(const Lit_0 _this_, VertexToFragment v)
{
  FragmentOutput o;
  o.color = vec4(Light_0_color(_this_.key) + Light_1_color(_this_.fill) + Light_0_color(_this_.rim), 1.0);
  return o;
}

void main()
{
  FragmentOutput res = Lit_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


