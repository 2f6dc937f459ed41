// A file that is not formatted: the format check must name it.
int  Ugly( int a ){return a+1;}
