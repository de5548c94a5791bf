void main()
{
  for (int i = 0;
  i < n; ++i)
  {
    s += i;
  }
  for (;
  ; )
  {
  }
  while (bool  b = f())
    discard;
  do
  {
    i--;
  }

  while (c);
  {
  }
}

