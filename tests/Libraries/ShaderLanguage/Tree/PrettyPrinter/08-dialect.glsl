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
void main()
{
  highp float d = 1.0;
  const int n = 3;
  float w[] = float[](1.0, 2.0);
}

