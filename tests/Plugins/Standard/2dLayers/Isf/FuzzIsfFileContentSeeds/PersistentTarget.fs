/*{ "PASSES": [ { "TARGET": "a" } ], "PERSISTENT_BUFFERS": ["b"] }*/
void main() { gl_FragColor = vec4 (1.0); }
