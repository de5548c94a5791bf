/*{ "INPUTS": [ { "NAME": "flash", "TYPE": "event", "DEFAULT": true } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
