const int count = 4;
float weights[count] = float[count](0.1, 0.2, 0.3, 0.4);
int classify(int k)
{
  int result = 0;
  switch (k)
  {
    case 0: result = 1;
    break;
    case 1: case 2: result = k << 2 | 1;
    break;
    default: result = -k;
  }
  switch (k)
  {
  }
  return result;
}

void main()
{
  int i = 0, j[2], n = 3;
  bvec2 flags = bvec2(true, false);
  while (bool  running = i < 10)
  {
    i++;
    if (i == 5)
      continue;
    else
      if (i > 8 && !flags.x || flags.y ^^ false)
        break;
  }
  do
  {
    --i;
    i -= 2;
  }

  while (i > 0);
  for (;
  ; )
  {
    break;
  }
  for (i = 0;
  ; i++)
    ;
  {
    float x = i >= 0 ? float(i) : -float(i);
    x *= 2.0;
    x /= 3.0;
    x += 1.0e-3;
    x -= .5;
    int m = (i % 3) & 7 ^ 1;
    m <<= 1;
    m >>= 1;
    m %= 5;
    m &= 3;
    m |= 8;
    m ^= 2;
    uint u = 7u + uint(m);
    j[0] = ~m, j[1] = +n;
    x = (x, x + 1.0);
    if (x != x)
      discard;
  }
  gl_FragColor = vec4(weights[1], float(j[0]), 0.0, 1.0).bgra;
  return;
}

