#version 330 core

/// Dependent structs ///
struct VertexToGeometry
{
  vec3 position;
  vec2 uv;
  int id;
};
struct VertexAttributes
{
  vec3 position;
  vec2 uv;
  int id;
};
struct Material
{
  vec3 albedo;
};
struct Surface
{
  Material material;
  float roughness;
};

/// Structs ///
struct Pass_0
{
  float _dummy_;
};

/// Variables ///
uniform Pass_0 vertexShader;
in vec3 position;
in vec2 uv;
in int id;
out vec3 vargs_position;
out vec2 vargs_uv;
flat out int vargs_id;

/// Functions ///
VertexToGeometry Pass_0_kglslMain(const Pass_0 _this_, VertexAttributes a)
{
  Surface s;
  VertexToGeometry o;
  o.position = a.position * s.roughness;
  o.uv = a.uv;
  o.id = a.id;
  return o;
}

void main()
{
  VertexToGeometry res = Pass_0_kglslMain(vertexShader, VertexAttributes(position, uv, id));
  vargs_position = res.position;
  vargs_uv = res.uv;
  vargs_id = res.id;
  gl_Position = vec4(res.position.xyz, 1.0);
}


