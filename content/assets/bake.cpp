// popfield-bake FILE: makes every picture and clip once and writes them into one content pack,
// which the game then reads instead of making them while it runs.
#include <cstdio>
#include <string>

#include "content/assets/pack.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "bake: usage: popfield-bake FILE\n");
        return 2;
    }
    std::string why;
    if (!popfield::content::Pack::Bake(argv[1], &why)) {
        std::fprintf(stderr, "bake: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
