/*{ "INPUTS": [ { "NAME": "mode", "TYPE": "long", "DEFAULT": 2.0 } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
