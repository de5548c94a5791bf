/*{ "PASSES": [ { "TARGET": "a" } ], "PERSISTENT_BUFFERS": "a" }*/
void main() { gl_FragColor = vec4 (1.0); }
