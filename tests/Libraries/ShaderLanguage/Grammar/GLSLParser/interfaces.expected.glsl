struct Shape
{
  float distance(vec3 p);
  vec3 normal(vec3 p);
};
struct Solid : Shape
{
  float volume();
};
struct Sphere : Solid
{
  float radius;
  float distance(vec3 p)
  {
    return length(p) - radius;
  }

  vec3 normal(vec3 p)
  {
    return normalize(p);
  }

  float volume()
  {
    return 4.0 / 3.0 * 3.14159265 * radius * radius * radius;
  }

};
uniform Sphere sphere;
float march(vec3 origin, vec3 direction)
{
  float t = 0.0;
  for (int step = 0;
  step < 64; step++)
  {
    float d = sphere.distance(origin + direction * t);
    if (d < 0.001)
      break;
    t += d;
  }
  return t;
}

