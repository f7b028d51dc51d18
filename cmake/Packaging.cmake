# Installation where a Linux desktop looks for each piece, and the Debian package built from it:
#   cmake --install build/release --prefix /usr/local      or      cpack -G DEB  (in build/release)
include(GNUInstallDirs)

set(KORAVEL_DATA ${PROJECT_SOURCE_DIR}/data)

# The editor reads its map files from its own folder, so it lives in a folder of its own, where the
# map files of a phone model go beside it; the command on the PATH is a link to it.
if(TARGET koravel)
    set(KORAVEL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/koravel)
    install(TARGETS koravel RUNTIME DESTINATION ${KORAVEL_PROGRAM_DIR})
    file(RELATIVE_PATH KORAVEL_LINK_TARGET /${CMAKE_INSTALL_BINDIR} /${KORAVEL_PROGRAM_DIR}/koravel)
    file(CREATE_LINK ${KORAVEL_LINK_TARGET} ${CMAKE_BINARY_DIR}/koravel-command SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/koravel-command DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME koravel)
    # The picture slots lie at the same places in every theme, so their map comes with the editor.
    install(FILES ${KORAVEL_DATA}/maps/pictures.map DESTINATION ${KORAVEL_PROGRAM_DIR})
endif()
# The command-line tool lives beside the editor and finds the same map files there. Its manual page
# is made from its own --help-all by help2man, so the two cannot disagree.
if(TARGET koravel-cli)
    install(TARGETS koravel-cli RUNTIME DESTINATION ${KORAVEL_PROGRAM_DIR})
    file(RELATIVE_PATH KORAVEL_CLI_LINK_TARGET /${CMAKE_INSTALL_BINDIR} /${KORAVEL_PROGRAM_DIR}/koravel-cli)
    file(CREATE_LINK ${KORAVEL_CLI_LINK_TARGET} ${CMAKE_BINARY_DIR}/koravel-cli-command SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/koravel-cli-command DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME koravel-cli)

    find_program(HELP2MAN help2man REQUIRED)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/koravel-cli.1
        COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en LC_ALL=C.UTF-8 ${HELP2MAN} --no-info --help-option=--help-all
                "--name=edit Samsung phone themes (.sty) from the command line"
                --include ${KORAVEL_DATA}/koravel-cli.h2m --output ${CMAKE_BINARY_DIR}/koravel-cli.1
                $<TARGET_FILE:koravel-cli>
        DEPENDS koravel-cli ${KORAVEL_DATA}/koravel-cli.h2m
        COMMENT "Manual page of koravel-cli"
        VERBATIM)
    add_custom_target(koravel-cli-manual ALL DEPENDS ${CMAKE_BINARY_DIR}/koravel-cli.1)
    install(FILES ${CMAKE_BINARY_DIR}/koravel-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${KORAVEL_DATA}/koravel-cli.bash-completion
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME koravel-cli)
    # File managers (GNOME Files, Nemo, Thunar) draw a theme's first picture with it.
    install(FILES ${KORAVEL_DATA}/koravel.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
endif()
install(FILES ${KORAVEL_DATA}/koravel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KORAVEL_DATA}/io.github.koravel.Koravel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KORAVEL_DATA}/koravel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME koravel.xml)
install(FILES ${KORAVEL_DATA}/koravel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
    install(FILES ${KORAVEL_DATA}/icons/koravel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME koravel.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME koravel)
set(CPACK_PACKAGE_VENDOR "Koravel developers")
set(CPACK_PACKAGE_CONTACT "Koravel developers <koravel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of Samsung phone themes (.sty)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Koravel edits the .sty theme files of Samsung phones of the Qualcomm\n"
    "platform (U900, G400 and other models with matching map files): the\n"
    "theme's name, its screensaver and dial-screen references, colours with\n"
    "their transparency, font weights and full-screen pictures. Every byte\n"
    "that no edit touches is written back as it was read.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Koravel developers <koravel@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/koravel")
# dpkg-shlibdeps (package dpkg-dev) finds the libraries the editor links. Qt loads its
# window-system and image-format plugins (WebP, TIFF, ... for the fitted import) at run time, so
# their packages are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine") # Tahoma, of the widths the windows are drawn for
# The file-type, desktop and icon caches are rebuilt by the triggers of shared-mime-info,
# desktop-file-utils and the icon themes, so the package needs no scripts of its own.
include(CPack)
