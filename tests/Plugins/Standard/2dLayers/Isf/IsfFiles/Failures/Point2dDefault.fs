/*{ "INPUTS": [ { "NAME": "spot", "TYPE": "point2D", "DEFAULT": [1, "a"] } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
