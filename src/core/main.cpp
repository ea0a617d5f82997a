// Program entry. (Being built: the command line and the menu come next.)
#include <cstdio>

int main() {
  std::fputs("hostelry\n", stdout);
  return 0;
}
