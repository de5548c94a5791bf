void main()
{
  if (a)
    b = 1;
  else
    c = 2;
  if (a)
  {
    b = 1;
  }
  else
  {
    c = 2;
  }
  if (a)
    b = 1;
  else
    if (d)
      c = 2;
}

