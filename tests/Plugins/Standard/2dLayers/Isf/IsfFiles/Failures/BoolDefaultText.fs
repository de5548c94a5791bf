/*{ "INPUTS": [ { "NAME": "on", "TYPE": "bool", "DEFAULT": "yes" } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
