precision highp float;
layout (location = 0) out vec4 color;
layout (std140, column_major) uniform ;
float a, b = 1.0;
float c[2] = f();
invariant smooth centroid out vec2 uv;
flat in int cell;
uniform highp float level;
uniform Lights
{
  vec4 c;
} lights[4];
uniform Block
{
  mat4 m;
};
