// Makes the desktop icon: the program's icon bitmap as a PNG file.
//   icon_png ICON.bmp OUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/bmp_decoder.h"
#include "platform/gdi/png_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_png ICON.bmp OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    platform::Surface icon;
    std::string error;
    if (!platform::DecodeBmp(bytes.data(), bytes.size(), icon, &error)) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!platform::SavePng(icon, argv[2])) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
