// parsing included file 'Include/lighting.kglsl'...
float lambert(vec3 n, vec3 l)
{
  return max(dot(n, l), 0.0);
}

in vec3 normal;
out vec4 color;
void main()
{
  color = vec4(lambert(normalize(normal), vec3(0.0, 0.0, 1.0)), 1.0);
}

