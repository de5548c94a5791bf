/*{ "INPUTS": [ { "NAME": "level", "TYPE": "audioFFT" } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
