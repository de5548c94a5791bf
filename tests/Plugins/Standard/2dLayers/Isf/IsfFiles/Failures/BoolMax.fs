/*{ "INPUTS": [ { "NAME": "on", "TYPE": "bool", "MAX": 1 } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
