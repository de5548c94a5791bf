struct B
{
  float y;
};
struct S : B
{
  float x;
};
struct anonym
{
  float x;
} s;
vec4 shade(in vec3 n, const float k[2]);
