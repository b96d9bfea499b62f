# The Debian package, made by CPack's DEB generator from the install() rules
# that `cmake --install` runs: the program, its launcher entry, icon and
# catalogue description (src/, data/), and here the manual page, the
# copyright file, the changelog and the lesson format's documents. `make package` builds it in Release; the
# tests in tests/package/ pack the test build.
include(GNUInstallDirs)

set(CONO_PACKAGING_SOURCE_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(CONO_PACKAGING_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
set(CONO_PACKAGE_MAINTAINER
    "Seed b2a70800 maintainers <maintainers@users.noreply.c-seed-b2a70800.example>")

# Manual pages and changelogs are kept compressed at gzip's best, without the
# name and time stamp gzip would otherwise write into them.
find_program(CONO_GZIP gzip REQUIRED)
set(cono_compressed)
function(cono_compress source name)
    set(copy ${CONO_PACKAGING_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${CONO_GZIP} -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    set(cono_compressed ${cono_compressed} ${copy}.gz PARENT_SCOPE)
endfunction()

# The manual page in English where no language is named, and in Italian
# beside it (man/it/man1), as man finds it under an Italian locale.
configure_file(${CONO_PACKAGING_SOURCE_DIR}/cono-assonometria.en.1.in
               ${CONO_PACKAGING_BINARY_DIR}/page/cono-assonometria.1 @ONLY)
configure_file(${CONO_PACKAGING_SOURCE_DIR}/cono-assonometria.1.in
               ${CONO_PACKAGING_BINARY_DIR}/page/cono-assonometria.it.1 @ONLY)
cono_compress(${CONO_PACKAGING_BINARY_DIR}/page/cono-assonometria.1 cono-assonometria.1)
cono_compress(${CONO_PACKAGING_BINARY_DIR}/page/cono-assonometria.it.1 cono-assonometria.it.1)
# The package's version is the program's own, without a Debian revision (the
# packaging lives with the program), and for such a package Debian's tools
# install the Debian changelog as changelog.gz, not changelog.Debian.gz.
cono_compress(${CONO_PACKAGING_SOURCE_DIR}/changelog changelog)
add_custom_target(cono_packaging_documents ALL DEPENDS ${cono_compressed})

install(FILES ${CONO_PACKAGING_BINARY_DIR}/cono-assonometria.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CONO_PACKAGING_BINARY_DIR}/cono-assonometria.it.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1 RENAME cono-assonometria.1.gz)
install(FILES ${CONO_PACKAGING_SOURCE_DIR}/copyright
              ${CONO_PACKAGING_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The lesson file's format, which the manual page points to, with its JSON
# Schema and the example lesson, as the format page links them.
install(FILES ${CMAKE_SOURCE_DIR}/docs/lesson-format.md ${CMAKE_SOURCE_DIR}/docs/lesson.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/examples/lezione.cono DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of the one packing.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CONO_PACKAGE_MAINTAINER}")

# The libraries come from dpkg-shlibdeps; the fonts are the faces the program
# asks for (src/typefaces/typefaces.cpp). Liberation matches the metrics of the
# faces the windows were laid out in, with labels in boxes of fixed size: the
# calibration window's red title takes 565 of its 609 pixels at 96 dpi in
# Liberation Sans, 630 in DejaVu Sans. DejaVu is on nearly every system, so as
# an alternative it would keep Liberation out: Liberation has none. The
# documents' Greek letters and signs come from URW's Standard Symbols PS, or
# else from DejaVu Serif, which has them all: either will do, and URW's face
# is recommended, so that apt brings it in unless told not to. Qt's own
# translations are a dependency: without them the file and print dialogs
# would speak English in an Italian program, even where apt is told to
# leave recommendations out.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35 | fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")

# Debian has one description field: Italian first, English after it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "tronco di cono su ellisse, iperbole o parabola in assonometria")
set(CPACK_PACKAGE_DESCRIPTION [[
Un piccolo programma didattico di geometria solida, in italiano. Disegna,
in assonometria definita da due angoli, un tronco di cono che ha per base
un'ellisse, un'iperbole o una parabola, punto per punto sopra tre assi.
Si legge il documento introduttivo, si calibra il rapporto
altezza/larghezza dello schermo finché la figura di prova è una
circonferenza, si impostano e si controllano i parametri, e si
sovrappongono i disegni nei colori successivi della tavolozza.

In English: a truncated cone over an ellipse, a hyperbola or a parabola,
in axonometric projection. A small teaching program for solid geometry,
in Italian. You read the introductory document, calibrate the screen's
height-to-width ratio until the test figure is a circle, enter and check
the parameters, and overlay plots in successive palette colours.]])

# Packing stops when the changelog has no entry for this version.
set(CPACK_CONO_CHANGELOG ${CONO_PACKAGING_SOURCE_DIR}/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackagingCheck.cmake)

include(CPack)
