/*{ "INPUTS": [ { "NAME": "on", "TYPE": "bool", "MIN": true } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
