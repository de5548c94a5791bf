const int samples = 16;
out vec4 color;
