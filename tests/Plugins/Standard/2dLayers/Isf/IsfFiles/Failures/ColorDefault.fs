/*{ "INPUTS": [ { "NAME": "tint", "TYPE": "color", "DEFAULT": 1 } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
