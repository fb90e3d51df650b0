#!/bin/sh
# Fails when the program loads a library of a device: SDL and its companions, the font stack,
# libpng, the synthesizer or X.
set -u
program=$1
libraries=$(ldd "$program") || { echo "ldd failed on $program"; exit 1; }
found=$(echo "$libraries" | grep -Ei 'libSDL|ttf|fontconfig|freetype|png|fluidsynth|libX11')
if [ -n "$found" ]; then
    echo "$program loads a device library:"
    echo "$found"
    exit 1
fi
echo "$libraries"
