#include <cstdio>
int main() {
    std::fputs("reader-module-sim: not built yet\n", stderr);
    return 2;
}
