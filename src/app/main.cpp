#include <cstdio>

int main() {
  std::puts("flagquiz: the platform layer is not built yet");
  return 0;
}
