# The Debian package: `cpack -G DEB` in the build folder (`make package`) writes
# kelvane_<version>_amd64.deb from the install rules of dist/CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvane developers")
set(CPACK_PACKAGE_CONTACT ${KELVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-matching puzzle game")
# Debian shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvane is a single-player colour-matching puzzle. Swap two blocks that stand
side by side: three blocks of one colour in a row or a column vanish, the
blocks above fall, and the lines that the fall makes vanish in turn. Empty the
field to win; each of the three levels keeps a hall of fame of the ten best
games. Spoken voices greet a good game, and classical pieces play as
background music.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The install rules run with DESTDIR, so that they see the real prefix (the desktop entry names
# the launcher by its full path).
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Packaging installs what is built and builds nothing itself: `make package` builds only the game
# and its installed files, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELVANE_PACKAGE_MAINTAINER})
# The libraries the program links come from the program itself. The mixer, the synthesizer, the
# text renderer and fontconfig libraries, the font it draws with and a General MIDI sound font for the music are only opened at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0 (>= 2.6.2+dfsg), libfluidsynth3 (>= 2.3.1), libsdl2-ttf-2.0-0 (>= 2.20.1+dfsg), libfontconfig1 (>= 2.13), fonts-liberation | fonts-liberation2, timgm6mb-soundfont | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
