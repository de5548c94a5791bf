void main() {}
/*{ }*/
