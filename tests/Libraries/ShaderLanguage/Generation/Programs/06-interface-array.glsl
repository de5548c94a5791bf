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
struct GreenLight_0
{
  float _dummy_;
};
struct BlueLight_0
{
  float _dummy_;
};
struct LightSum_0
{
  RedLight_0 lights_0;
  GreenLight_0 lights_1;
  BlueLight_0 lights_2;
};

/// Variables ///
uniform LightSum_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
vec3 RedLight_0_color(const RedLight_0 _this_)
{
  return vec3(0.250000000, 0.0, 0.0);
}

vec3 GreenLight_0_color(const GreenLight_0 _this_)
{
  return vec3(0.0, 0.500000000, 0.0);
}

vec3 BlueLight_0_color(const BlueLight_0 _this_)
{
  return vec3(0.0, 0.0, 0.750000000);
}

FragmentOutput LightSum_0_kglslMain(const LightSum_0 _this_, VertexToFragment v)
{
  vec3 sum = vec3(0.0);
  {
    sum += RedLight_0_color(_this_.lights_0);
    sum += GreenLight_0_color(_this_.lights_1);
    sum += BlueLight_0_color(_this_.lights_2);
  }
  FragmentOutput o;
  o.color = vec4(sum, float(3) / 3.0);
  return o;
}

void main()
{
  FragmentOutput res = LightSum_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


