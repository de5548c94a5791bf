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
struct Transform_0
{
  mat4 matrix;
  float k;
};

/// Variables ///
uniform Transform_0 fragmentShader;
in vec4 var_position;
in vec2 var_uv;
out vec4 color;

/// Functions ///
float Transform_0_scale(const Transform_0 _this_)
{
  return _this_.k * 2.0;
}

vec4 Transform_0_apply(const Transform_0 _this_, vec4 p)
{
  return ((p) * (_this_.matrix)) * Transform_0_scale(_this_);
}

float Transform_0_shadowed(const Transform_0 _this_, float k)
{
  float local = k;
  {
    float k = 1.0;
    local += k;
  }
  return local;
}

FragmentOutput Transform_0_kglslMain(const Transform_0 _this_, VertexToFragment v)
{
  FragmentOutput o;
  o.color = Transform_0_apply(_this_, v.position) + vec4(Transform_0_shadowed(_this_, _this_.k));
  return o;
}

void main()
{
  FragmentOutput res = Transform_0_kglslMain(fragmentShader, VertexToFragment(var_position, var_uv));
  color = res.color;
}


