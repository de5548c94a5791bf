/*{ "INPUTS": [ { "NAME": "on", "TYPE": "bool", "DEFAULT": 2 } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
