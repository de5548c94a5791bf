void main()
{
  switch (x)
  {
    case 1: y = 1;
    break;
    default: y = 2;
  }
  switch (k)
  {
  }
}

