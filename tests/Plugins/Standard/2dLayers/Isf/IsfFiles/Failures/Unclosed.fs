// comment
/*{ "INPUTS": []
void main() {}
