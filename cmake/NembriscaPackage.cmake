# The Debian package: `cpack -G DEB` in the build tree packs what `cmake --install` installs, under
# /usr. dpkg-shlibdeps declares the libraries the programs and their on-demand libraries link; what
# no program links but the programs need at run time is declared here: the font families the word
# lists start from (Depends), the other scripts' fonts and Qt's translations (Recommends).
set(CPACK_PACKAGE_NAME nembrisca)
set(CPACK_PACKAGE_VENDOR "Nembrisca")
set(CPACK_PACKAGE_CONTACT "Nembrisca developers <nembrisca@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turns a text into a word picture (a glossel)")
set(CPACK_PACKAGE_DESCRIPTION
    "Nembrisca counts the words of a text and places them, sized by how often they occur, into a word picture: in a shape, in the colours of a palette or a picture, as a video of the words arriving. It comes as a desktop program (nembrisca) and a command-line program (nembrisca-cli).")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-freefont-ttf, fonts-droid-fallback, fonts-lohit-deva, fonts-noto-color-emoji, qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
