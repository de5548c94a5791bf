#version 330 core

/// Layouts ///
layout (triangles) in ;
layout (triangle_strip, max_vertices = 3) out ;

/// Dependent structs ///
struct Time
{
  float seconds;
};
struct Globals
{
  Time time;
  vec2 resolution;
};
struct GeometryToFragment
{
  vec4 position;
  vec2 uv;
  int layer;
};
struct VertexToGeometry
{
  vec4 position;
  vec2 uv;
};

/// Structs ///
struct Expand_0
{
  float _dummy_;
};

/// Variables ///
int kglslEmittedVertices = 0;
uniform Expand_0 geometryShader;
in vec4[] vargs_position;
in vec2[] vargs_uv;
out vec4 var_position;
out vec2 var_uv;
flat out int var_layer;
uniform Globals globals;

/// Functions ///
void emitVertex(const GeometryToFragment res)
{
  var_position = res.position;
  var_uv = res.uv;
  var_layer = res.layer;
  gl_Position = res.position; EmitVertex(); kglslEmittedVertices += 1;}

void Expand_0_kglslMain(const Expand_0 _this_)
{
  for (int i = 0;
  i < 3; ++i)
  {
    VertexToGeometry source = VertexToGeometry(vargs_position[i], vargs_uv[i]);
    GeometryToFragment o;
    o.position = source.position + vec4(0.0 * globals.time.seconds, 0.0, 0.0, 0.0);
    o.uv = vargs_uv[i];
    o.layer = 2;
    emitVertex(o);
  }
  EndPrimitive();
}

void main()
{
  Expand_0_kglslMain(geometryShader);
}


