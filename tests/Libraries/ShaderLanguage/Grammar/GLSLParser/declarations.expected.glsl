precision highp float;
layout (location = 0) in vec3 position;
layout (location = 1, component = 2) in vec2 uv;
centroid out vec2 vUv;
flat out int instance;
noperspective out vec3 screen;
invariant smooth centroid out vec4 colour;
uniform mat4 modelViewProjection;
uniform sampler2D image;
attribute vec4 legacy;
varying vec4 legacyOut;
const float scale = 2.0, offset = -1.0;
uniform Transforms
{
  mat4 model;
  mat3 normalMatrix;
} transforms[2];
uniform Light
{
  vec4 colour;
};
uniform Camera
{
  vec3 eye;
} camera;
layout (std140) uniform ;
uniform float exposure;
uniform float gamma;
float lift(const in float x, out float y, inout float z, lowp float w[3]);
mediump vec3 tone(vec3 c)
{
  return c / (c + vec3(1.0));
}

