void main()
{
  x = -x + a[i] * v.xy.x;
  i++;
  y = (a + b) * c;
  z = c ? a : b;
  w = 0x1F | 017 & 7u;
  f = 1.5e+3 - .5 / 2.0f;
  v = vec3(0.0);
  r = s.f(1);
  a = b, c;
  q = !true && (x ^^ y) || false;
  k <<= 2;
}

