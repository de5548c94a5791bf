/*{ "INPUTS": [ { "NAME": "mode", "TYPE": "long", "VALUES": 1, "LABELS": ["a"] } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
