#version 330 core

/// Dependent structs ///
struct VertexToGeometry
{
  vec3 position;
  vec2 uv;
  int id;
  ivec2 cell;
  uint mask;
};
struct VertexAttributes
{
  vec3 position;
  vec2 uv;
  int id;
  ivec2 cell;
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
in ivec2 cell;
out vec3 vargs_position;
out vec2 vargs_uv;
flat out int vargs_id;
flat out ivec2 vargs_cell;
flat out uint vargs_mask;

/// Functions ///
VertexToGeometry Pass_0_kglslMain(const Pass_0 _this_, VertexAttributes a)
{
  Surface s;
  VertexToGeometry o;
  o.position = a.position * s.roughness;
  o.uv = a.uv;
  o.id = a.id;
  o.cell = a.cell;
  o.mask = uint(a.id);
  return o;
}

void main()
{
  VertexToGeometry res = Pass_0_kglslMain(vertexShader, VertexAttributes(position, uv, id, cell));
  vargs_position = res.position;
  vargs_uv = res.uv;
  vargs_id = res.id;
  vargs_cell = res.cell;
  vargs_mask = res.mask;
  gl_Position = vec4(res.position.xyz, 1.0);
}


