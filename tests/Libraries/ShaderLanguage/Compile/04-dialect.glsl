struct Shape
{
  float distance(vec2 p);
};
struct Circle : Shape
{
  float radius;
  float distance(vec2 p)
  {
    return length(p) - radius;
  }

};
