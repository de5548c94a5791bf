/*{ "INPUTS": [], "IMPORTED": { "noise": { "PATH": "textures/noise.png" } } }*/
void main() { gl_FragColor = vec4 (1.0); }
