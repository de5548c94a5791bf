/*{ "PASSES": [ { "TARGET": "a", "WIDTH": "max(floor($WIDTH/3), min($HEIGHT, 2)) * -1", "HEIGHT": "((($HEIGHT)))" } ] }*/
void main() {}
