/*{ "INPUTS": [ { "NAME": "tint", "TYPE": "color", "DEFAULT": [1, 0, 0] } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
