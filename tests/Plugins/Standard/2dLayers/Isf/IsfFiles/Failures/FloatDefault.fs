/*{ "INPUTS": [ { "NAME": "level", "TYPE": "float", "DEFAULT": "high" } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
