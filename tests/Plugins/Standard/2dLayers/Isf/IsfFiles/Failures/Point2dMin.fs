/*{ "INPUTS": [ { "NAME": "spot", "TYPE": "point2D", "MIN": [0], "MAX": [1, 1] } ] }*/
void main() { gl_FragColor = vec4 (1.0); }
